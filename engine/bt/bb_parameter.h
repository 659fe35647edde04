#pragma once
// BBParameter<T>: a task field that is either a constant or a blackboard
// variable.
//
// - Unset: the graph gives the field nothing (no constant, no variable) and
//   the task's constructor gave no default. Tasks test IsUnset() to skip
//   optional inputs and outputs ("unless the result is unset, write it").
// - Bound: the field names a variable ({"var": "name"} in the graph); reads
//   and writes go to that variable of the task's blackboard, converted by the
//   rules of var_type.h. Writing is how a task returns an output.
// - None: there is nothing to read (unset, or a variable without value or
//   whose binding target is missing), or the value is a reference that reads
//   none. Value() then gives T's default (zero, empty, none).
// Faults (a variable of the wrong type, a bound property that cannot be
// reached, writing a read-only property) throw BlackboardError; the runtime
// logs them and ends the task with failure.
//
// The parameter is a reflected record with the fields "value" (the constant),
// "set", "var" (the bound name) and "blackboard" (set when the graph instance
// binds its tasks), so graph loading, cloning and tools handle it through
// the field descriptors.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/bt/any_value.h"
#include "engine/bt/blackboard.h"
#include "engine/core/type_builder.h"

namespace engine::bt {

namespace detail {

// Positions of the record's fields.
inline constexpr size_t kParamValue = 0;
inline constexpr size_t kParamSet = 1;
inline constexpr size_t kParamVar = 2;
inline constexpr size_t kParamBlackboard = 3;

void RegisterParameterType(const TypeInfo& record, const ValueType& valueType);
std::string ParameterTypeName(const ValueType& valueType);
// The bound variable; throws BlackboardError when it cannot be found.
Variable& BoundVariable(const Ref<Blackboard>& board, const std::string& name);
std::string ValueText(const Value& value);

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};

}  // namespace detail

// The value shape of a BBParameter field's type, or nullptr when the field
// is not a parameter.
const ValueType* ParameterValueType(const ValueType& fieldType);

template <Reflectable T>
class BBParameter {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = []() -> const TypeInfo& {
            const TypeInfo& made = DefineType<BBParameter>(
                detail::ParameterTypeName(ValueTypeOf<T>()), &BBParameter::Describe);
            detail::RegisterParameterType(made, ValueTypeOf<T>());
            return made;
        }();
        return info;
    }

    BBParameter() = default;
    BBParameter(T value) : _value(std::move(value)), _set(true) {}

    bool IsUnset() const { return _var.empty() && !_set; }
    bool IsBound() const { return !_var.empty(); }
    // The bound variable's name, or empty.
    const std::string& Name() const { return _var; }

    bool HasValue() const {
        if (!IsBound()) return _set;
        const Variable* variable = _blackboard ? _blackboard->Find(_var) : nullptr;
        return variable && variable->HasValue();
    }
    bool IsNone() const {
        if (!HasValue()) return true;
        if constexpr (detail::IsRef<T>::value) {
            try {
                return Value().IsNone();
            } catch (const BlackboardError&) {
                return true;
            }
        }
        return false;
    }

    T Value() const {
        if (!IsBound()) return _value;
        const Variable& variable = detail::BoundVariable(_blackboard, _var);
        if (variable.IsUnset()) return T{};
        return ConvertTo<T>(variable.Get(), "variable '" + _var + "'");
    }
    void SetValue(const T& value) {
        if (!IsBound()) {
            _value = value;
            _set = true;
            return;
        }
        detail::BoundVariable(_blackboard, _var).Set(FieldTraits<T>::ToValue(value));
    }

    // For summaries: "$name" when bound, else the value ("none" for a none
    // reference).
    std::string ToString() const {
        if (IsBound()) return "$" + _var;
        return detail::ValueText(FieldTraits<T>::ToValue(_value));
    }

private:
    static void Describe(TypeBuilder<BBParameter>& type) {
        type.Field("value", &BBParameter::_value);
        type.Field("set", &BBParameter::_set);
        type.Field("var", &BBParameter::_var);
        type.Field("blackboard", &BBParameter::_blackboard);
    }

    T _value{};
    bool _set = false;
    std::string _var;
    Ref<Blackboard> _blackboard;
};

}  // namespace engine::bt
