/*
 * Runs coroutines on behalf of behaviours. Start takes over a routine's frame and resumes it; at a
 * wait, SetWait records in the shared RoutineState which frame to continue and on what condition.
 * The runner's physics, timer and end-of-frame hooks test that record and resume what is due.
 * Nested routines share the state of the one that was started, and only the current handle moves
 * between them. The runner owns the states, while a RoutineHandle merely observes one.
 */
#include "engine/routine/routine.h"

#include <algorithm>

#include "engine/core/hook_dispatch.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routine/routine_runner.h"

namespace engine {

namespace detail {
// One per started routine, shared with the children it awaits.
struct RoutineState {
    RoutineRunner* runner = nullptr;
    Ref<Behaviour> owner;
    // Owned frame. Destroying it also destroys an awaited child, whose Routine temporary lives
    // inside the parent's frame.
    Routine::Handle root;
    // Innermost frame, the one Resume continues; differs from root while a child runs.
    Routine::Handle current;
    WaitKind wait = WaitKind::None;
    // End time on the clock that the wait kind names, scaled or real.
    double until = 0;
    int64_t frame = 0;
    uint64_t physicsStep = 0;
    std::function<bool()> predicate;
    // True for WaitUntil, false for WaitWhile.
    bool resumeWhenTrue = true;
    std::shared_ptr<AsyncOperation> operation;
    bool done = false;
    bool stopped = false;
    // Set while the coroutine is executing, when its frame must not be destroyed.
    bool running = false;
};
}  // namespace detail

// Routine ------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

// Returning the parent's handle continues it directly, without a nested resume() call. A root has
// no continuation: it marks the state done and hands control back to Resume. The finished frame
// stays suspended, so its stored exception can still be read.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) {
        if (promise.state) {
            promise.state->current = Handle::from_address(promise.continuation.address());
        }
        return promise.continuation;
    }
    if (promise.state) promise.state->done = true;
    return std::noop_coroutine();
}

// The child has not run yet, since a routine starts suspended. Its state and continuation must be
// set before its handle is returned, as that starts it.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    detail::RoutineState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().continuation = parent;
    if (state) {
        state->current = child;
        state->wait = detail::WaitKind::None;
    }
    return child;
}

void Routine::ChildAwaiter::await_resume() {
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

namespace detail {
void SetWait(Routine::Handle handle, WaitKind kind, double seconds, std::function<bool()> predicate,
             bool resumeWhenTrue, std::shared_ptr<AsyncOperation> operation) {
    RoutineState* state = handle.promise().state;
    // Only routines begun through the runner, and their children, carry a state.
    if (!state) return;
    const Clock& clock = state->runner->world().clock();
    state->current = handle;
    state->wait = kind;
    state->frame = clock.FrameCount();
    state->physicsStep = state->runner->PhysicsStepCount();
    // At time 10.0, a wait of 0.5 sets until to 10.5: a frame at 10.4 leaves it waiting, one at
    // 10.6 resumes it.
    if (kind == WaitKind::ScaledTime) state->until = clock.Time() + seconds;
    if (kind == WaitKind::RealTime) state->until = clock.UnscaledTime() + seconds;
    state->predicate = std::move(predicate);
    state->resumeWhenTrue = resumeWhenTrue;
    state->operation = std::move(operation);
}
}  // namespace detail

// Handles and shorthands ---------------------------------------------------

bool RoutineHandle::IsRunning() const {
    auto state = _state.lock();
    return state && !state->done && !state->stopped;
}

void RoutineHandle::Stop() {
    if (auto state = _state.lock()) {
        if (!state->done) state->runner->Stop(*state);
    }
}

RoutineHandle StartRoutine(Behaviour& owner, Routine routine) {
    return owner.world().System<RoutineRunner>().Start(owner, std::move(routine));
}

void StopRoutine(RoutineHandle& handle) {
    handle.Stop();
}

void StopAllRoutines(Behaviour& owner) {
    // FindSystem may yield null; a world without a runner has no routines to stop.
    if (auto* runner = owner.world().FindSystem<RoutineRunner>()) runner->StopAll(owner);
}

// Runner -------------------------------------------------------------------

RoutineRunner::RoutineRunner(World& world) : WorldSystem(world) {}

RoutineRunner::~RoutineRunner() {
    for (auto& state : _routines) {
        if (!state->done && state->root) {
            state->root.destroy();
            state->root = nullptr;
            state->done = true;
        }
    }
}

// Release makes this function the frame's owner, so the refusal below has to destroy it.
RoutineHandle RoutineRunner::Start(Behaviour& owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    if (!owner.gameObject().ActiveInHierarchy()) {
        Log::Warning("Routine not started: '{}' is inactive", owner.Name());
        root.destroy();
        return {};
    }
    auto state = std::make_shared<detail::RoutineState>();
    state->runner = this;
    state->owner = Ref<Behaviour>(&owner);
    state->root = root;
    state->current = root;
    root.promise().state = state.get();
    // Listed before the first resume, so a StopAll called from the routine's opening stretch finds
    // it.
    _routines.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void RoutineRunner::Resume(detail::RoutineState& state) {
    Behaviour* owner = state.owner.Get();
    if (!owner) {
        Finish(state);
        return;
    }
    state.running = true;
    // Cleared before resuming, so that a wait recorded during resume() is the one that stands
    // afterwards.
    state.wait = detail::WaitKind::None;
    state.current.resume();
    state.running = false;
    if (state.done) {
        // The exception lives in the root's promise and must be fetched before Finish destroys the
        // frame.
        if (auto error = state.root.promise().exception) {
            HookDispatch::Guard(*owner, "Routine", [&] { std::rethrow_exception(error); });
        }
        // A stop requested while the coroutine was executing is carried out below, once it has
        // suspended.
        Finish(state);
    } else if (state.stopped) {
        Finish(state);
    }
}

// The flags are set before the frame is destroyed, because destructors of its locals run then and
// may query or stop this same routine. Clearing root prevents a second destroy.
void RoutineRunner::Finish(detail::RoutineState& state) {
    state.done = true;
    state.stopped = true;
    if (state.root && !state.running) {
        state.root.destroy();
        state.root = nullptr;
    }
}

// A routine that stops itself is only flagged here; Resume finishes it at its next suspension.
void RoutineRunner::Stop(detail::RoutineState& state) {
    state.stopped = true;
    if (!state.running) Finish(state);
}

void RoutineRunner::StopAll(const Object& owner) {
    // Iterates over a copy, since destroying a frame can run code that changes the list.
    for (const auto& state : std::vector(_routines)) {
        if (!state->done && state->owner.Raw() == &owner) Stop(*state);
    }
}

int RoutineRunner::RunningCount() const {
    return static_cast<int>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& s) { return !s->done; }));
}

template <typename Ready>
void RoutineRunner::ResumeWhere(Ready ready) {
    // Routines started or re-suspended during this pass wait for the next one.
    const auto snapshot = _routines;
    for (const auto& state : snapshot) {
        // An earlier routine in this pass may have stopped this one, or a nested call may still be
        // executing it.
        if (state->done || state->stopped || state->running) continue;
        bool due = false;
        Behaviour* owner = state->owner.Get();
        if (!owner) {
            Finish(*state);
            continue;
        }
        // Cleared only after the condition returns, so a throw leaves it true.
        bool failed = true;
        HookDispatch::Guard(*owner, "Routine wait", [&] {
            due = ready(*state);
            failed = false;
        });
        if (failed) {
            Stop(*state);  // a wait whose condition throws ends its routine
        } else if (due) {
            Resume(*state);
        }
    }
    // Finished states stay listed until a pass ends, which is why other loops skip those marked
    // done.
    std::erase_if(_routines, [](const auto& s) { return s->done; });
}

void RoutineRunner::OnAfterPhysicsStep() {
    // Counted before the test: a wait recorded at count 7 is due at 8, and if the routine waits
    // again in this pass it records 8 and needs 9.
    const uint64_t step = ++_physicsSteps;
    ResumeWhere([step](const detail::RoutineState& s) {
        return s.wait == detail::WaitKind::PhysicsStep && s.physicsStep < step;
    });
}

void RoutineRunner::OnFrameTimers() {
    const Clock& clock = world().clock();
    const int64_t frame = clock.FrameCount();
    ResumeWhere([&clock, frame](const detail::RoutineState& s) {
        // A wait recorded in frame 20 is first tested in frame 21, so even a zero-second wait
        // costs a frame.
        if (s.frame >= frame) return false;
        switch (s.wait) {
            case detail::WaitKind::Frame:
                return true;
            case detail::WaitKind::ScaledTime:
                return clock.Time() >= s.until;
            case detail::WaitKind::RealTime:
                return clock.UnscaledTime() >= s.until;
            case detail::WaitKind::Predicate:
                return s.predicate() == s.resumeWhenTrue;
            case detail::WaitKind::Async:
                // A null operation counts as finished.
                return !s.operation || s.operation->IsDone();
            default:
                return false;
        }
    });
}

// Needs no frame comparison: a wait set earlier in the frame is due now, and one set during this
// pass is not revisited until the next.
void RoutineRunner::OnEndOfFrame() {
    ResumeWhere(
        [](const detail::RoutineState& s) { return s.wait == detail::WaitKind::EndOfFrame; });
}

void RoutineRunner::OnBehaviourDeactivated(Behaviour& behaviour) {
    StopAll(behaviour);
}

void RoutineRunner::OnObjectDestroyed(Object& object) {
    StopAll(object);
}

}  // namespace engine
