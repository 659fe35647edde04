#pragma once
// Node: one node of a behaviour tree (or a state machine used as one), as a
// graph instance runs it.
//
// Tick runs the node for one frame and returns Running or its result. A node
// that returns a result is finished and ready to run again from the start at
// its next tick, and so is everything below it. Reset interrupts a running
// node: running actions below it get OnStop(true) and the node starts afresh
// at its next tick. Pause and Resume reach the running actions below.
//
// Leaves: an ActionNode ticks its action task; a ConditionNode succeeds when
// its condition holds and fails otherwise, in the same tick.
#include <functional>
#include <memory>
#include <vector>

#include "engine/bt/context.h"
#include "engine/bt/status.h"
#include "engine/bt/task.h"

namespace engine::bt {

using TaskVisitor = std::function<void(Task&)>;

class Node {
public:
    virtual ~Node() = default;

    virtual Status Tick(Context& context) = 0;
    virtual void Reset(Context& context) = 0;
    virtual void Pause(Context& /*context*/) {}
    virtual void Resume(Context& /*context*/) {}
    // A deep copy with fresh run state (tasks copied by their fields).
    virtual std::unique_ptr<Node> Clone() const = 0;
    // Every task below, in file order.
    virtual void VisitTasks(const TaskVisitor& visit) = 0;
};

class ActionNode final : public Node {
public:
    explicit ActionNode(std::unique_ptr<ActionTask> task) : _task(std::move(task)) {}

    ActionTask& Action() const { return *_task; }

    Status Tick(Context&) override { return _task->Tick(); }
    void Reset(Context&) override { _task->Interrupt(); }
    void Pause(Context&) override { _task->Pause(); }
    void Resume(Context&) override { _task->Resume(); }
    std::unique_ptr<Node> Clone() const override;
    void VisitTasks(const TaskVisitor& visit) override { visit(*_task); }

private:
    std::unique_ptr<ActionTask> _task;
};

class ConditionNode final : public Node {
public:
    explicit ConditionNode(std::unique_ptr<ConditionTask> task) : _task(std::move(task)) {}

    Status Tick(Context&) override { return StatusOf(_task->Check()); }
    void Reset(Context&) override {}
    std::unique_ptr<Node> Clone() const override;
    void VisitTasks(const TaskVisitor& visit) override { visit(*_task); }

private:
    std::unique_ptr<ConditionTask> _task;
};

// A copy of `task` with its own type kept (ActionTask, ConditionTask).
template <typename T>
std::unique_ptr<T> CloneAs(const T& task) {
    std::unique_ptr<bt::Task> copy = task.Clone();
    return std::unique_ptr<T>(static_cast<T*>(copy.release()));
}

}  // namespace engine::bt
