#pragma once
// Decorator nodes: one child each.
// - Inverter: Success and Failure of the child swap; Running stays.
// - Repeater: runs its child again after each run; a new run starts at the
//   next tick, so one run at most finishes per tick.
//     Count n       after n runs, the result of the last run;
//     UntilSuccess  until a run succeeds (Success);
//     UntilFailure  until a run fails (Failure);
//     Forever       never finishes (Running until interrupted).
// - Guard: checks its condition when it starts; false fails at once without
//   starting the child, true runs the child and gives its result. A dynamic
//   guard checks again in every later tick before ticking the child and,
//   once the condition is false, interrupts the child and fails.
// - Timeout: runs its child; when the child still runs once `seconds` of
//   scaled time have passed since the timeout started (paused time excluded),
//   the child is interrupted and the timeout fails. A child that finishes in
//   that tick gives its own result.
#include <memory>

#include "engine/bt/node.h"

namespace engine::bt {

class Decorator : public Node {
public:
    explicit Decorator(std::unique_ptr<Node> child) : _child(std::move(child)) {}

    void Reset(Context& context) override;
    void Pause(Context& context) override { _child->Pause(context); }
    void Resume(Context& context) override { _child->Resume(context); }
    void VisitTasks(const TaskVisitor& visit) override { _child->VisitTasks(visit); }

protected:
    // Called by Reset after the child is reset.
    virtual void Restart() {}

    std::unique_ptr<Node> _child;
};

class Inverter final : public Decorator {
public:
    using Decorator::Decorator;
    Status Tick(Context& context) override;
    std::unique_ptr<Node> Clone() const override;
};

enum class RepeatMode { Count, UntilSuccess, UntilFailure, Forever };

class Repeater final : public Decorator {
public:
    Repeater(RepeatMode mode, int count, std::unique_ptr<Node> child)
        : Decorator(std::move(child)), _mode(mode), _count(count) {}

    Status Tick(Context& context) override;
    std::unique_ptr<Node> Clone() const override;

private:
    void Restart() override { _runs = 0; }

    RepeatMode _mode;
    int _count;
    int _runs = 0;
};

class Guard final : public Decorator {
public:
    Guard(std::unique_ptr<ConditionTask> condition, bool dynamic, std::unique_ptr<Node> child)
        : Decorator(std::move(child)), _condition(std::move(condition)), _dynamic(dynamic) {}

    Status Tick(Context& context) override;
    std::unique_ptr<Node> Clone() const override;
    void VisitTasks(const TaskVisitor& visit) override;

private:
    void Restart() override { _active = false; }

    std::unique_ptr<ConditionTask> _condition;
    bool _dynamic;
    bool _active = false;
};

class Timeout final : public Decorator {
public:
    Timeout(double seconds, std::unique_ptr<Node> child)
        : Decorator(std::move(child)), _seconds(seconds) {}

    Status Tick(Context& context) override;
    void Pause(Context& context) override;
    void Resume(Context& context) override;
    std::unique_ptr<Node> Clone() const override;

private:
    void Restart() override { _active = false; }

    double _seconds;
    bool _active = false;
    Stopwatch _watch;
};

}  // namespace engine::bt
