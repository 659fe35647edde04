#pragma once
// ListCountCheck<T> and ListCountCheckWithAnother<T>: conditions on the
// number of entries of a list of references to T (a game object, a component
// or Object for any of them).
//
// - ListCountCheck<T>: listObjects' count `checkType` valueA.
// - ListCountCheckWithAnother<T>: listObjects' count `checkType` the count of
//   the list valueA.
// A list parameter that holds no list (unset, or a variable without a value)
// counts 0. Entries are counted as the list holds them, destroyed ones
// included. checkType is the runtime's comparison, an authored constant.
//
// Registered names: "ListCountCheck<T>" and "ListCountCheckWithAnother<T>"
// with T the registered name of the element type. Registered here for
// Object, GameObject, Transform, NavMeshAgent and ViewCone; a list variable
// of any object or component type reads as a list of Object (and a list of
// components as one of GameObject, see engine/bt/var_type.h). Other element
// types register with RegisterListCountChecks<T>() from a static initialiser
// of their own module.
#include <string>
#include <vector>

#include "engine/bt/compare.h"
#include "engine/bt/task.h"
#include "engine/core/type_builder.h"

namespace Pellbrook::BTCustomTasks {

template <typename T>
using RefList = std::vector<engine::Ref<T>>;

// Both checks' summary: "<list> count <comparison> <value>".
template <typename List, typename Value>
std::string CountSummary(const List& list, engine::bt::CompareMethod method, const Value& value) {
    return list.ToString() + " count " + std::string(engine::bt::CompareText(method)) + " " +
           value.ToString();
}

template <typename T>
class ListCountCheck final : public engine::bt::ConditionTask {
public:
    using EngineBase = engine::bt::ConditionTask;
    static const engine::TypeInfo& StaticType() {
        static const engine::TypeInfo& info = engine::DefineType<ListCountCheck>(
            "ListCountCheck<" + T::StaticType().Name() + ">", &Describe);
        return info;
    }
    const engine::TypeInfo& GetType() const override { return StaticType(); }

    engine::bt::BBParameter<RefList<T>> listObjects;
    engine::bt::CompareMethod checkType = engine::bt::CompareMethod::EqualTo;
    engine::bt::BBParameter<int> valueA;

    // "$dead count >= 2"
    std::string Summary() const override { return CountSummary(listObjects, checkType, valueA); }

protected:
    bool OnCheck() override {
        const int count = static_cast<int>(listObjects.Value().size());
        return engine::bt::Compare(count, checkType, valueA.Value());
    }

private:
    static void Describe(engine::TypeBuilder<ListCountCheck>& type) {
        type.Field("listObjects", &ListCountCheck::listObjects);
        type.Field("checkType", &ListCountCheck::checkType);
        type.Field("valueA", &ListCountCheck::valueA);
    }
};

template <typename T>
class ListCountCheckWithAnother final : public engine::bt::ConditionTask {
public:
    using EngineBase = engine::bt::ConditionTask;
    static const engine::TypeInfo& StaticType() {
        static const engine::TypeInfo& info = engine::DefineType<ListCountCheckWithAnother>(
            "ListCountCheckWithAnother<" + T::StaticType().Name() + ">", &Describe);
        return info;
    }
    const engine::TypeInfo& GetType() const override { return StaticType(); }

    engine::bt::BBParameter<RefList<T>> listObjects;
    engine::bt::CompareMethod checkType = engine::bt::CompareMethod::EqualTo;
    engine::bt::BBParameter<RefList<T>> valueA;

    // "$alive count > $dead"
    std::string Summary() const override { return CountSummary(listObjects, checkType, valueA); }

protected:
    bool OnCheck() override {
        const int count = static_cast<int>(listObjects.Value().size());
        const int other = static_cast<int>(valueA.Value().size());
        return engine::bt::Compare(count, checkType, other);
    }

private:
    static void Describe(engine::TypeBuilder<ListCountCheckWithAnother>& type) {
        type.Field("listObjects", &ListCountCheckWithAnother::listObjects);
        type.Field("checkType", &ListCountCheckWithAnother::checkType);
        type.Field("valueA", &ListCountCheckWithAnother::valueA);
    }
};

// Registers both checks for lists of T; returns true (for static initialisers).
template <typename T>
bool RegisterListCountChecks() {
    ListCountCheck<T>::StaticType();
    ListCountCheckWithAnother<T>::StaticType();
    return true;
}

}  // namespace Pellbrook::BTCustomTasks
