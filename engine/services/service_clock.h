#pragma once
// ServiceClock: the outside services' own real (unscaled) time, in seconds
// since the services were set up. Nothing reads the wall clock: the host
// advances it (ServicesDriver does so every frame by the frame's real delta),
// so a paused game (time scale 0) does not stop an advert or an SDK's start-up.
// After() queues an answer that an outside service gives later (an advert
// closing, a prompt reporting); Advance runs the ones due by due time, then in
// the order they were queued. An answer queued while Advance runs waits for
// the next Advance. An answer that throws is logged as an error; the others
// still run. A time counts as reached within kTolerance, so the drift of
// summed frame deltas never holds an answer back by a frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::services {

class ServiceClock {
public:
    static constexpr double kTolerance = 1e-9;

    double Now() const { return _now; }
    bool Reached(double time) const { return _now + kTolerance >= time; }

    // `what` names the answer in an error line.
    void After(double delay, std::string what, std::function<void()> call);
    void Advance(double seconds);
    int PendingCount() const { return static_cast<int>(_pending.size()); }

private:
    struct Pending {
        double due = 0;
        uint64_t sequence = 0;
        std::string what;
        std::function<void()> call;
    };

    double _now = 0;
    uint64_t _nextSequence = 0;
    std::vector<Pending> _pending;
};

}  // namespace engine::services
