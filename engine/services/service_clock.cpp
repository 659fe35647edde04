/*
 * Keeps queued callbacks in one unsorted list and, on each Advance, splits it into due and waiting
 * before running the due ones.
 */
#include "engine/services/service_clock.h"

#include <algorithm>
#include <exception>

#include "engine/log/log.h"

namespace engine::services {

void ServiceClock::After(double delay, std::string what, std::function<void()> call) {
    // A negative delay counts as 0, so the answer falls due at the next Advance, even Advance(0).
    _pending.push_back(
        {_now + std::max(0.0, delay), _nextSequence++, std::move(what), std::move(call)});
}

void ServiceClock::Advance(double seconds) {
    if (seconds > 0) _now += seconds;
    std::vector<Pending> due;
    std::vector<Pending> waiting;
    for (Pending& pending : _pending) {
        (Reached(pending.due) ? due : waiting).push_back(std::move(pending));
    }
    // The waiting ones go back before any callback runs, so an After() made inside a callback
    // appends to this list and leaves the loop over `due` undisturbed.
    _pending = std::move(waiting);
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (Pending& pending : due) {
        if (!pending.call) continue;
        try {
            pending.call();
        } catch (const std::exception& error) {
            Log::Error("{} threw: {}", pending.what, error.what());
        } catch (...) {
            Log::Error("{} threw a non-standard exception", pending.what);
        }
    }
}

}  // namespace engine::services
