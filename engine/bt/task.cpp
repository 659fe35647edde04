/*
 * Runs the life cycle of action tasks and the evaluation of condition tasks, on top of what both
 * share: the bound context, copying by reflected fields and error reports. An action goes from
 * Idle to Running to Ended; only Tick and Interrupt bring it back to Idle, so a result set between
 * ticks waits there for the graph. Hooks run inside Guard, which turns an exception into a log
 * line. Bind has to come before the first Tick, because the clock is read through the context.
 */
#include "engine/bt/task.h"

#include <exception>

#include "engine/log/log.h"

namespace engine::bt {

Task::~Task() = default;

std::string Task::Summary() const {
    return GetType().Name();
}

std::string Task::SafeSummary() const {
    // Report calls this while an exception is being handled, so a Summary that throws a standard
    // exception must not replace the error being logged.
    try {
        return Summary();
    } catch (const std::exception&) {
        return GetType().Name();
    }
}

// A fresh Clone has no context yet; going through here gives it a TaskError instead of a null
// dereference.
const Context& Task::Bound() const {
    if (!_context) throw TaskError(GetType().Name() + " is not part of a running graph");
    return *_context;
}

GameObject& Task::owner() const {
    GameObject* object = Bound().owner.Get();
    if (!object) throw TaskError("the graph's owner is gone");
    return *object;
}

Blackboard& Task::blackboard() const {
    Blackboard* board = Bound().blackboard;
    if (!board) throw TaskError("the graph has no blackboard");
    return *board;
}

std::string Task::GraphText() const {
    // Does not throw when unbound, unlike the accessors, so that Report works on such a task too.
    return _context ? _context->GraphText() : std::string("no graph");
}

double Task::Now() const {
    return Bound().Now();
}

float Task::DeltaTime() const {
    return Bound().DeltaTime();
}

void Task::ThrowMissingAgent(const TypeInfo& agent) const {
    throw TaskError("'" + owner().Name() + "' has no " + agent.Name());
}

std::unique_ptr<Task> Task::Clone() const {
    const TypeInfo& type = GetType();
    std::unique_ptr<Object> made = type.Create();
    auto* copy = dynamic_cast<Task*>(made.get());
    // Tested before release(), so on failure `made` still owns the object and frees it.
    if (!copy) throw TaskError(type.Name() + " cannot be created");
    made.release();
    std::unique_ptr<Task> owned(copy);
    for (const FieldDescriptor& field : type.Fields()) {
        if (field.IsProperty() || field.IsReadOnly()) continue;
        field.Set(OwnerAddress(static_cast<Object&>(*copy)),
                  field.Get(OwnerAddress(static_cast<const Object&>(*this))));
    }
    // Name and place are not copied by the field loop. The context is left out, so the copy stays
    // unbound until Bind.
    owned->SetName(Name());
    owned->_where = _where;
    return owned;
}

void Task::Bind(const Context& context) {
    // Only the address is kept: the context has to outlive the task.
    _context = &context;
    const Value board(Ref<Object>(context.blackboard));
    void* self = OwnerAddress(static_cast<Object&>(*this));
    for (const FieldDescriptor& field : GetType().Fields()) {
        if (field.IsProperty() || !ParameterValueType(field.Type())) continue;
        // `parameter` is a local value, so the new blackboard slot takes effect only with the Set
        // below; the parameter's other slots go back as they were read.
        Value parameter = field.Get(self);
        parameter.MutableRecord().fields[detail::kParamBlackboard] = board;
        field.Set(self, parameter);
    }
}

void Task::Report(std::string_view message) const {
    Log::Error("{}: {}: task '{}': {}", GraphText(), _where, SafeSummary(), message);
}

// ActionTask ------------------------------------------------------------------

template <typename F>
void ActionTask::Guard(std::string_view hook, F&& body) {
    try {
        body();
    } catch (const std::exception& error) {
        Report(std::string(hook) + " threw: " + error.what());
        // An action that already ended keeps its result: EndAction(true) followed by a throw is
        // logged and still succeeds. While Finish runs OnStop the phase is Ended, so a throwing
        // OnStop does not lead to a second Finish.
        if (_phase == Phase::Running && !_stopping) Finish(false, false);
    } catch (...) {
        Report(std::string(hook) + " threw an unknown exception");
        if (_phase == Phase::Running && !_stopping) Finish(false, false);
    }
}

float ActionTask::ElapsedTime() const {
    switch (_phase) {
        case Phase::Running:
            return static_cast<float>(_watch.Elapsed(Now()));
        case Phase::Ended:
            return static_cast<float>(_endedElapsed);
        case Phase::Idle:
            break;
    }
    // Idle: _result is Running only until the first run has ended; after that the time of the last
    // run is shown.
    return _result == Status::Running ? 0.0f : static_cast<float>(_endedElapsed);
}

void ActionTask::Finish(bool success, bool interrupted) {
    // Time, phase and result are settled before OnStop, so the hook sees an ended action with a
    // frozen elapsed time, and EndAction inside it is ignored.
    _endedElapsed = _watch.Elapsed(Now());
    _phase = Phase::Ended;
    _result = StatusOf(success);
    _paused = false;
    _stopping = true;
    Guard("OnStop", [&] { OnStop(interrupted); });
    _stopping = false;
}

void ActionTask::EndAction(bool success) {
    // The first result of a run stands: after EndAction(true), a late EndAction(false) changes
    // nothing.
    if (_phase != Phase::Running || _stopping) return;
    Finish(success, false);
}

void ActionTask::EndWithError(std::string_view message) {
    // Tested before Report, so a call outside a run logs nothing.
    if (_phase != Phase::Running || _stopping) return;
    Report(message);
    Finish(false, false);
}

Status ActionTask::Tick() {
    if (_phase == Phase::Idle) {
        // Set before the hook, or EndAction inside OnExecute would be ignored.
        _phase = Phase::Running;
        _paused = false;
        _watch.Start(Now());
        Guard("OnExecute", [&] { OnExecute(); });
    } else if (_phase == Phase::Running && !_paused) {
        Guard("OnUpdate", [&] { OnUpdate(); });
    }
    // An action ended by a hook above returns its result in this tick. One ended between ticks ran
    // neither branch and only hands over its result here.
    if (_phase != Phase::Ended) return Status::Running;
    _phase = Phase::Idle;
    return _result;
}

void ActionTask::Interrupt() {
    // An Ended action has had its OnStop, so it goes back to Idle without another one and its
    // uncollected result is dropped.
    if (_phase == Phase::Running) Finish(false, true);
    _phase = Phase::Idle;
}

void ActionTask::Pause() {
    if (_phase != Phase::Running || _paused) return;
    _paused = true;
    _watch.Pause(Now());
    // The phase stays Running. The default OnPause calls OnStop directly, not through Finish, so
    // OnStop comes again when the run really ends.
    Guard("OnPause", [&] { OnPause(); });
}

void ActionTask::Resume() {
    if (_phase != Phase::Running || !_paused) return;
    _paused = false;
    // Moves the start forward by the paused span: started at 10, paused at 13 and resumed at 18,
    // the watch reads 5 at time 20.
    _watch.Resume(Now());
    Guard("OnResume", [&] { OnResume(); });
}

// ConditionTask ---------------------------------------------------------------

bool ConditionTask::Check() {
    try {
        // The comparison acts as an exclusive or. A throw skips it, so the false returned at the
        // end is never flipped.
        return OnCheck() != invert;
    } catch (const std::exception& error) {
        Report(std::string("OnCheck threw: ") + error.what());
    } catch (...) {
        Report("OnCheck threw an unknown exception");
    }
    return false;
}

}  // namespace engine::bt

ENGINE_DEFINE_TYPE(engine::bt::Task, "BTTask") {}
ENGINE_DEFINE_TYPE(engine::bt::ActionTask, "ActionTask") {}
ENGINE_DEFINE_TYPE(engine::bt::ConditionTask, "ConditionTask") {
    type.Field("invert", &engine::bt::ConditionTask::invert);
}
