/*
 * Converts between JSON and reflected Values. ReadJsonFields and WriteJsonFields walk the fields
 * of an object and pass each stored one to ReadJsonValue or WriteJsonValue, which call themselves
 * for list items and record fields. Reading is steered by the declared type, writing by the kind
 * the value holds. A failed read travels up as nullopt while the enclosing levels put their own
 * step in front of the problem's path; ReadJsonFields then reports it and goes on with the next
 * key.
 */
#include "engine/scene/json_value.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/enum_info.h"
#include "engine/math/quat.h"

namespace engine {
namespace {

// Signed and unsigned integers share one word, because the difference is a storage detail of the
// JSON library and would only confuse an error message.
std::string KindOf(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "integer";
        case Json::value_t::number_float:
            return "number";
        case Json::value_t::string:
            return "string";
        case Json::value_t::array:
            return "array";
        case Json::value_t::object:
            return "object";
        default:
            return "value";
    }
}

// Returns nullopt so that a reader can fail with a single return statement. The path stays as it
// is, since the enclosing list or record adds the step that leads here.
std::nullopt_t Fail(JsonProblem& problem, const ValueType& type, const Json& json,
                    std::string detail = {}) {
    problem.message = "expected " + DisplayName(type) + ", got " + KindOf(json);
    if (!detail.empty()) problem.message += " (" + detail + ")";
    return std::nullopt;
}

// A fixed-size array of numbers.
bool Numbers(const Json& json, size_t count, float* out) {
    // The length is checked before anything is written, so callers can try one count after another
    // on the same buffer. An array with a non-number in it may already have filled the elements
    // before that one.
    if (!json.is_array() || json.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!json[i].is_number()) return false;
        out[i] = json[i].get<float>();
    }
    return true;
}

std::optional<Value> ReadColor(const ValueType& type, const Json& json, JsonProblem& problem) {
    if (json.is_string()) {
        auto color = ColorFromHex(json.get<std::string>());
        if (!color) return Fail(problem, type, json, "not a #RRGGBB colour");
        return Value(*color);
    }
    // Alpha starts at 1, so three numbers give an opaque colour: [1, 0, 0] becomes {1, 0, 0, 1}.
    // The length fits at most one of the two tries, so they cannot mix.
    float c[4] = {0, 0, 0, 1};
    if (Numbers(json, 3, c) || Numbers(json, 4, c)) return Value(Color{c[0], c[1], c[2], c[3]});
    return Fail(problem, type, json);
}

std::optional<Value> ReadCurve(const ValueType& type, const Json& json, JsonProblem& problem) {
    // The keys may also sit in an object under "keys". Another object stays as it is here and
    // fails the array check below.
    const Json& keys = json.is_object() && json.contains("keys") ? json["keys"] : json;
    if (!keys.is_array()) return Fail(problem, type, json);
    Curve curve;
    for (size_t i = 0; i < keys.size(); ++i) {
        // The zeros serve as tangents for the short form: [0.5, 2] becomes the key {0.5, 2, 0, 0}.
        float k[4] = {0, 0, 0, 0};
        if (!Numbers(keys[i], 2, k) && !Numbers(keys[i], 4, k)) {
            problem.path = "/" + std::to_string(i);
            problem.message = "a key is [time, value] or [time, value, inTangent, outTangent]";
            return std::nullopt;
        }
        curve.AddKey(Keyframe{k[0], k[1], k[2], k[3]});
    }
    return Value(std::move(curve));
}

std::optional<Value> ReadEnum(const ValueType& type, const Json& json, JsonProblem& problem) {
    const EnumInfo* info = type.enumInfo;
    if (json.is_string()) {
        // A name can only be looked up with the enum's info; without it each name is refused,
        // while numbers still work.
        auto value = info ? info->ValueOf(json.get<std::string>()) : std::nullopt;
        if (!value) {
            problem.message =
                "'" + json.get<std::string>() + "' is not a value of " + DisplayName(type);
            return std::nullopt;
        }
        return Value(EnumValue{info, *value});
    }
    // The number is not compared with the known names. WriteJsonValue writes a value without a
    // name as a number, so such values can be read back.
    if (json.is_number_integer()) return Value(EnumValue{info, json.get<int64_t>()});
    return Fail(problem, type, json);
}

std::optional<Value> ReadRef(const ValueType& type, const Json& json, JsonRefReader* refs,
                             JsonProblem& problem) {
    // An empty Value is a successful read of "no target"; nullopt would mean failure.
    if (json.is_null()) return Value();
    // Exactly one key is required, so the first member taken below exists and is the only one that
    // can name the kind of reference.
    if (!json.is_object() || json.size() != 1) {
        return Fail(problem, type, json,
                    R"(use {"ref": id}, {"asset": path} or {"template": path})");
    }
    const auto first = json.begin();
    const std::string key = first.key();
    const Json& target = first.value();
    if (!target.is_string()) return Fail(problem, type, json, "the reference is not a string");
    // Checked after the shape, so a malformed reference gets the message about its form even where
    // references are not allowed.
    if (!refs) {
        problem.message = "references cannot be used here";
        return std::nullopt;
    }
    std::string error;
    const std::string name = target.get<std::string>();
    Object* object = nullptr;
    if (key == "ref") {
        object = refs->ResolveId(name, error);
    } else if (key == "asset") {
        object = refs->ResolveAsset(name, error);
    } else if (key == "template") {
        object = refs->ResolveTemplate(name, error);
    } else {
        return Fail(problem, type, json, "unknown reference kind '" + key + "'");
    }
    if (!object) {
        // A resolver may return null without giving a reason, so there is a general message to
        // fall back on.
        problem.message = error.empty() ? "dangling reference '" + name + "'" : error;
        return std::nullopt;
    }
    return Value(Ref<Object>(object));
}

}  // namespace

// Chooses by the declared kind and then checks that the JSON fits it. Lists and records stop at
// their first bad part and return no partial value, so the problem describes a single place.
std::optional<Value> ReadJsonValue(const ValueType& type, const Json& json, JsonRefReader* refs,
                                   JsonProblem& problem) {
    switch (type.kind) {
        case ValueKind::Bool:
            if (json.is_boolean()) return Value(json.get<bool>());
            return Fail(problem, type, json);
        case ValueKind::Int:
            if (json.is_number_integer()) return Value(json.get<int64_t>());
            // Accepts a float only when truncating changes nothing: 3.0 becomes 3, while 3.5 is
            // compared with 3 and refused.
            if (json.is_number_float() && std::trunc(json.get<double>()) == json.get<double>()) {
                return Value(static_cast<int64_t>(json.get<double>()));
            }
            return Fail(problem, type, json);
        case ValueKind::Float:
            if (json.is_number()) return Value(json.get<double>());
            return Fail(problem, type, json);
        case ValueKind::String:
            if (json.is_string()) return Value(json.get<std::string>());
            return Fail(problem, type, json);
        case ValueKind::Enum:
            return ReadEnum(type, json, problem);
        case ValueKind::Vec2: {
            float v[2];
            if (Numbers(json, 2, v)) return Value(Vec2{v[0], v[1]});
            return Fail(problem, type, json);
        }
        case ValueKind::Vec3: {
            float v[3];
            if (Numbers(json, 3, v)) return Value(Vec3{v[0], v[1], v[2]});
            return Fail(problem, type, json);
        }
        case ValueKind::Vec4: {
            float v[4];
            if (Numbers(json, 4, v)) return Value(Vec4{v[0], v[1], v[2], v[3]});
            return Fail(problem, type, json);
        }
        case ValueKind::Quat: {
            float v[4];
            // The number of elements selects the form. Four are taken as a quaternion and scaled
            // to unit length, so [0, 0, 0, 2] is stored as [0, 0, 0, 1]; three are Euler angles.
            if (Numbers(json, 4, v)) return Value(Quat{v[0], v[1], v[2], v[3]}.Normalized());
            if (Numbers(json, 3, v)) return Value(Quat::Euler(v[0], v[1], v[2]));
            return Fail(problem, type, json, "[x, y, z, w] or Euler degrees [x, y, z]");
        }
        case ValueKind::Color:
            return ReadColor(type, json, problem);
        case ValueKind::LayerMask:
            // The JSON parser stores non-negative integers as unsigned, but a Json made in code
            // from an int is signed, so both are accepted as long as the number is not negative.
            if (json.is_number_unsigned() ||
                (json.is_number_integer() && json.get<int64_t>() >= 0)) {
                return Value(LayerMask{json.get<uint32_t>()});
            }
            if (json.is_array()) {
                // Each layer number adds its bit: 9 gives 512 and 10 gives 1024, together the 1536
                // that the number form would hold.
                LayerMask mask;
                for (const Json& layer : json) {
                    if (!layer.is_number_integer() || !LayerMask::IsValidLayer(layer.get<int>())) {
                        return Fail(problem, type, json, "layers are 0-31");
                    }
                    mask = mask.With(layer.get<int>());
                }
                return Value(mask);
            }
            return Fail(problem, type, json);
        case ValueKind::Curve:
            return ReadCurve(type, json, problem);
        case ValueKind::List: {
            if (!json.is_array()) return Fail(problem, type, json);
            std::vector<Value> items;
            items.reserve(json.size());
            for (size_t i = 0; i < json.size(); ++i) {
                auto item = ReadJsonValue(*type.element, json[i], refs, problem);
                if (!item) {
                    // The path grows from the inside out. If item 1 of a list in the field
                    // "points" fails, this puts "/1" in front of the item's own path, and the
                    // record case then makes it "/points/1".
                    problem.path = "/" + std::to_string(i) + problem.path;
                    return std::nullopt;
                }
                items.push_back(std::move(*item));
            }
            return Value(std::move(items));
        }
        case ValueKind::Record: {
            if (!json.is_object()) return Fail(problem, type, json);
            const TypeInfo& record = type.recordType();
            // There is one slot for each field, properties included, so that fields[i] belongs to
            // record.Fields()[i]. Skipped slots stay empty, and that is how a missing field is
            // told from one that was read.
            RecordValue value{&record, std::vector<Value>(record.Fields().size())};
            for (size_t i = 0; i < record.Fields().size(); ++i) {
                const FieldDescriptor& field = record.Fields()[i];
                if (field.IsProperty() || !json.contains(field.Name())) continue;
                auto read = ReadJsonValue(field.Type(), json[field.Name()], refs, problem);
                if (!read) {
                    problem.path = "/" + field.Name() + problem.path;
                    return std::nullopt;
                }
                value.fields[i] = std::move(*read);
            }
            return Value(std::move(value));
        }
        case ValueKind::Ref:
            return ReadRef(type, json, refs, problem);
        case ValueKind::None:
            break;
    }
    problem.message = "unsupported field type";
    return std::nullopt;
}

// Follows the kind stored in the value; the type only adds what the value does not carry, such as
// single precision and the element type of a list.
Json WriteJsonValue(const Value& value, const ValueType& type, JsonRefWriter* refs,
                    TypeInfo::EnumForm enumForm) {
    switch (value.Kind()) {
        case ValueKind::None:
            return nullptr;
        case ValueKind::Bool:
            return value.AsBool();
        case ValueKind::Int:
            return value.AsInt();
        case ValueKind::Float:
            // Widening 0.1f directly to double would print 0.10000000149011612. Going through the
            // short text gives the double nearest to 0.1 instead.
            if (type.isSingle) {
                // The shortest text that reads back as the same float: 0.1f writes 0.1.
                return std::stod(fmt::format("{}", static_cast<float>(value.AsFloat())));
            }
            return value.AsFloat();
        case ValueKind::String:
            return value.AsString();
        case ValueKind::Enum: {
            const EnumValue& e = value.AsEnum();
            // Names are a preference: without enum info, or for a value that has no name, the
            // number is written, which ReadEnum accepts too.
            if (enumForm == TypeInfo::EnumForm::Name && e.type) {
                if (auto name = e.type->NameOf(e.value)) return std::string(*name);
            }
            return e.value;
        }
        case ValueKind::Vec2:
            return Json::array({value.AsVec2().x, value.AsVec2().y});
        case ValueKind::Vec3: {
            Vec3 v = value.AsVec3();
            return Json::array({v.x, v.y, v.z});
        }
        case ValueKind::Vec4: {
            Vec4 v = value.AsVec4();
            return Json::array({v.x, v.y, v.z, v.w});
        }
        case ValueKind::Quat: {
            Quat q = value.AsQuat();
            // The order x, y, z, w has to match the four-number case of ReadJsonValue.
            return Json::array({q.x, q.y, q.z, q.w});
        }
        case ValueKind::Color: {
            Color c = value.AsColor();
            return Json::array({c.r, c.g, c.b, c.a});
        }
        case ValueKind::LayerMask:
            return value.AsLayerMask().value;
        case ValueKind::Curve: {
            Json keys = Json::array();
            for (const Keyframe& k : value.AsCurve().Keys()) {
                // All four numbers are written even when the tangents are zero, so the short form
                // is only ever an input.
                keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
            }
            return keys;
        }
        case ValueKind::List: {
            Json items = Json::array();
            static const ValueType none;
            // A list type without an element type still works, because items are written by their
            // own kind; a plain ValueType stands in for the missing one.
            const ValueType& element = type.element ? *type.element : none;
            for (const Value& item : value.AsList()) {
                items.push_back(WriteJsonValue(item, element, refs, enumForm));
            }
            return items;
        }
        case ValueKind::Record: {
            const RecordValue& record = value.AsRecord();
            Json object = Json::object();
            if (!record.type) return object;
            // From here down the record's own enum form applies, not the one the caller passed, so
            // a nested record can write numbers inside a parent that writes names.
            const auto form = record.type->JsonEnumForm();
            // Both sizes bound the loop, so a value with fewer or more slots than its type has
            // fields is not read past either end.
            for (size_t i = 0; i < record.fields.size() && i < record.type->Fields().size(); ++i) {
                const FieldDescriptor& field = record.type->Fields()[i];
                // Leaving out empty slots mirrors the reading side, where an absent name leaves
                // its slot empty.
                if (field.IsProperty() || record.fields[i].IsNone()) continue;
                object[field.Name()] = WriteJsonValue(record.fields[i], field.Type(), refs, form);
            }
            return object;
        }
        case ValueKind::Ref: {
            Object* target = value.AsRef().Get();
            // A null reference, a missing writer and a target the writer cannot name all come out
            // as JSON null, without an error.
            if (!target || !refs) return nullptr;
            return refs->Name(*target).value_or(Json(nullptr));
        }
    }
    return nullptr;
}

// Walks the keys of the JSON rather than the fields of the type, which is how unknown keys are
// noticed. Each field is read and set on its own, so those before and after a bad one still take
// effect, and a field without a key is not touched.
void ReadJsonFields(const TypeInfo& type, void* owner, const Json& json, JsonRefReader* refs,
                    const std::function<void(const JsonProblem&)>& report,
                    std::initializer_list<std::string_view> reserved, bool reportUnknown) {
    if (!json.is_object()) {
        report({"", "expected an object of fields, got " + KindOf(json)});
        return;
    }
    for (const auto& [key, item] : json.items()) {
        bool isReserved = false;
        // Reserved keys are sorted out before the field lookup, so a field with the same name
        // cannot be set from here.
        for (std::string_view r : reserved) isReserved = isReserved || r == key;
        if (isReserved) continue;
        const FieldDescriptor* field = type.FindField(key);
        // Properties are not stored, so a key that names one is treated like an unknown key.
        if (!field || field->IsProperty()) {
            if (reportUnknown) report({"/" + key, type.Name() + " has no field '" + key + "'"});
            continue;
        }
        JsonProblem problem;
        auto value = ReadJsonValue(field->Type(), item, refs, problem);
        if (!value) {
            // The key comes first, then the path inside the value: a bad item 2 of "points" is
            // reported as "/points/2".
            report({"/" + key + problem.path, problem.message});
            continue;
        }
        std::string error;
        // A value can have the right JSON form and still be refused by the field; that error
        // concerns the whole field, so its path is just the key.
        if (!field->Set(owner, *value, &error)) report({"/" + key, error});
    }
}

Json WriteJsonFields(const TypeInfo& type, const void* owner, JsonRefWriter* refs) {
    Json object = Json::object();
    for (const FieldDescriptor& field : type.Fields()) {
        // Properties are left out here as they are in ReadJsonFields, which would report them as
        // unknown fields.
        if (field.IsProperty()) continue;
        object[field.Name()] =
            WriteJsonValue(field.Get(owner), field.Type(), refs, type.JsonEnumForm());
    }
    return object;
}

}  // namespace engine
