#pragma once
// Timed events of clips and sequences. An event names an operation (a method
// registered with type.Method) and may carry one argument: a JSON integer,
// number or string. When playback passes the event's time, the operation is
// called on every component of the playing object whose type has it (enabled
// or not), in component order. An operation that throws is logged and the
// other receivers still run.
//
// JSON: {"time": 0.25, "function": "Footstep", "argument": 1}
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/value.h"

namespace engine {

class GameObject;

// Looping playback fires at most this many cycles' events in one update;
// beyond that its time jumps ahead without events.
inline constexpr int kMaxEventCyclesPerUpdate = 1000;

struct AnimEvent {
    double time = 0;
    std::string function;
    Value argument;  // None, Int, Float or String
};

// Reads the array of an "events" member (see JsonFields::Array); events outside [0, length] or
// without a function are reported as `origin`: problem and skipped. The result is sorted by time
// (events at the same time keep their file order).
std::vector<AnimEvent> ParseAnimEvents(const Json& events, double length, std::string_view origin);

// Calls the event's operation on the components of `object`. Returns the
// problem when it could not be delivered (no component has the operation, or
// the operation needs an argument the event lacks); the caller reports it.
std::optional<std::string> DeliverAnimEvent(GameObject& object, const AnimEvent& event);

// The events with times in [from, to), and also those at exactly `to` when
// `closedEnd` (playback reached the end of the clip or sequence).
template <typename Visit>
void ForEventsBetween(const std::vector<AnimEvent>& events, double from, double to, bool closedEnd,
                      Visit&& visit) {
    for (size_t i = 0; i < events.size(); ++i) {
        const double t = events[i].time;
        if (t >= from && (t < to || (closedEnd && t <= to))) visit(i);
    }
}

}  // namespace engine
