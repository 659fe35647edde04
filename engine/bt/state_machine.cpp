/*
 * Runs a set of states as one node, one body at a time. Tick enters _entry when no state is
 * current, lets a transition fire, ticks the current body and, if that finishes, tries the
 * transitions that wait for a result. _current and _bodyResult carry the position between ticks; a
 * negative _current means no state is entered.
 */
#include "engine/bt/state_machine.h"

namespace engine::bt {

Transition Transition::Clone() const {
    Transition copy;
    copy.target = target;
    copy.finish = finish;
    copy.on = on;
    if (condition) copy.condition = CloneAs(*condition);
    copy.toSelf = toSelf;
    return copy;
}

StateMachine::StateMachine(std::vector<State> states, std::vector<Transition> anyState, int entry)
    : _states(std::move(states)), _anyState(std::move(anyState)), _entry(entry) {}

// The condition comes last, so Check runs only when the trigger already fits. With finishedOnly,
// Always transitions are skipped because Tick tests them before the body runs.
bool StateMachine::Holds(const Transition& transition, bool anyState, bool finishedOnly) {
    if (anyState && transition.target == _current && !transition.toSelf) return false;
    if (transition.on == TransitionOn::Always) {
        if (finishedOnly) return false;
    } else {
        if (!_bodyResult) return false;
        if (transition.on == TransitionOn::Success && *_bodyResult != Status::Success) {
            return false;
        }
        if (transition.on == TransitionOn::Failure && *_bodyResult != Status::Failure) {
            return false;
        }
    }
    return !transition.condition || transition.condition->Check();
}

// The first match in list order wins, and any-state transitions come before the state's own.
const Transition* StateMachine::Pick(bool finishedOnly) {
    for (const Transition& transition : _anyState) {
        if (Holds(transition, true, finishedOnly)) return &transition;
    }
    for (const Transition& transition : _states[_current].transitions) {
        if (Holds(transition, false, finishedOnly)) return &transition;
    }
    return nullptr;
}

void StateMachine::Enter(Context& context, int state) {
    if (_current >= 0) _states[_current].body->Reset(context);
    _current = state;
    _bodyResult.reset();
}

// Returns true, with result set, only when the machine finishes; a negative target marks such a
// transition.
bool StateMachine::Fire(Context& context, const Transition& transition, Status& result) {
    if (transition.target >= 0) {
        Enter(context, transition.target);
        return false;
    }
    result = transition.finish;
    Reset(context);
    return true;
}

Status StateMachine::Tick(Context& context) {
    if (_current < 0) Enter(context, _entry);
    Status result = Status::Running;
    if (const Transition* transition = Pick(false)) {
        if (Fire(context, *transition, result)) return result;
    }
    // Read after Fire, which may have changed _current; a state entered there ticks its body in
    // this same call.
    State& state = _states[_current];
    // The old result is kept until here so that Pick could still match it. A repeating state now
    // runs its body again; any other waits in Running until a transition fires.
    if (_bodyResult && state.repeat) _bodyResult.reset();
    if (_bodyResult) return Status::Running;
    const Status status = state.body->Tick(context);
    if (status == Status::Running) return status;
    _bodyResult = status;
    // If state 0 succeeds and its Success transition to 2 is picked, _current becomes 2 now, but
    // that body first ticks in the next call.
    if (const Transition* transition = Pick(true)) {
        if (Fire(context, *transition, result)) return result;
    }
    return Status::Running;
}

void StateMachine::Reset(Context& context) {
    if (_current >= 0) _states[_current].body->Reset(context);
    _current = -1;
    _bodyResult.reset();
}

void StateMachine::Pause(Context& context) {
    if (_current >= 0) _states[_current].body->Pause(context);
}

void StateMachine::Resume(Context& context) {
    if (_current >= 0) _states[_current].body->Resume(context);
}

// Copies the definition only; _current and _bodyResult are not passed on.
std::unique_ptr<Node> StateMachine::Clone() const {
    std::vector<State> states;
    states.reserve(_states.size());
    for (const State& state : _states) {
        State copy;
        copy.name = state.name;
        copy.body = state.body->Clone();
        copy.repeat = state.repeat;
        for (const Transition& transition : state.transitions) {
            copy.transitions.push_back(transition.Clone());
        }
        states.push_back(std::move(copy));
    }
    std::vector<Transition> anyState;
    for (const Transition& transition : _anyState) anyState.push_back(transition.Clone());
    return std::make_unique<StateMachine>(std::move(states), std::move(anyState), _entry);
}

void StateMachine::VisitTasks(const TaskVisitor& visit) {
    for (const Transition& transition : _anyState) {
        if (transition.condition) visit(*transition.condition);
    }
    for (State& state : _states) {
        state.body->VisitTasks(visit);
        for (const Transition& transition : state.transitions) {
            if (transition.condition) visit(*transition.condition);
        }
    }
}

}  // namespace engine::bt
