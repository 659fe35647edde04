/*
 * Reads and writes of one blackboard variable take one of two paths, chosen by whether a field is
 * bound. A stored variable keeps its converted value here; a bound one looks up its target through
 * FindTarget on each access and lets the field descriptor read or write that object's memory.
 * Failures reach the caller as BlackboardError, while HasValue runs the same search and answers
 * false instead.
 */
#include "engine/bt/variable.h"

#include "engine/bt/blackboard.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine::bt {

std::string PropertyBinding::Text() const {
    return (component ? component->Name() : std::string("?")) + "." +
           (field ? field->Name() : std::string("?"));
}

Variable::Variable(Blackboard& board, std::string name, const VarType& type)
    : _board(board), _name(std::move(name)), _type(&type) {}

// The type is taken from binding.field before the binding is moved away: members initialize in
// declaration order, which puts _type ahead of _binding. The field must not be null here.
Variable::Variable(Blackboard& board, std::string name, PropertyBinding binding)
    : _board(board),
      _name(std::move(name)),
      _type(&VarTypeOf(binding.field->Type())),
      _binding(std::move(binding)) {}

Object* Variable::FindTarget(std::string* missing) const {
    const TypeInfo& type = *_binding.component;
    switch (_binding.source) {
        case PropertyBinding::Source::Owner: {
            GameObject* owner = _board.OwnerObject();
            if (!owner) {
                if (missing) *missing = "the blackboard has no owner";
                return nullptr;
            }
            Object* found = FindOn(*owner, type);
            if (!found && missing) *missing = "'" + owner->Name() + "' has no " + type.Name();
            return found;
        }
        case PropertyBinding::Source::Variable: {
            const Variable* holder = _board.Find(_binding.variable);
            Object* object = nullptr;
            // HasValue is asked first because Get throws on a bound holder whose target is
            // missing. An unset holder ends in the same "holds no object" message.
            if (holder && holder->HasValue()) {
                Value held = holder->Get();
                if (held.Kind() == ValueKind::Ref) object = held.AsRef().Get();
            }
            if (!object) {
                if (missing) *missing = "variable '" + _binding.variable + "' holds no object";
                return nullptr;
            }
            Object* found = ConvertRef(object, type);
            if (!found && missing) *missing = "'" + object->Name() + "' has no " + type.Name();
            return found;
        }
        case PropertyBinding::Source::World: {
            // A cached component is returned without checking again that its object is active, so
            // one deactivated after the search stays the target. A new search starts only when the
            // reference gives null.
            if (Object* cached = _found.Get()) return cached;
            GameObject* owner = _board.OwnerObject();
            World* world = owner ? &owner->world() : World::Current();
            if (world) {
                for (GameObject* object : world->Objects()) {
                    if (!object->ActiveInHierarchy() || object->IsDestroyPending()) continue;
                    if (Object* found = FindOn(*object, type)) {
                        _found = found;
                        return found;
                    }
                }
            }
            if (missing) *missing = "no active " + type.Name() + " in the world";
            return nullptr;
        }
    }
    return nullptr;
}

bool Variable::HasValue() const {
    return IsBound() ? FindTarget(nullptr) != nullptr : _set;
}

Value Variable::Get() const {
    if (!IsBound()) return _set ? _value : DefaultValue(*_type);
    std::string missing;
    Object* target = FindTarget(&missing);
    if (!target) throw BlackboardError("variable '" + _name + "': " + missing);
    return _binding.field->Get(OwnerAddress(*target));
}

void Variable::Set(const Value& value) {
    std::string error;
    auto converted = Convert(value, *_type, error);
    if (!converted) throw BlackboardError("variable '" + _name + "': " + error);
    if (!IsBound()) {
        _value = std::move(*converted);
        _set = true;
        return;
    }
    if (_binding.field->IsReadOnly()) {
        throw BlackboardError("variable '" + _name + "': " + _binding.Text() + " is read-only");
    }
    std::string missing;
    Object* target = FindTarget(&missing);
    if (!target) throw BlackboardError("variable '" + _name + "': " + missing);
    if (!_binding.field->Set(OwnerAddress(*target), *converted, &error)) {
        throw BlackboardError("variable '" + _name + "': " + error);
    }
}

void Variable::Unset() {
    if (IsBound()) return;
    _value = Value();
    _set = false;
}

}  // namespace engine::bt
