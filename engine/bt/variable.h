#pragma once
// Variable: one named, typed value of a blackboard.
//
// A stored variable holds a value or is unset (never given one, or Unset()
// was called). An unset variable reads its type's default (zero, empty,
// none). Unset is not none: a reference variable set to none is set.
//
// A bound variable has no storage: every read and write goes through the
// reflection descriptor of a field or property of a component (or of the
// game object itself), found on the blackboard's owner, on the object another
// variable holds, or as the first such component in the world (looked up
// again once it is gone). A bound variable is never unset. When its target is
// missing a read or write throws BlackboardError naming the variable and what
// is missing; writing a read-only property throws too.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/bt/var_type.h"
#include "engine/core/object.h"
#include "engine/core/value.h"

namespace engine::bt {

class Blackboard;

class BlackboardError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PropertyBinding {
    enum class Source { Owner, Variable, World };

    const TypeInfo* component = nullptr;  // GameObject or a component type
    const FieldDescriptor* field = nullptr;
    Source source = Source::Owner;
    std::string variable;  // Source::Variable: the variable that holds the object

    // "FleeController.FleeDistance"
    std::string Text() const;
};

class Variable {
public:
    Variable(Blackboard& board, std::string name, const VarType& type);
    Variable(Blackboard& board, std::string name, PropertyBinding binding);
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

    const std::string& Name() const { return _name; }
    const VarType& Type() const { return *_type; }
    bool IsBound() const { return _binding.field != nullptr; }
    const PropertyBinding& Binding() const { return _binding; }

    // A stored variable without a value.
    bool IsUnset() const { return !IsBound() && !_set; }
    // A value is there to read: a stored one, or a bound target that exists.
    bool HasValue() const;
    // The current value (the type's default while unset).
    Value Get() const;
    // Converts `value` to the variable's type and stores or writes it.
    void Set(const Value& value);
    void Unset();

private:
    Object* FindTarget(std::string* missing) const;

    Blackboard& _board;
    std::string _name;
    const VarType* _type;
    PropertyBinding _binding;
    Value _value;
    bool _set = false;
    mutable Ref<Object> _found;  // Source::World: the last component found
};

// `value` as a T by the conversion rules; throws BlackboardError naming
// `what` on a mismatch.
template <Reflectable T>
T ConvertTo(const Value& value, std::string_view what) {
    std::string error;
    auto converted = Convert(value, VarTypeFor<T>(), error);
    T out{};
    if (!converted || !FieldTraits<T>::FromValue(out, *converted, &error)) {
        throw BlackboardError(std::string(what) + ": " + error);
    }
    return out;
}

}  // namespace engine::bt
