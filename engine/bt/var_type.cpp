/*
 * Describes the types of graph variables and converts values between them. Types come from text
 * through ParseVarType or from a C++ value shape through VarTypeOf, and both end in one table
 * keyed by name, so the same name gives the same VarType object. Entries are not removed, which
 * lets types point at each other and callers keep references. CanConvert judges by the types
 * alone; Convert works on an actual value and can still refuse it. Reference conversion may move
 * from an object to one of its components, or back.
 */
#include "engine/bt/var_type.h"

#include <cmath>
#include <map>
#include <memory>

#include "engine/core/enum_info.h"
#include "engine/core/game_object.h"

namespace engine::bt {
namespace {

using Table = std::map<std::string, std::unique_ptr<VarType>, std::less<>>;

// A function-local static is built at first use, so the table also works when another file's
// static initialiser asks for a type.
Table& Interned() {
    static Table table;
    return table;
}

const VarType* Lookup(std::string_view name) {
    // The std::less<> comparator lets find take the string_view without building a string.
    auto it = Interned().find(name);
    return it == Interned().end() ? nullptr : it->second.get();
}

const VarType& Intern(std::unique_ptr<VarType> type) {
    // An entry that already has this name wins and the new object is discarded.
    if (const VarType* known = Lookup(type->name)) return *known;
    // Taken before the move below. Moving the unique_ptr does not move the object, so the
    // reference stays good.
    VarType& added = *type;
    Interned().emplace(added.name, std::move(type));
    return added;
}

const VarType& ListOf(const VarType& element) {
    const std::string name = "List<" + element.name + ">";
    if (const VarType* known = Lookup(name)) return *known;
    auto type = std::make_unique<VarType>();
    type->kind = ValueKind::List;
    type->name = name;
    // Both element pointers lead into the element's own VarType, so `element` has to be an
    // interned type that lives as long as the table.
    type->element = &element;
    type->shape.kind = ValueKind::List;
    type->shape.element = &element.shape;
    return Intern(std::move(type));
}

const VarType& RefTo(const TypeInfo& target) {
    const std::string name = "Ref<" + target.Name() + ">";
    if (const VarType* known = Lookup(name)) return *known;
    auto type = std::make_unique<VarType>();
    type->kind = ValueKind::Ref;
    type->name = name;
    type->refType = &target;
    // Reading JSON only resolves the reference; Convert checks its type.
    type->shape.kind = ValueKind::Ref;
    type->shape.refType = &Object::StaticType;
    return Intern(std::move(type));
}

const VarType& EnumType(const EnumInfo& info) {
    // The key is the enum's bare name, the same text ParseVarType looks up, so both routes reach
    // one entry.
    if (const VarType* known = Lookup(info.Name())) return *known;
    auto type = std::make_unique<VarType>();
    type->kind = ValueKind::Enum;
    type->name = info.Name();
    type->enumInfo = &info;
    type->shape.kind = ValueKind::Enum;
    type->shape.name = info.Name();
    type->shape.enumInfo = &info;
    return Intern(std::move(type));
}

bool RefsRelated(const TypeInfo& a, const TypeInfo& b) {
    auto onObjects = [](const TypeInfo& t) {
        return t.IsA(GameObject::StaticType()) || t.IsA(Component::StaticType());
    };
    // Two component types with no common line of inheritance still count as related, because
    // ConvertRef can go from one component to another on the same object. Whether that object has
    // one is known only at run time.
    return a.IsA(b) || b.IsA(a) || (onObjects(a) && onObjects(b));
}

std::string Mismatch(const VarType& to, const Value& value) {
    return "expected " + to.name + ", got " + std::string(ValueKindName(value.Kind()));
}

}  // namespace

const VarType& AnyType() {
    static const VarType& any = []() -> const VarType& {
        // Only the name is set; the other members keep the defaults of VarType. The lambda runs
        // once, and later calls return the stored reference.
        auto type = std::make_unique<VarType>();
        type->name = "any";
        return Intern(std::move(type));
    }();
    return any;
}

const VarType& VarTypeOf(const ValueType& type) {
    switch (type.kind) {
        case ValueKind::None:
            return AnyType();
        case ValueKind::List:
            // Missing detail widens the type: a list without an element type becomes List<any>,
            // and below, a reference without a type becomes Ref<Object>.
            return ListOf(type.element ? VarTypeOf(*type.element) : AnyType());
        case ValueKind::Ref:
            return RefTo(type.refType ? type.refType() : Object::StaticType());
        case ValueKind::Enum:
            // An enum shape without its description is handled like the plain types below, under
            // its display name.
            if (type.enumInfo) return EnumType(*type.enumInfo);
            break;
        default:
            break;
    }
    const std::string name = DisplayName(type);
    if (const VarType* known = Lookup(name)) return *known;
    auto made = std::make_unique<VarType>();
    made->kind = type.kind;
    made->name = name;
    // The whole shape is kept because a record's type is found only there; Convert and
    // DefaultValue read it.
    made->shape = type;
    return Intern(std::move(made));
}

const VarType* ParseVarType(std::string_view name, std::string& error) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    auto inside = [&name](std::string_view open) -> std::optional<std::string_view> {
        // Asks for at least one character between the brackets: "List<>" has 6 characters, not
        // more than 5 + 1, and ends as an unknown type. In "List<Ref<Transform>>" the last '>'
        // belongs to the outer list, so the inner text is "Ref<Transform>".
        if (name.size() > open.size() + 1 && name.substr(0, open.size()) == open &&
            name.back() == '>') {
            return name.substr(open.size(), name.size() - open.size() - 1);
        }
        return std::nullopt;
    };
    if (auto element = inside("List<")) {
        // The inner call trims spaces again, so "List< int >" is read as List<int>. When it fails,
        // `error` already names the inner type at fault.
        const VarType* inner = ParseVarType(*element, error);
        return inner ? &ListOf(*inner) : nullptr;
    }
    if (auto target = inside("Ref<")) {
        const TypeInfo* type = TypeRegistry::Instance().Find(*target);
        // Records are refused because a reference points to an Object, and a record is held by
        // value.
        if (!type || type->IsRecord()) {
            error = "'" + std::string(*target) + "' is not an object type";
            return nullptr;
        }
        return &RefTo(*type);
    }
    if (name == "any") return &AnyType();
    // Functions instead of values, so a shape is fetched only for the name that matches.
    static const std::pair<std::string_view, const ValueType* (*)()> kSimple[] = {
        {"bool", [] { return &ValueTypeOf<bool>(); }},
        {"int", [] { return &ValueTypeOf<int>(); }},
        {"float", [] { return &ValueTypeOf<float>(); }},
        {"string", [] { return &ValueTypeOf<std::string>(); }},
        {"Vec2", [] { return &ValueTypeOf<Vec2>(); }},
        {"Vec3", [] { return &ValueTypeOf<Vec3>(); }},
        {"Vec4", [] { return &ValueTypeOf<Vec4>(); }},
        {"Quat", [] { return &ValueTypeOf<Quat>(); }},
        {"Color", [] { return &ValueTypeOf<Color>(); }},
        {"LayerMask", [] { return &ValueTypeOf<LayerMask>(); }},
        {"Curve", [] { return &ValueTypeOf<Curve>(); }},
    };
    for (const auto& [simple, shape] : kSimple) {
        if (name == simple) return &VarTypeOf(*shape());
    }
    // Looked up last: "any" and the simple names win over an enum of the same name.
    if (const EnumInfo* info = EnumRegistry::Find(name)) return &EnumType(*info);
    error = "unknown variable type '" + std::string(name) + "'";
    return nullptr;
}

// True means that a conversion may succeed, not that it will: float to int is allowed here, yet
// Convert takes 3.0 and refuses 2.5.
bool CanConvert(const VarType& from, const VarType& to) {
    if (from.kind == ValueKind::None || to.kind == ValueKind::None) return true;
    auto numeric = [](ValueKind k) { return k == ValueKind::Int || k == ValueKind::Float; };
    if (numeric(from.kind) && numeric(to.kind)) return true;
    // Enums are settled before the kinds are compared. They mix with ints both ways and accept
    // strings, but an enum does not turn into a string or a float.
    if (from.kind == ValueKind::Enum && to.kind == ValueKind::Enum) {
        return from.enumInfo == to.enumInfo;
    }
    if (to.kind == ValueKind::Enum) {
        return from.kind == ValueKind::Int || from.kind == ValueKind::String;
    }
    if (from.kind == ValueKind::Enum) return to.kind == ValueKind::Int;
    if (from.kind != to.kind) return false;
    switch (to.kind) {
        case ValueKind::Ref:
            return RefsRelated(*from.refType, *to.refType);
        case ValueKind::List:
            // Lists follow their elements, so List<int> converts to List<float>. ListOf sets
            // `element`, which makes it non-null for interned lists.
            return CanConvert(*from.element, *to.element);
        case ValueKind::Record:
            return from.name == to.name;
        default:
            return true;
    }
}

// On failure the result is empty and `error` says why. Cases that leave the switch by `break`
// share the mismatch message at the end; the others write a more precise one.
std::optional<Value> Convert(const Value& value, const VarType& to, std::string& error) {
    switch (to.kind) {
        case ValueKind::None:
            return value;
        case ValueKind::Int:
            if (value.Kind() == ValueKind::Int) return value;
            // Only whole numbers pass, so no fraction is dropped silently: 3.0 gives 3, while 2.5
            // is a mismatch.
            if (value.Kind() == ValueKind::Float &&
                std::trunc(value.AsFloat()) == value.AsFloat()) {
                return Value(static_cast<int64_t>(value.AsFloat()));
            }
            if (value.Kind() == ValueKind::Enum) return Value(value.AsEnum().value);
            break;
        case ValueKind::Float:
            if (value.IsNumber()) return Value(value.AsFloat());
            break;
        case ValueKind::Enum:
            if (value.Kind() == ValueKind::Enum && value.AsEnum().type == to.enumInfo) return value;
            // The number is taken as it is, without looking for an entry that has this value.
            if (value.Kind() == ValueKind::Int) return Value(EnumValue{to.enumInfo, value.AsInt()});
            if (value.Kind() == ValueKind::String) {
                if (auto parsed = to.enumInfo->ValueOf(value.AsString())) {
                    return Value(EnumValue{to.enumInfo, *parsed});
                }
                error = "'" + value.AsString() + "' is not a value of " + to.name;
                return std::nullopt;
            }
            break;
        case ValueKind::Ref: {
            if (value.IsNone()) return Value(Ref<Object>());
            if (value.Kind() != ValueKind::Ref) break;
            Object* target = value.AsRef().Get();
            // A reference whose target is gone becomes an empty one of the wanted type, not an
            // error.
            if (!target) return Value(Ref<Object>());
            // The stored reference may point to another object than the one given: a game object
            // converted to Ref<NavMeshAgent> is stored as a reference to its agent.
            if (Object* converted = ConvertRef(target, *to.refType)) {
                return Value(Ref<Object>(converted));
            }
            error = "'" + target->Name() + "' is not a " + to.refType->Name() + " and has none";
            return std::nullopt;
        }
        case ValueKind::List: {
            if (value.Kind() != ValueKind::List) break;
            std::vector<Value> items;
            items.reserve(value.AsList().size());
            for (size_t i = 0; i < value.AsList().size(); ++i) {
                // All or nothing: the first item that fails ends the conversion and the items done
                // so far are dropped.
                auto item = Convert(value.AsList()[i], *to.element, error);
                if (!item) {
                    // Nested lists add one prefix per level, outermost first, as in "element 1:
                    // element 0: ...".
                    error = "element " + std::to_string(i) + ": " + error;
                    return std::nullopt;
                }
                items.push_back(std::move(*item));
            }
            return Value(std::move(items));
        }
        case ValueKind::Record:
            // Record types are compared by address; a record with equal fields but another type
            // does not match.
            if (value.Kind() == ValueKind::Record && to.shape.recordType &&
                value.AsRecord().type == &to.shape.recordType()) {
                return value;
            }
            break;
        default:
            if (value.Kind() == to.kind) return value;
            break;
    }
    error = Mismatch(to, value);
    return std::nullopt;
}

Value DefaultValue(const VarType& type) {
    switch (type.kind) {
        case ValueKind::None:
            return Value();
        case ValueKind::Bool:
            return Value(false);
        case ValueKind::Int:
            return Value(int64_t{0});
        case ValueKind::Float:
            return Value(0.0);
        case ValueKind::String:
            return Value(std::string());
        case ValueKind::Enum: {
            const auto& entries = type.enumInfo->Entries();
            // The first listed entry, whatever its number; 0 only when the enum has no entries.
            return Value(EnumValue{type.enumInfo, entries.empty() ? 0 : entries.front().value});
        }
        case ValueKind::Vec2:
            return Value(Vec2{});
        case ValueKind::Vec3:
            return Value(Vec3{});
        case ValueKind::Vec4:
            return Value(Vec4{});
        case ValueKind::Quat:
            return Value(Quat::Identity());
        case ValueKind::Color:
            return Value(Color{});
        case ValueKind::LayerMask:
            return Value(LayerMask{});
        case ValueKind::Curve:
            return Value(Curve{});
        case ValueKind::List:
            return Value(std::vector<Value>{});
        case ValueKind::Record: {
            const TypeInfo& record = type.shape.recordType();
            // Makes one empty Value per field, so the count matches the type but the fields hold
            // no defaults of their own.
            return Value(RecordValue{&record, std::vector<Value>(record.Fields().size())});
        }
        case ValueKind::Ref:
            return Value(Ref<Object>());
    }
    return Value();
}

Object* FindOn(GameObject& object, const TypeInfo& type) {
    // The object itself comes before its components; among those the first match in list order
    // wins, leaving out the ones about to be destroyed.
    if (object.GetType().IsA(type)) return &object;
    for (const auto& component : object.Components()) {
        if (!component->IsDestroyPending() && component->GetType().IsA(type)) {
            return component.get();
        }
    }
    return nullptr;
}

Object* ConvertRef(Object* object, const TypeInfo& wanted) {
    if (!object) return nullptr;
    // An object that already fits is returned unchanged, so asking for a base type does not switch
    // to a sibling component.
    if (object->GetType().IsA(wanted)) return object;
    GameObject* holder = dynamic_cast<GameObject*>(object);
    if (!holder) {
        // A component searches through the game object that holds it. An object that is neither
        // has no holder, and the result is null.
        if (auto* component = dynamic_cast<Component*>(object)) holder = &component->gameObject();
    }
    return holder ? FindOn(*holder, wanted) : nullptr;
}

}  // namespace engine::bt
