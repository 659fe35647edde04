#pragma once
// StateMachine: named states, each running a body (a behaviour tree, a list
// of actions run together, or another graph), and the transitions between
// them. A graph's root, or a node inside a tree when a graph is used as a
// sub-graph.
//
// One tick:
//  1. The first tick of a run enters the entry state.
//  2. Transitions are checked: the any-state transitions, then the current
//     state's, each list in file order; the first that holds fires. A
//     transition holds when its "on" result matches the body's finished
//     result (if it has one) and its condition holds (if it has one; the
//     condition is not evaluated when the "on" part fails). An any-state
//     transition to the current state is skipped unless it is marked toSelf.
//  3. The current state's body ticks. A body that has finished starts again
//     in this tick when the state repeats; otherwise it stays finished and
//     nothing runs until a transition fires.
//  4. When the body finished in this tick, the transitions with an "on"
//     result are checked again at once (step 2's order); one may fire.
// Firing interrupts the current body (its running actions get
// OnStop(true)) and enters the target state; a state entered in step 2 has
// its body ticked in the same tick, one entered in step 4 from the next
// tick on. A transition may instead finish the machine with Success or
// Failure; the machine is then ready to run again from its entry state.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bt/node.h"

namespace engine::bt {

enum class TransitionOn { Always, Success, Failure, Finished };

struct Transition {
    int target = -1;                         // state index; -1: finish the machine
    Status finish = Status::Success;         // target -1: the machine's result
    TransitionOn on = TransitionOn::Always;  // Always: no "on" part
    std::unique_ptr<ConditionTask> condition;
    bool toSelf = false;  // any-state transitions only

    Transition Clone() const;
};

struct State {
    std::string name;
    std::unique_ptr<Node> body;
    bool repeat = true;
    std::vector<Transition> transitions;
};

class StateMachine final : public Node {
public:
    StateMachine(std::vector<State> states, std::vector<Transition> anyState, int entry);

    Status Tick(Context& context) override;
    void Reset(Context& context) override;
    void Pause(Context& context) override;
    void Resume(Context& context) override;
    std::unique_ptr<Node> Clone() const override;
    void VisitTasks(const TaskVisitor& visit) override;

    const std::vector<State>& States() const { return _states; }
    // The state that runs, or nullptr between runs.
    const State* Current() const { return _current < 0 ? nullptr : &_states[_current]; }

private:
    const Transition* Pick(bool finishedOnly);
    bool Holds(const Transition& transition, bool anyState, bool finishedOnly);
    // Fires: true when the machine finished (its result in `result`).
    bool Fire(Context& context, const Transition& transition, Status& result);
    void Enter(Context& context, int state);

    std::vector<State> _states;
    std::vector<Transition> _anyState;
    int _entry;
    int _current = -1;
    std::optional<Status> _bodyResult;
};

}  // namespace engine::bt
