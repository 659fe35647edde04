#pragma once
// Composite nodes. Children tick in file order; several may finish in one
// tick.
// - Sequence: runs its children one after another; fails as soon as one
//   fails, succeeds when all have succeeded.
// - Selector: runs its children one after another; succeeds as soon as one
//   succeeds, fails when all have failed.
// - Parallel: ticks every unfinished child each tick (a finished child is
//   not run again until the parallel ends). Policies:
//     FirstFailure  fails as soon as a child fails (interrupting the others),
//                   succeeds when all have succeeded;
//     FirstSuccess  succeeds as soon as a child succeeds (interrupting the
//                   others), fails when all have failed;
//     All           waits for every child; succeeds when all succeeded,
//                   fails otherwise.
#include <memory>
#include <optional>
#include <vector>

#include "engine/bt/node.h"

namespace engine::bt {

enum class ParallelPolicy { FirstFailure, FirstSuccess, All };

class Composite : public Node {
public:
    explicit Composite(std::vector<std::unique_ptr<Node>> children)
        : _children(std::move(children)) {}

    void Reset(Context& context) override;
    void Pause(Context& context) override;
    void Resume(Context& context) override;
    void VisitTasks(const TaskVisitor& visit) override;

protected:
    std::vector<std::unique_ptr<Node>> CloneChildren() const;
    // Called by Reset after the children are reset.
    virtual void Restart() = 0;

    std::vector<std::unique_ptr<Node>> _children;
};

// Sequence (stopOn Failure) and Selector (stopOn Success).
class Sequential final : public Composite {
public:
    Sequential(Status stopOn, std::vector<std::unique_ptr<Node>> children)
        : Composite(std::move(children)), _stopOn(stopOn) {}

    Status Tick(Context& context) override;
    std::unique_ptr<Node> Clone() const override;

private:
    void Restart() override { _index = 0; }

    Status _stopOn;
    size_t _index = 0;
};

class Parallel final : public Composite {
public:
    Parallel(ParallelPolicy policy, std::vector<std::unique_ptr<Node>> children)
        : Composite(std::move(children)), _policy(policy), _results(_children.size()) {}

    Status Tick(Context& context) override;
    std::unique_ptr<Node> Clone() const override;

private:
    void Restart() override;
    // Interrupts the children still running and makes the parallel ready.
    Status End(Context& context, Status result);

    ParallelPolicy _policy;
    std::vector<std::optional<Status>> _results;
};

}  // namespace engine::bt
