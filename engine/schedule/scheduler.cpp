/*
 * Keeps delayed calls in one list and runs the due ones in the timer phase. The scheduling methods
 * end in Add, which stores a shared state and returns a handle with only a weak reference to it.
 * Killing, cancelling and an owner's destruction merely mark that state; OnFrameTimers skips
 * marked calls and is the one place that erases them, after its loop.
 */
#include "engine/schedule/scheduler.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

namespace detail {
struct CallState {
    std::function<void()> call;
    TimeBase base = TimeBase::Scaled;
    double due = 0;
    double interval = -1;  // < 0: runs once
    uint64_t sequence = 0;
    bool hasOwner = false;
    Ref<Object> owner;
    std::string name;
    bool survives = false;
    bool killed = false;

    // An ownerless call has an empty reference too, so hasOwner tells it from a call whose owner
    // has died.
    bool Live() const { return !killed && (!hasOwner || !owner.IsNone()); }
};
}  // namespace detail

bool CallHandle::IsActive() const {
    // Once the state is erased the lock fails, so an old handle simply reads as inactive.
    auto state = _state.lock();
    return state && state->Live();
}

void CallHandle::Kill() {
    if (auto state = _state.lock()) state->killed = true;
}

Scheduler::Scheduler(World& world) : WorldSystem(world) {}
Scheduler::~Scheduler() = default;

double Scheduler::Now(TimeBase base) const {
    const Clock& clock = world().clock();
    return base == TimeBase::Scaled ? clock.Time() : clock.UnscaledTime();
}

CallHandle Scheduler::Add(double delay, double interval, std::function<void()> call,
                          CallOptions options, std::string name) {
    auto state = std::make_shared<detail::CallState>();
    state->call = std::move(call);
    state->base = options.time;
    // The due time is on the call's own clock. A negative delay counts as 0, which makes the call
    // due in the next timer pass.
    state->due = Now(options.time) + std::max(0.0, delay);
    state->interval = interval;
    state->sequence = ++_nextSequence;
    if (options.owner) {
        state->hasOwner = true;
        state->owner = Ref<Object>(const_cast<Object*>(options.owner));
    }
    state->name = std::move(name);
    state->survives = options.survivesKillAll;
    _calls.push_back(state);
    return CallHandle(state);
}

CallHandle Scheduler::After(double delay, std::function<void()> call, CallOptions options) {
    return Add(delay, -1, std::move(call), options, {});
}

CallHandle Scheduler::Every(double interval, std::function<void()> call, CallOptions options) {
    return Every(interval, interval, std::move(call), options);
}

CallHandle Scheduler::Every(double firstDelay, double interval, std::function<void()> call,
                            CallOptions options) {
    // Clamped because a negative interval would mark the call as running once; 0 repeats it frame
    // by frame while its clock moves.
    return Add(firstDelay, std::max(0.0, interval), std::move(call), options, {});
}

CallHandle Scheduler::Invoke(const Object& owner, std::string name, double delay,
                             std::function<void()> call, TimeBase time) {
    CallOptions options;
    options.time = time;
    options.owner = &owner;
    return Add(delay, -1, std::move(call), options, std::move(name));
}

bool Scheduler::IsInvoking(const Object& owner, std::string_view name) const {
    return std::any_of(_calls.begin(), _calls.end(), [&](const auto& c) {
        return c->Live() && c->owner.Raw() == &owner && c->name == name;
    });
}

// Looks only at named calls, while CancelAll also takes the owner's unnamed ones.
bool Scheduler::IsInvoking(const Object& owner) const {
    return std::any_of(_calls.begin(), _calls.end(), [&](const auto& c) {
        return c->Live() && c->owner.Raw() == &owner && !c->name.empty();
    });
}

int Scheduler::CancelInvoke(const Object& owner, std::string_view name) {
    int cancelled = 0;
    for (auto& c : _calls) {
        if (c->Live() && c->owner.Raw() == &owner && c->name == name) {
            c->killed = true;
            ++cancelled;
        }
    }
    return cancelled;
}

int Scheduler::CancelAll(const Object& owner) {
    int cancelled = 0;
    for (auto& c : _calls) {
        if (c->Live() && c->owner.Raw() == &owner) {
            c->killed = true;
            ++cancelled;
        }
    }
    return cancelled;
}

int Scheduler::KillAll() {
    int killed = 0;
    for (auto& c : _calls) {
        if (c->Live() && !c->survives) {
            c->killed = true;
            ++killed;
        }
    }
    return killed;
}

int Scheduler::PendingCount() const {
    return static_cast<int>(
        std::count_if(_calls.begin(), _calls.end(), [](const auto& c) { return c->Live(); }));
}

void Scheduler::OnFrameTimers() {
    // Reached again from inside a delayed call, this returns at once; a nested pass would run
    // calls the outer one still has queued.
    if (_running) return;
    _running = true;
    // Holds shared pointers of its own, so a running call can add to _calls without upsetting the
    // loop below.
    std::vector<std::shared_ptr<detail::CallState>> due;
    for (const auto& c : _calls) {
        // Calls scheduled in this very pass are not in the list yet.
        if (c->Live() && Now(c->base) >= c->due) due.push_back(c);
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        // Due times on different clocks cannot be compared, so the clock decides first.
        if (a->base != b->base) return a->base == TimeBase::Scaled;
        if (a->due != b->due) return a->due < b->due;
        return a->sequence < b->sequence;
    });
    for (const auto& c : due) {
        // An earlier call in this pass may have killed this one or destroyed its owner.
        if (!c->Live()) continue;
        // The next due time is settled before the call runs. With interval 1 and due time 5, a run
        // at 5.3 sets the next to 6; a run at 8.2 sets it just past 8.2, so missed runs are
        // dropped. The tiny addition keeps an interval of 0 from being due again at the same clock
        // reading.
        if (c->interval < 0) {
            // Marked before it runs, so inside its own call IsInvoking no longer counts it and the
            // same name can be scheduled afresh.
            c->killed = true;
        } else {
            // Periodic calls run at most once per frame and keep their rhythm.
            c->due = std::max(c->due + c->interval, Now(c->base) + 1e-9);
        }
        try {
            c->call();
        } catch (const std::exception& error) {
            Log::Error("Delayed call{} failed: {}", c->name.empty() ? "" : " '" + c->name + "'",
                       error.what());
        } catch (...) {
            Log::Error("Delayed call failed: unknown exception");
        }
    }
    std::erase_if(_calls, [](const auto& c) { return !c->Live(); });
    _running = false;
}

void Scheduler::OnObjectDestroyed(Object& object) {
    for (auto& c : _calls) {
        // The mark is permanent, so a later object at the same address is not taken for the owner.
        if (c->hasOwner && c->owner.Raw() == &object) c->killed = true;
    }
}

Scheduler* Schedule::Current() {
    World* world = World::Current();
    return world ? &world->System<Scheduler>() : nullptr;
}

CallHandle Schedule::After(double delay, std::function<void()> call, CallOptions options) {
    Scheduler* s = Current();
    // Without a current world nothing is scheduled and the returned handle is inactive from the
    // start.
    return s ? s->After(delay, std::move(call), options) : CallHandle();
}

CallHandle Schedule::Every(double interval, std::function<void()> call, CallOptions options) {
    Scheduler* s = Current();
    return s ? s->Every(interval, std::move(call), options) : CallHandle();
}

CallHandle Schedule::Invoke(const Object& owner, std::string name, double delay,
                            std::function<void()> call, TimeBase time) {
    Scheduler* s = Current();
    return s ? s->Invoke(owner, std::move(name), delay, std::move(call), time) : CallHandle();
}

bool Schedule::IsInvoking(const Object& owner, std::string_view name) {
    Scheduler* s = Current();
    return s && s->IsInvoking(owner, name);
}

int Schedule::CancelInvoke(const Object& owner, std::string_view name) {
    Scheduler* s = Current();
    return s ? s->CancelInvoke(owner, name) : 0;
}

int Schedule::KillAll() {
    Scheduler* s = Current();
    return s ? s->KillAll() : 0;
}

}  // namespace engine
