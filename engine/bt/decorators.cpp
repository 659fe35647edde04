/*
 * Wraps one child to invert its result, repeat it, put a condition before it or limit its time.
 * Run counts and active flags last across ticks that return Running and are cleared when the node
 * ends.
 */
#include "engine/bt/decorators.h"

namespace engine::bt {

void Decorator::Reset(Context& context) {
    _child->Reset(context);
    Restart();
}

Status Inverter::Tick(Context& context) {
    switch (_child->Tick(context)) {
        case Status::Success:
            return Status::Failure;
        case Status::Failure:
            return Status::Success;
        case Status::Running:
            break;
    }
    return Status::Running;
}

std::unique_ptr<Node> Inverter::Clone() const {
    return std::make_unique<Inverter>(_child->Clone());
}

Status Repeater::Tick(Context& context) {
    const Status status = _child->Tick(context);
    if (status == Status::Running) return status;
    ++_runs;
    const bool done = (_mode == RepeatMode::Count && _runs >= _count) ||
                      (_mode == RepeatMode::UntilSuccess && status == Status::Success) ||
                      (_mode == RepeatMode::UntilFailure && status == Status::Failure);
    // The next run waits for the next tick, so a child that ends at once cannot loop here. With
    // Count and 3, runs one and two give Running and the third gives the child's own status.
    if (!done) return Status::Running;
    _runs = 0;
    return status;
}

std::unique_ptr<Node> Repeater::Clone() const {
    return std::make_unique<Repeater>(_mode, _count, _child->Clone());
}

Status Guard::Tick(Context& context) {
    // Without _dynamic the condition is checked only when a run starts; with it, before every tick
    // of the child.
    if (!_active || _dynamic) {
        if (!_condition->Check()) {
            // Only a child in mid-run needs interrupting.
            if (_active) _child->Reset(context);
            _active = false;
            return Status::Failure;
        }
        _active = true;
    }
    const Status status = _child->Tick(context);
    if (status != Status::Running) _active = false;
    return status;
}

std::unique_ptr<Node> Guard::Clone() const {
    return std::make_unique<Guard>(CloneAs(*_condition), _dynamic, _child->Clone());
}

void Guard::VisitTasks(const TaskVisitor& visit) {
    visit(*_condition);
    _child->VisitTasks(visit);
}

Status Timeout::Tick(Context& context) {
    if (!_active) {
        _active = true;
        _watch.Start(context.Now());
    }
    const Status status = _child->Tick(context);
    // The child's result is taken before the time is looked at, so finishing on the tick the limit
    // passes still counts.
    if (status != Status::Running) {
        _active = false;
        return status;
    }
    // The small margin absorbs rounding: 0.9999999999 seconds elapsed counts as reaching a limit
    // of 1.
    if (_watch.Elapsed(context.Now()) + 1e-9 < _seconds) return Status::Running;
    _child->Reset(context);
    _active = false;
    return Status::Failure;
}

void Timeout::Pause(Context& context) {
    // An idle timeout has no run to measure, so its watch is left alone.
    if (_active) _watch.Pause(context.Now());
    _child->Pause(context);
}

void Timeout::Resume(Context& context) {
    if (_active) _watch.Resume(context.Now());
    _child->Resume(context);
}

std::unique_ptr<Node> Timeout::Clone() const {
    return std::make_unique<Timeout>(_seconds, _child->Clone());
}

}  // namespace engine::bt
