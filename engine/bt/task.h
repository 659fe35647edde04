#pragma once
// Tasks: the leaves of behaviour trees. Game code writes task types; graph
// files place them.
//
// A task type is a reflected object type (ENGINE_TYPE / ENGINE_DEFINE_TYPE),
// default-constructible, derived from ActionTask or ConditionTask. A graph
// file names it by its registered name and sets its registered fields by
// name: a BBParameter field takes a constant or {"var": name}, any other
// field a constant. Each graph instance makes its own tasks from the loaded
// prototypes by copying the registered fields; other members start as the
// constructor leaves them and keep their state from one run to the next.
//
// The agent. A task type may declare the component it acts on
// (ActionTaskFor<A>, ConditionTaskFor<A>: the owner's Transform, its
// NavMeshAgent, ...); a graph does not start on an owner that lacks it (an
// error line names the task and the component). Agent<A>() finds it on the
// owner at each call and throws TaskError when it is gone.
//
// Action tasks, hook by hook. Every hook is guarded: what it throws is logged
// as "<graph text>: <where>: task '<summary>': <hook> threw: <message>" and
// the action ends with failure.
//   OnExecute            the action's first tick; elapsed time is 0.
//   OnUpdate             each later tick while it runs (not in the tick of
//                        OnExecute).
//   OnStop(interrupted)  once at the end of every run that started: right
//                        after EndAction (interrupted false), or when the
//                        graph interrupts the action (a transition, a
//                        decorator, a parent that ends, the owner stopping:
//                        interrupted true). EndAction inside OnStop changes
//                        nothing.
//   OnPause              the graph pauses while the action runs. By default
//                        it calls OnStop(true) to halt what the action drives;
//                        the action still runs and gets updates after resume.
//   OnResume             the graph resumes; by default nothing.
// An action ends itself with EndAction(success), from a hook or later (a
// callback); the graph sees the result at its next tick. EndWithError logs
// a message with the summary and ends with failure. Elapsed time runs on
// scaled time without the paused spans. An action that never ends runs until
// it is interrupted.
//
// Condition tasks: OnCheck() each time the graph evaluates the condition;
// the "invert" field flips the result. A check that throws is logged and
// reads false, inverted or not.
//
// Summary(): a text built from the task's fields, for reports and tools; by
// default the type's name.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/bt/bb_parameter.h"
#include "engine/bt/context.h"
#include "engine/bt/status.h"
#include "engine/bt/stopwatch.h"
#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"

namespace engine::bt {

class TaskError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Task : public Object {
    ENGINE_TYPE(Task, Object)
public:
    ~Task() override;

    virtual std::string Summary() const;
    // Summary(), or the type's name when building it throws.
    std::string SafeSummary() const;
    // The component type the task acts on, or nullptr.
    virtual const TypeInfo* AgentType() const { return nullptr; }
    // Problems of the authored fields, reported when the graph loads; empty
    // when the fields are fine.
    virtual std::string CheckFields() const { return {}; }

    // Bound to a graph instance (engine use below); the accessors throw
    // TaskError on an unbound task.
    bool IsBound() const { return _context != nullptr; }
    GameObject& owner() const;
    Blackboard& blackboard() const;
    // "graph 'graphs/npc' on 'Npc 1'"
    std::string GraphText() const;
    // Where the graph file places the task: "graphs/npc.json: /states/0/tree".
    const std::string& Where() const { return _where; }
    double Now() const;
    float DeltaTime() const;

    template <typename A>
    A& Agent() const;

    // Engine use: loading, instances, reports.
    void SetWhere(std::string where) { _where = std::move(where); }
    // A new task of the same type with the same registered fields and place.
    std::unique_ptr<Task> Clone() const;
    // Ties the task and its parameters to the instance's context.
    void Bind(const Context& context);
    // Logs "<graph text>: <where>: task '<summary>': <message>" as an error.
    void Report(std::string_view message) const;

protected:
    Task() = default;
    [[noreturn]] void ThrowMissingAgent(const TypeInfo& agent) const;

private:
    const Context& Bound() const;

    const Context* _context = nullptr;
    std::string _where;
};

class ActionTask : public Task {
    ENGINE_TYPE(ActionTask, Task)
public:
    bool IsRunning() const { return _phase == Phase::Running; }
    bool IsPaused() const { return _paused; }
    // The result of the last run that ended; Running before the first.
    Status LastStatus() const { return _result; }
    // Scaled seconds since OnExecute, paused spans excluded; frozen when the
    // run ends, 0 before the first run.
    float ElapsedTime() const;

    void EndAction(bool success);
    void EndWithError(std::string_view message);

    // Engine use: the graph's calls. Tick starts or updates the action and
    // returns Running or the result of the run that ended (the action is then
    // ready to start again).
    Status Tick();
    void Interrupt();
    void Pause();
    void Resume();

protected:
    ActionTask() = default;
    virtual void OnExecute() {}
    virtual void OnUpdate() {}
    virtual void OnStop(bool /*interrupted*/) {}
    virtual void OnPause() { OnStop(true); }
    virtual void OnResume() {}

private:
    enum class Phase { Idle, Running, Ended };

    template <typename F>
    void Guard(std::string_view hook, F&& body);
    void Finish(bool success, bool interrupted);

    Phase _phase = Phase::Idle;
    Status _result = Status::Running;
    bool _paused = false;
    bool _stopping = false;
    Stopwatch _watch;
    double _endedElapsed = 0;
};

class ConditionTask : public Task {
    ENGINE_TYPE(ConditionTask, Task)
public:
    bool invert = false;

    // OnCheck(), flipped by invert; false when the check throws.
    bool Check();

protected:
    virtual bool OnCheck() = 0;
};

// Tasks that act on a component A of their owner.
template <typename A>
class ActionTaskFor : public ActionTask {
public:
    const TypeInfo* AgentType() const override { return &A::StaticType(); }

protected:
    A& agent() const { return Agent<A>(); }
};

template <typename A>
class ConditionTaskFor : public ConditionTask {
public:
    const TypeInfo* AgentType() const override { return &A::StaticType(); }

protected:
    A& agent() const { return Agent<A>(); }
};

template <typename A>
A& Task::Agent() const {
    GameObject& object = owner();
    if constexpr (std::is_same_v<A, GameObject>) {
        return object;
    } else if constexpr (std::is_same_v<A, Transform>) {
        return object.transform();
    } else {
        if (A* found = object.GetComponent<A>()) return *found;
        ThrowMissingAgent(A::StaticType());
    }
}

}  // namespace engine::bt
