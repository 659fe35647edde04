#pragma once
// Built-in tasks on blackboard variables.
//
// Set<Type> (action): `variable` (bound) = `value`; succeeds. Types: SetBool,
//   SetInt, SetFloat, SetString, SetVector (Vec3), SetObject (any object or
//   component reference).
// Compare<Type> (condition): `a` `comparison` `b`. CompareInt and
//   CompareFloat take every comparison; CompareBool, CompareString and
//   CompareObject (same object) only EqualTo and NotEqualTo.
// CopyVariable (action): `to` = `from`, both bound, converted to `to`'s type;
//   succeeds.
// ListCount (action): `count` = the number of items of the list in `list`
//   (0 when it holds none); succeeds.
#include <string>

#include "engine/bt/compare.h"
#include "engine/bt/task.h"
#include "engine/math/vec3.h"

namespace engine::bt {

template <typename T>
class SetVariable : public ActionTask {
public:
    BBParameter<T> variable;
    BBParameter<T> value;

    // "$speed = 3"
    std::string Summary() const override { return variable.ToString() + " = " + value.ToString(); }
    std::string CheckFields() const override {
        return variable.IsBound() ? std::string() : "'variable' must name a variable";
    }

protected:
    void OnExecute() override {
        variable.SetValue(value.Value());
        EndAction(true);
    }
};

class SetBool final : public SetVariable<bool> {
    ENGINE_TYPE(SetBool, SetVariable<bool>)
};
class SetInt final : public SetVariable<int> {
    ENGINE_TYPE(SetInt, SetVariable<int>)
};
class SetFloat final : public SetVariable<float> {
    ENGINE_TYPE(SetFloat, SetVariable<float>)
};
class SetString final : public SetVariable<std::string> {
    ENGINE_TYPE(SetString, SetVariable<std::string>)
};
class SetVector final : public SetVariable<Vec3> {
    ENGINE_TYPE(SetVector, SetVariable<Vec3>)
};
class SetObject final : public SetVariable<Ref<Object>> {
    ENGINE_TYPE(SetObject, SetVariable<Ref<Object>>)
};

template <typename T>
class CompareVariable : public ConditionTask {
public:
    BBParameter<T> a;
    CompareMethod comparison = CompareMethod::EqualTo;
    BBParameter<T> b;

    // "$count >= 3"
    std::string Summary() const override {
        return a.ToString() + " " + std::string(CompareText(comparison)) + " " + b.ToString();
    }
    std::string CheckFields() const override {
        if constexpr (!std::is_arithmetic_v<T>) {
            if (IsOrdering(comparison)) return "only EqualTo and NotEqualTo compare these values";
        }
        return {};
    }

protected:
    bool OnCheck() override { return Compare(a.Value(), comparison, b.Value()); }
};

class CompareBool final : public CompareVariable<bool> {
    ENGINE_TYPE(CompareBool, CompareVariable<bool>)
};
class CompareInt final : public CompareVariable<int> {
    ENGINE_TYPE(CompareInt, CompareVariable<int>)
};
class CompareFloat final : public CompareVariable<float> {
    ENGINE_TYPE(CompareFloat, CompareVariable<float>)
};
class CompareString final : public CompareVariable<std::string> {
    ENGINE_TYPE(CompareString, CompareVariable<std::string>)
};
class CompareObject final : public CompareVariable<Ref<Object>> {
    ENGINE_TYPE(CompareObject, CompareVariable<Ref<Object>>)
};

class CopyVariable final : public ActionTask {
    ENGINE_TYPE(CopyVariable, ActionTask)
public:
    BBParameter<AnyValue> from;
    BBParameter<AnyValue> to;

    std::string Summary() const override { return to.ToString() + " = " + from.ToString(); }

protected:
    void OnExecute() override;
};

class ListCount final : public ActionTask {
    ENGINE_TYPE(ListCount, ActionTask)
public:
    BBParameter<AnyValue> list;
    BBParameter<int> count;

    std::string Summary() const override {
        return count.ToString() + " = count of " + list.ToString();
    }
    std::string CheckFields() const override {
        return count.IsBound() ? std::string() : "'count' must name a variable";
    }

protected:
    void OnExecute() override;
};

}  // namespace engine::bt
