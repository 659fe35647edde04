/*
 * Compares, converts and prints the dynamic Value. Comparison and printing branch on Kind(), which
 * is the index of the active variant alternative, so ValueKind and the variant's type list must
 * stay in the same order. Records sit behind a shared pointer that copies of a Value share;
 * MutableRecord splits them on write and operator== looks through the pointer. ToString recurses
 * through lists and records.
 */
#include "engine/core/value.h"

#include <fmt/format.h>

#include "engine/core/enum_info.h"
#include "engine/core/type_info.h"
#include "engine/math/color.h"

namespace engine {

std::string_view ValueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::None:
            return "none";
        case ValueKind::Bool:
            return "bool";
        case ValueKind::Int:
            return "int";
        case ValueKind::Float:
            return "float";
        case ValueKind::String:
            return "string";
        case ValueKind::Enum:
            return "enum";
        case ValueKind::Vec2:
            return "Vec2";
        case ValueKind::Vec3:
            return "Vec3";
        case ValueKind::Vec4:
            return "Vec4";
        case ValueKind::Quat:
            return "Quat";
        case ValueKind::Color:
            return "Color";
        case ValueKind::LayerMask:
            return "LayerMask";
        case ValueKind::Curve:
            return "Curve";
        case ValueKind::List:
            return "list";
        case ValueKind::Record:
            return "record";
        case ValueKind::Ref:
            return "reference";
    }
    return "?";
}

bool RecordValue::operator==(const RecordValue& other) const {
    return type == other.type && fields == other.fields;
}

double Value::AsFloat() const {
    // Whole numbers beyond 2^53 may be rounded here. A kind other than Int or Float makes std::get
    // below throw std::bad_variant_access.
    if (Kind() == ValueKind::Int) return static_cast<double>(AsInt());
    return std::get<double>(_v);
}

// After b = a the count is 2, so b.MutableRecord() clones the record and a keeps the old one; a
// second call finds a count of 1 and edits in place. Finish with the reference before copying the
// Value again, or the copy sees the writes too. The clone is shallow: nested records stay shared
// until their own MutableRecord call.
RecordValue& Value::MutableRecord() {
    auto& record = std::get<std::shared_ptr<RecordValue>>(_v);
    // Copies share records until one is changed.
    if (record.use_count() > 1) record = std::make_shared<RecordValue>(*record);
    return *record;
}

bool Value::operator==(const Value& other) const {
    // Int 1 and Float 1.0 are unequal here, although AsFloat reads both as 1.
    if (Kind() != other.Kind()) return false;
    // Variant comparison would compare the shared pointers, making two equal records in separate
    // storage differ.
    if (Kind() == ValueKind::Record) return AsRecord() == other.AsRecord();
    return _v == other._v;
}

std::string Value::ToString() const {
    switch (Kind()) {
        case ValueKind::None:
            return "none";
        case ValueKind::Bool:
            return AsBool() ? "true" : "false";
        case ValueKind::Int:
            return std::to_string(AsInt());
        case ValueKind::Float:
            // A float is widened to double when the Value is made, so 0.1f prints as
            // 0.10000000149011612.
            return fmt::format("{}", AsFloat());
        case ValueKind::String:
            return AsString();
        case ValueKind::Enum: {
            const EnumValue& e = AsEnum();
            auto name = e.type ? e.type->NameOf(e.value) : std::nullopt;
            return name ? std::string(*name) : std::to_string(e.value);
        }
        case ValueKind::Vec2:
            return fmt::format("({}, {})", AsVec2().x, AsVec2().y);
        case ValueKind::Vec3: {
            Vec3 v = AsVec3();
            return fmt::format("({}, {}, {})", v.x, v.y, v.z);
        }
        case ValueKind::Vec4: {
            Vec4 v = AsVec4();
            return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w);
        }
        case ValueKind::Quat: {
            Quat q = AsQuat();
            return fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w);
        }
        case ValueKind::Color:
            return "#" + ToHexRGBA(AsColor());
        case ValueKind::LayerMask:
            return fmt::format("mask {}", AsLayerMask().value);
        case ValueKind::Curve:
            return fmt::format("curve of {} keys", AsCurve().Keys().size());
        case ValueKind::List: {
            std::string text = "[";
            for (size_t i = 0; i < AsList().size(); ++i) {
                if (i) text += ", ";
                text += AsList()[i].ToString();
            }
            return text + "]";
        }
        case ValueKind::Record: {
            const RecordValue& record = AsRecord();
            std::string text = (record.type ? record.type->Name() : std::string("record")) + " {";
            for (size_t i = 0; i < record.fields.size(); ++i) {
                if (i) text += ",";
                text += " ";
                // Fields pair with descriptors by index; entries past the descriptor list print
                // without a name. Fields a = 1 and b = 2 of LevelData give "LevelData { a: 1, b: 2
                // }", and no fields give "LevelData { }".
                if (record.type && i < record.type->Fields().size()) {
                    text += record.type->Fields()[i].Name() + ": ";
                }
                text += record.fields[i].ToString();
            }
            return text + " }";
        }
        case ValueKind::Ref: {
            Object* target = AsRef().Get();
            return target ? "'" + target->Name() + "'" : "none";
        }
    }
    return "?";
}

}  // namespace engine
