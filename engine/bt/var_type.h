#pragma once
// VarType: the type of a blackboard variable or of a task parameter, as the
// runtime checks and converts it. Types are interned (one object per name)
// and live for the whole run, so they are passed around by reference.
//
// Names, as graph files write them: bool, int, float, string, Vec2, Vec3,
// Vec4, Quat, Color, LayerMask, Curve, the registered name of an enum,
// Ref<T> for a registered object type T (GameObject, a component or an asset
// type), List<X> of any of these. "any" is the type of parameters that take
// whatever their variable holds.
//
// Conversion (Convert), used on every read and write of a variable:
// - int and float convert both ways (a float only when it is integral); an
//   enum reads from its own values, from ints and from its value names.
// - A reference keeps an object of the wanted type; a game object gives its
//   first component of the wanted type; a component gives its game object or
//   a component of the wanted type on the same object. None stays none.
// - Lists convert element by element; "any" takes a value as it is.
// Anything else is a mismatch, described in `error`.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/field_traits.h"
#include "engine/core/type_info.h"
#include "engine/core/value.h"

namespace engine {
class GameObject;
}

namespace engine::bt {

struct VarType {
    ValueKind kind = ValueKind::None;  // None: "any"
    std::string name;
    const EnumInfo* enumInfo = nullptr;  // Enum
    const TypeInfo* refType = nullptr;   // Ref: what the reference must point to
    const VarType* element = nullptr;    // List
    // The shape JSON values of this type are read with (ReadJsonValue).
    ValueType shape;
};

const VarType& AnyType();
// The type of values of `type` (a field's or a parameter's shape).
const VarType& VarTypeOf(const ValueType& type);
template <Reflectable T>
const VarType& VarTypeFor() {
    static const VarType& type = VarTypeOf(ValueTypeOf<T>());
    return type;
}
// The type written as `name`; nullptr (and `error`) for an unknown name.
const VarType* ParseVarType(std::string_view name, std::string& error);

// Whether values of `from` can convert to `to` at all (a reference may still
// fail at run time when the object lacks the wanted component).
bool CanConvert(const VarType& from, const VarType& to);
std::optional<Value> Convert(const Value& value, const VarType& to, std::string& error);
// What an unset variable of the type reads: zero, empty, none.
Value DefaultValue(const VarType& type);

// `object` as the wanted type by the reference rule above, or nullptr.
Object* ConvertRef(Object* object, const TypeInfo& wanted);
// The object itself when it is of `type`, else its first live component of
// `type`, or nullptr.
Object* FindOn(GameObject& object, const TypeInfo& type);

}  // namespace engine::bt
