/*
 * Runs a node's children one at a time or side by side, over as many ticks as they need.
 * Sequential remembers the current child and Parallel a result per child; this progress lasts
 * while Tick returns Running. It is cleared when the node ends or is reset, so the next Tick
 * starts a fresh run.
 */
#include "engine/bt/composites.h"

namespace engine::bt {

void Composite::Reset(Context& context) {
    for (auto& child : _children) child->Reset(context);
    Restart();
}

void Composite::Pause(Context& context) {
    for (auto& child : _children) child->Pause(context);
}

void Composite::Resume(Context& context) {
    for (auto& child : _children) child->Resume(context);
}

void Composite::VisitTasks(const TaskVisitor& visit) {
    for (auto& child : _children) child->VisitTasks(visit);
}

std::vector<std::unique_ptr<Node>> Composite::CloneChildren() const {
    std::vector<std::unique_ptr<Node>> copies;
    copies.reserve(_children.size());
    for (const auto& child : _children) copies.push_back(child->Clone());
    return copies;
}

Status Sequential::Tick(Context& context) {
    while (_index < _children.size()) {
        const Status status = _children[_index]->Tick(context);
        if (status == Status::Running) return status;
        // With _stopOn Failure, a failing child ends the run and later children are not ticked,
        // while a success moves on within the same tick.
        if (status == _stopOn) {
            _index = 0;
            return status;
        }
        ++_index;
    }
    _index = 0;
    // No child returned _stopOn, so the result is its opposite, also when there are no children.
    return _stopOn == Status::Failure ? Status::Success : Status::Failure;
}

// The copy takes the settings but no progress: it starts at the first child.
std::unique_ptr<Node> Sequential::Clone() const {
    return std::make_unique<Sequential>(_stopOn, CloneChildren());
}

Status Parallel::Tick(Context& context) {
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_results[i]) continue;
        const Status status = _children[i]->Tick(context);
        if (status == Status::Running) continue;
        _results[i] = status;
        if (_policy == ParallelPolicy::FirstFailure && status == Status::Failure) {
            return End(context, Status::Failure);
        }
        if (_policy == ParallelPolicy::FirstSuccess && status == Status::Success) {
            return End(context, Status::Success);
        }
    }
    bool allSucceeded = true;
    for (const auto& result : _results) {
        if (!result) return Status::Running;
        allSucceeded = allSucceeded && *result == Status::Success;
    }
    switch (_policy) {
        case ParallelPolicy::FirstFailure:
            return End(context, Status::Success);
        case ParallelPolicy::FirstSuccess:
            return End(context, Status::Failure);
        case ParallelPolicy::All:
            break;
    }
    return End(context, StatusOf(allSucceeded));
}

Status Parallel::End(Context& context, Status result) {
    // An empty slot marks a child without a result, which may be halfway through its work. This
    // must run before Restart empties the other slots.
    for (size_t i = 0; i < _children.size(); ++i) {
        if (!_results[i]) _children[i]->Reset(context);
    }
    Restart();
    return result;
}

// Slots are emptied, not removed, since Tick needs one for each child.
void Parallel::Restart() {
    for (auto& result : _results) result.reset();
}

std::unique_ptr<Node> Parallel::Clone() const {
    return std::make_unique<Parallel>(_policy, CloneChildren());
}

}  // namespace engine::bt
