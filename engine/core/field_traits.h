/*
 * Converts C++ fields to reflection Values and back, choosing the conversion by field type at
 * compile time. Each specialisation describes its shape, reads a field into a Value and writes a
 * Value back with checks. Lists and records do this by calling the traits of their contents, so
 * nesting works to any supported depth. A write touches `out` only once the whole value has been
 * accepted, so a refused value leaves the field as it was. The `error` pointer may be null.
 */
#pragma once
// FieldTraits<T>: how a C++ field type maps to reflection Values. Supported:
// bool, integers, float, double, std::string, reflected enums, Vec2/3/4, Quat,
// Color, LayerMask, Curve, std::vector of any supported type, reflected plain
// records (ENGINE_RECORD) and Ref<T> to objects.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/enum_info.h"
#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/core/value.h"

namespace engine {

// Left undefined, so a type without a specialisation fails Reflectable instead of failing deep
// inside a conversion.
template <typename T>
struct FieldTraits;

template <typename T>
concept Reflectable = requires {
    FieldTraits<T>::Describe();
};

// The shape of T's values, built once per type.
template <Reflectable T>
const ValueType& ValueTypeOf() {
    // The static gives each shape one lasting address, which lets a list's shape point at its
    // element's shape.
    static const ValueType type = FieldTraits<T>::Describe();
    return type;
}

namespace detail {

bool Mismatch(std::string* error, const ValueType& expected, const Value& got);
ValueType Simple(ValueKind kind, std::string name);
// Calls `visit` on every component of `object` when it is a game object, until
// `visit` returns true.
void VisitComponents(Object* object, const std::function<bool(Object&)>& visit);

}  // namespace detail

template <>
struct FieldTraits<bool> {
    static ValueType Describe() { return detail::Simple(ValueKind::Bool, "bool"); }
    static Value ToValue(bool v) { return Value(v); }
    static bool FromValue(bool& out, const Value& v, std::string* error) {
        if (v.Kind() != ValueKind::Bool) return detail::Mismatch(error, ValueTypeOf<bool>(), v);
        out = v.AsBool();
        return true;
    }
};

template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldTraits<T> {
    static ValueType Describe() {
        // Integer widths share these two names; the width matters only in the range check of
        // FromValue.
        ValueType type = detail::Simple(ValueKind::Int, std::is_signed_v<T> ? "int" : "uint");
        type.isInteger = true;
        return type;
    }
    static Value ToValue(T v) { return Value(static_cast<int64_t>(v)); }
    static bool FromValue(T& out, const Value& v, std::string* error) {
        int64_t raw = 0;
        if (v.Kind() == ValueKind::Int) {
            raw = v.AsInt();
        } else if (v.Kind() == ValueKind::Float && std::trunc(v.AsFloat()) == v.AsFloat() &&
                   std::abs(v.AsFloat()) < 9.0e15) {
            // Only whole floats get here: 3.0 becomes 3, while 3.5 and NaN fail the trunc test and
            // infinity fails the bound. The bound lies just under 2^53, below which a double holds
            // every integer exactly, so the cast loses nothing.
            raw = static_cast<int64_t>(v.AsFloat());
        } else {
            return detail::Mismatch(error, ValueTypeOf<T>(), v);
        }
        // For uint8_t, -1 fails the lower test and 300 the upper one, as 300 > 255. The upper test
        // is unsigned because the maximum of uint64_t does not fit int64_t. It needs raw > 0
        // first, since a negative number converted to unsigned would become huge and be refused
        // even for signed types.
        if (raw < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            (raw > 0 &&
             static_cast<uint64_t>(raw) > static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
            if (error) *error = "integer " + std::to_string(raw) + " is out of range";
            return false;
        }
        out = static_cast<T>(raw);
        return true;
    }
};

template <typename T>
requires std::is_floating_point_v<T>
struct FieldTraits<T> {
    static ValueType Describe() {
        ValueType type = detail::Simple(ValueKind::Float, "float");
        type.isSingle = std::is_same_v<T, float>;
        return type;
    }
    static Value ToValue(T v) { return Value(static_cast<double>(v)); }
    static bool FromValue(T& out, const Value& v, std::string* error) {
        if (!v.IsNumber()) return detail::Mismatch(error, ValueTypeOf<T>(), v);
        // Narrowing to float rounds: 0.1 is stored as a float close to it. The other direction
        // widens to double and is exact.
        out = static_cast<T>(v.AsFloat());
        return true;
    }
};

template <>
struct FieldTraits<std::string> {
    static ValueType Describe() { return detail::Simple(ValueKind::String, "string"); }
    static Value ToValue(const std::string& v) { return Value(v); }
    static bool FromValue(std::string& out, const Value& v, std::string* error) {
        if (v.Kind() != ValueKind::String)
            return detail::Mismatch(error, ValueTypeOf<std::string>(), v);
        out = v.AsString();
        return true;
    }
};

// Value kinds that map one to one onto a math type.
template <typename T, ValueKind K>
struct PlainFieldTraits {
    static Value ToValue(const T& v) { return Value(v); }
    static bool FromValue(T& out, const Value& v, std::string* error) {
        if (v.Kind() != K) return detail::Mismatch(error, ValueTypeOf<T>(), v);
        out = ValueAs(v);
        return true;
    }

private:
    static T ValueAs(const Value& v) {
        // The branches must be `if constexpr`: only the one for K is compiled, and the others
        // would return a type that does not convert to T. A kind without its own branch falls
        // through to AsCurve, so a new math type needs a branch here as well as an
        // ENGINE_PLAIN_FIELD line.
        if constexpr (K == ValueKind::Vec2)
            return v.AsVec2();
        else if constexpr (K == ValueKind::Vec3)
            return v.AsVec3();
        else if constexpr (K == ValueKind::Vec4)
            return v.AsVec4();
        else if constexpr (K == ValueKind::Quat)
            return v.AsQuat();
        else if constexpr (K == ValueKind::Color)
            return v.AsColor();
        else if constexpr (K == ValueKind::LayerMask)
            return v.AsLayerMask();
        else
            return v.AsCurve();
    }
};

// Adds just the shape; both conversions come from the base, which finds this Describe again
// through ValueTypeOf<T>.
#define ENGINE_PLAIN_FIELD(T, KIND, NAME)                                             \
    template <>                                                                       \
    struct FieldTraits<T> : PlainFieldTraits<T, ValueKind::KIND> {                    \
        static ValueType Describe() { return detail::Simple(ValueKind::KIND, NAME); } \
    };
ENGINE_PLAIN_FIELD(Vec2, Vec2, "Vec2")
ENGINE_PLAIN_FIELD(Vec3, Vec3, "Vec3")
ENGINE_PLAIN_FIELD(Vec4, Vec4, "Vec4")
ENGINE_PLAIN_FIELD(Quat, Quat, "Quat")
ENGINE_PLAIN_FIELD(Color, Color, "Color")
ENGINE_PLAIN_FIELD(LayerMask, LayerMask, "LayerMask")
ENGINE_PLAIN_FIELD(Curve, Curve, "Curve")
#undef ENGINE_PLAIN_FIELD

// Enums accept their own enum values, plain integers and enumerator names.
template <ReflectedEnum E>
struct FieldTraits<E> {
    static ValueType Describe() {
        ValueType type = detail::Simple(ValueKind::Enum, EnumInfoOf<E>().Name());
        type.enumInfo = &EnumInfoOf<E>();
        return type;
    }
    static Value ToValue(E v) {
        return Value(EnumValue{&EnumInfoOf<E>(), static_cast<int64_t>(v)});
    }
    static bool FromValue(E& out, const Value& v, std::string* error) {
        const EnumInfo& info = EnumInfoOf<E>();
        // Enums are told apart by the address of their EnumInfo, so a value of another enum is
        // refused even when its number would fit.
        if (v.Kind() == ValueKind::Enum && v.AsEnum().type == &info) {
            out = static_cast<E>(v.AsEnum().value);
        } else if (v.Kind() == ValueKind::Int) {
            // The number need not belong to a declared enumerator; EnumName shows such a value as
            // digits.
            out = static_cast<E>(v.AsInt());
        } else if (v.Kind() == ValueKind::String) {
            // The text must equal an enumerator's name exactly, including case.
            auto parsed = info.ValueOf(v.AsString());
            if (!parsed) {
                if (error) *error = "'" + v.AsString() + "' is not a value of " + info.Name();
                return false;
            }
            out = static_cast<E>(*parsed);
        } else {
            return detail::Mismatch(error, ValueTypeOf<E>(), v);
        }
        return true;
    }
};

template <Reflectable T>
struct FieldTraits<std::vector<T>> {
    static ValueType Describe() {
        const ValueType& element = ValueTypeOf<T>();
        ValueType type = detail::Simple(ValueKind::List, "");
        type.element = &element;
        return type;
    }
    static Value ToValue(const std::vector<T>& list) {
        std::vector<Value> values;
        values.reserve(list.size());
        for (const T& item : list) values.push_back(FieldTraits<T>::ToValue(item));
        return Value(std::move(values));
    }
    static bool FromValue(std::vector<T>& out, const Value& v, std::string* error) {
        if (v.Kind() != ValueKind::List)
            return detail::Mismatch(error, ValueTypeOf<std::vector<T>>(), v);
        // Elements are converted into a separate list, so a failure halfway leaves `out` with its
        // old contents.
        std::vector<T> items(v.AsList().size());
        for (size_t i = 0; i < items.size(); ++i) {
            if (!FieldTraits<T>::FromValue(items[i], v.AsList()[i], error)) {
                // Each level puts its index in front, so a nested list can report "element 1:
                // element 2: integer 300 is out of range".
                if (error) *error = "element " + std::to_string(i) + ": " + *error;
                return false;
            }
        }
        out = std::move(items);
        return true;
    }
};

// Plain records declare ENGINE_RECORD and register their fields.
template <typename R>
concept ReflectedRecord = !std::is_base_of_v<Object, R> && requires {
    { R::StaticType() } -> std::same_as<const TypeInfo&>;
};

// Classes derived from Object can have a StaticType too, so the concept shuts them out; fields
// hold those through Ref.
template <ReflectedRecord R>
struct FieldTraits<R> {
    static ValueType Describe() {
        ValueType type = detail::Simple(ValueKind::Record, "");
        // Stores the function, not its result, so describing a record does not require its type
        // info to be built first.
        type.recordType = &R::StaticType;
        return type;
    }
    static Value ToValue(const R& record) {
        const TypeInfo& info = R::StaticType();
        RecordValue value{&info, {}};
        for (const FieldDescriptor& field : info.Fields()) {
            // Properties get an empty value as a placeholder. FromValue matches values to fields
            // by index, so leaving them out would shift every later field.
            value.fields.push_back(field.IsProperty() ? Value() : field.Get(&record));
        }
        return Value(std::move(value));
    }
    static bool FromValue(R& out, const Value& v, std::string* error) {
        const TypeInfo& info = R::StaticType();
        if (v.Kind() != ValueKind::Record || v.AsRecord().type != &info) {
            return detail::Mismatch(error, ValueTypeOf<R>(), v);
        }
        // Starts from the current record, so fields that are not supplied keep their values. With
        // three fields and two values, the third stays unchanged.
        R copy = out;
        const auto& fields = info.Fields();
        const auto& values = v.AsRecord().fields;
        for (size_t i = 0; i < fields.size() && i < values.size(); ++i) {
            // Here none means "not given". This holds for a Ref field too, although its own
            // FromValue would take none as a reset.
            if (values[i].IsNone() || fields[i].IsProperty()) continue;
            if (!fields[i].Set(&copy, values[i], error)) {
                if (error) *error = fields[i].Name() + ": " + *error;
                return false;
            }
        }
        out = std::move(copy);
        return true;
    }
};

// References point at objects of T (or are none). A reference to a game object
// where a component type is wanted takes that object's first such component.
template <typename T>
requires std::is_base_of_v<Object, T>
struct FieldTraits<Ref<T>> {
    static ValueType Describe() {
        ValueType type = detail::Simple(ValueKind::Ref, "");
        // Kept as a function for the same reason as recordType, so types that refer to each other
        // can be described in any order.
        type.refType = &T::StaticType;
        return type;
    }
    // Widened to a plain object reference; the precise type is checked again when the value is
    // written back.
    static Value ToValue(const Ref<T>& ref) { return Value(Ref<Object>(ref)); }
    static bool FromValue(Ref<T>& out, const Value& v, std::string* error) {
        if (v.IsNone()) {
            out = nullptr;
            return true;
        }
        if (v.Kind() != ValueKind::Ref) return detail::Mismatch(error, ValueTypeOf<Ref<T>>(), v);
        Object* target = v.AsRef().Get();
        // A reference that yields no object is stored as none and counts as success, not as a type
        // error.
        if (!target) {
            out = nullptr;
            return true;
        }
        // The target itself is tried first, and its components only if it is not a T.
        T* typed = dynamic_cast<T*>(target);
        if (!typed) {
            detail::VisitComponents(target, [&typed](Object& component) {
                typed = dynamic_cast<T*>(&component);
                // Returning true ends the visit at the first match. Going on would let a later
                // component that is not a T overwrite `typed` with null.
                return typed != nullptr;
            });
        }
        if (!typed) {
            if (error) {
                *error = "'" + target->Name() + "' is not a " + T::StaticType().Name();
            }
            return false;
        }
        out = Ref<T>(typed);
        return true;
    }
};

}  // namespace engine
