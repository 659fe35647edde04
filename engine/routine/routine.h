#pragma once
// Timed routines: C++20 coroutines run by the world, started on a behaviour.
//
//     Routine Blink(Light& light) {
//         for (;;) {
//             light.Toggle();
//             co_await WaitSeconds{0.5f};
//         }
//     }
//     StartRoutine(*this, Blink(light));
//
// A routine runs at once up to its first wait. Waits:
//   WaitFrame         resumes in the next frame's timer phase
//   WaitEndOfFrame    resumes at the end of the current frame
//   WaitPhysicsStep   resumes after the next physics step
//   WaitSeconds       scaled seconds; resumes in the first later frame whose
//                     time has reached the end (never in the same frame)
//   WaitRealSeconds   the same on real time (runs on at time scale 0)
//   WaitUntil/While   checks the predicate from the next frame on
//   WaitFor           an AsyncOperation, until it is done
//   co_await Child()  runs another routine inside this one and resumes when it
//                     ends (its exception comes through)
// A routine ends when it returns, when it is stopped, or when its behaviour's
// object is deactivated or destroyed. A routine that throws is logged with its
// object's name. Pass arguments by value or as Refs: a coroutine outlives the
// statement that started it. Lambdas with captures must not be coroutines.
// Awaitables with members declare a constructor: g++ 12 destroys an aggregate
// temporary of a co_await expression twice.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/async_operation.h"

namespace engine {

class Behaviour;

namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{_handle}; }

    Handle Release() { return std::exchange(_handle, nullptr); }

private:
    Handle _handle;
};

namespace detail {
enum class WaitKind {
    None,
    Frame,
    EndOfFrame,
    PhysicsStep,
    ScaledTime,
    RealTime,
    Predicate,
    Async
};
// Records what the running routine waits for.
void SetWait(Routine::Handle handle, WaitKind kind, double seconds = 0,
             std::function<bool()> predicate = nullptr, bool resumeWhenTrue = true,
             std::shared_ptr<AsyncOperation> operation = nullptr);

template <WaitKind Kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const { SetWait(handle, Kind); }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitFrame : detail::SimpleWait<detail::WaitKind::Frame> {};
struct WaitEndOfFrame : detail::SimpleWait<detail::WaitKind::EndOfFrame> {};
struct WaitPhysicsStep : detail::SimpleWait<detail::WaitKind::PhysicsStep> {};

struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, detail::WaitKind::ScaledTime, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    explicit WaitRealSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, detail::WaitKind::RealTime, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, detail::WaitKind::Predicate, 0, predicate, true);
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, detail::WaitKind::Predicate, 0, predicate, false);
    }
    void await_resume() const noexcept {}
};

struct WaitFor {
    explicit WaitFor(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, detail::WaitKind::Async, 0, nullptr, true, operation);
    }
    void await_resume() const noexcept {}
};

// A running routine, or none.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : _state(std::move(state)) {}
    bool IsRunning() const;
    void Stop();

private:
    std::weak_ptr<detail::RoutineState> _state;
};

// Starts `routine` on `owner`; refused (logged, none returned) while the
// owner's object is inactive.
RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
void StopRoutine(RoutineHandle& handle);
void StopAllRoutines(Behaviour& owner);

}  // namespace engine
