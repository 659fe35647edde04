/*
 * Stores variables in a list that owns them and keeps their order, with a name map beside it for
 * lookup. Both ways of adding go through Insert, which keeps the two in step; access by name goes
 * through Find.
 */
#include "engine/bt/blackboard.h"

#include "engine/core/game_object.h"

namespace engine::bt {

Blackboard::Blackboard() = default;
Blackboard::~Blackboard() = default;

// The name is checked before anything changes, so a duplicate leaves the blackboard as it was. The
// map's pointers stay valid as the list grows, because each variable has its own heap allocation.
Variable& Blackboard::Insert(std::unique_ptr<Variable> variable) {
    if (_byName.count(variable->Name())) {
        throw BlackboardError("variable '" + variable->Name() + "' is declared twice");
    }
    Variable& added = *variable;
    _byName.emplace(added.Name(), &added);
    _variables.push_back(std::move(variable));
    return added;
}

Variable& Blackboard::Add(std::string name, const VarType& type) {
    return Insert(std::make_unique<Variable>(*this, std::move(name), type));
}

Variable& Blackboard::AddBound(std::string name, PropertyBinding binding) {
    return Insert(std::make_unique<Variable>(*this, std::move(name), std::move(binding)));
}

Variable* Blackboard::Find(std::string_view name) {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const Variable* Blackboard::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const Variable& Blackboard::Require(std::string_view name) const {
    const Variable* variable = Find(name);
    if (!variable) throw BlackboardError("no variable '" + std::string(name) + "'");
    return *variable;
}

Value Blackboard::GetValue(std::string_view name) const {
    return Require(name).Get();
}

void Blackboard::SetValue(std::string_view name, const Value& value) {
    // Dropping const is sound here, as this method is non-const and the variables are not const
    // objects.
    const_cast<Variable&>(Require(name)).Set(value);
}

}  // namespace engine::bt

ENGINE_DEFINE_TYPE(engine::bt::Blackboard, "Blackboard") {}
