#pragma once
// Blackboard: the named variables one graph instance reads and writes (see
// variable.h). A graph owner makes one per graph from the graph's
// declarations and its own defaults; tasks reach it through their
// parameters. Bound variables look for their components on the owner object
// unless their binding names another source.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/variable.h"
#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"

namespace engine::bt {

class Blackboard final : public Object {
    ENGINE_TYPE(Blackboard, Object)
public:
    Blackboard();
    ~Blackboard() override;

    GameObject* OwnerObject() const { return _owner.Get(); }
    void SetOwner(GameObject* owner) { _owner = owner; }

    // A new stored variable (unset) or bound variable; a taken name throws
    // BlackboardError.
    Variable& Add(std::string name, const VarType& type);
    Variable& AddBound(std::string name, PropertyBinding binding);

    Variable* Find(std::string_view name);
    const Variable* Find(std::string_view name) const;
    // In the order they were added.
    const std::vector<std::unique_ptr<Variable>>& Variables() const { return _variables; }

    // Access by name; an unknown name throws BlackboardError, as do the
    // variables' own faults.
    Value GetValue(std::string_view name) const;
    void SetValue(std::string_view name, const Value& value);
    template <Reflectable T>
    T Get(std::string_view name) const {
        return ConvertTo<T>(GetValue(name), "variable '" + std::string(name) + "'");
    }
    template <Reflectable T>
    void Set(std::string_view name, const T& value) {
        SetValue(name, FieldTraits<T>::ToValue(value));
    }

private:
    Variable& Insert(std::unique_ptr<Variable> variable);
    const Variable& Require(std::string_view name) const;

    Ref<GameObject> _owner;
    std::vector<std::unique_ptr<Variable>> _variables;
    std::map<std::string, Variable*, std::less<>> _byName;
};

}  // namespace engine::bt
