#pragma once
// Scheduler: delayed and periodic calls on scaled or real time.
// - A call may be bound to an owner object: it dies with the owner.
// - Named calls belong to an owner: several may be pending under one name;
//   IsInvoking tests, CancelInvoke cancels all of that name.
// - Handles test whether a call is still pending and kill it.
// - Due calls run in the frame's timer phase, scaled-time calls first, then
//   real-time ones, each by due time and then in the order they were
//   scheduled. A call scheduled while the timer phase runs waits for the next
//   frame's phase. Real-time calls run on at time scale 0.
// - KillAll (a scene change) kills every pending call except those scheduled
//   with `survivesKillAll`, which the engine itself uses.
// - A call that throws is logged; the others run.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world_system.h"

namespace engine {

enum class TimeBase { Scaled, Real };

struct CallOptions {
    TimeBase time = TimeBase::Scaled;
    const Object* owner = nullptr;
    bool survivesKillAll = false;
};

namespace detail {
struct CallState;
}

class CallHandle {
public:
    CallHandle() = default;
    explicit CallHandle(std::weak_ptr<detail::CallState> state) : _state(std::move(state)) {}
    // Pending (not run yet, or periodic and not killed) and its owner alive.
    bool IsActive() const;
    void Kill();

private:
    std::weak_ptr<detail::CallState> _state;
};

class Scheduler final : public WorldSystem {
public:
    explicit Scheduler(World& world);
    ~Scheduler() override;
    int PhaseOrder() const override { return 10; }

    CallHandle After(double delay, std::function<void()> call, CallOptions options = {});
    // First call after `interval`, then every `interval` (at most once a frame).
    CallHandle Every(double interval, std::function<void()> call, CallOptions options = {});
    CallHandle Every(double firstDelay, double interval, std::function<void()> call,
                     CallOptions options = {});

    CallHandle Invoke(const Object& owner, std::string name, double delay,
                      std::function<void()> call, TimeBase time = TimeBase::Scaled);
    bool IsInvoking(const Object& owner, std::string_view name) const;
    bool IsInvoking(const Object& owner) const;
    // Returns how many calls were cancelled.
    int CancelInvoke(const Object& owner, std::string_view name);
    int CancelAll(const Object& owner);

    int KillAll();
    int PendingCount() const;

    void OnFrameTimers() override;
    void OnSceneChange() override { KillAll(); }
    void OnObjectDestroyed(Object& object) override;

private:
    CallHandle Add(double delay, double interval, std::function<void()> call, CallOptions options,
                   std::string name);
    double Now(TimeBase base) const;

    std::vector<std::shared_ptr<detail::CallState>> _calls;
    uint64_t _nextSequence = 0;
    bool _running = false;
};

// Static shorthands on the current world's scheduler.
class Schedule {
public:
    static CallHandle After(double delay, std::function<void()> call, CallOptions options = {});
    static CallHandle Every(double interval, std::function<void()> call, CallOptions options = {});
    static CallHandle Invoke(const Object& owner, std::string name, double delay,
                             std::function<void()> call, TimeBase time = TimeBase::Scaled);
    static bool IsInvoking(const Object& owner, std::string_view name);
    static int CancelInvoke(const Object& owner, std::string_view name);
    static int KillAll();
    static Scheduler* Current();
};

}  // namespace engine
