/*
 * Turns JSON into time-sorted animation events and calls the operation an event names on an
 * object's components. Parsing drops a bad event and goes on with the next, so one mistake does
 * not cost the whole list. Delivery looks operations up by name at call time, which is why an
 * unknown name shows up only when the event fires and comes back to the caller as a problem text.
 */
#include "engine/anim/anim_event.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/json_fields.h"
#include "engine/core/game_object.h"
#include "engine/core/hook_dispatch.h"
#include "engine/core/type_info.h"
#include "engine/log/log.h"

namespace engine {

std::vector<AnimEvent> ParseAnimEvents(const Json& events, double length, std::string_view origin) {
    std::vector<AnimEvent> parsed;
    for (size_t i = 0; i < events.size(); ++i) {
        JsonFields item(events[i], fmt::format("{}: event {}", origin, i));
        AnimEvent event;
        event.time = item.Number("time", true);
        event.function = item.String("function", true);
        if (!item.Ok()) continue;
        // Both ends are allowed: an event at exactly the length fires when playback reaches the
        // end.
        if (event.time < 0 || event.time > length) {
            item.Fail(fmt::format("time {} is outside the length 0..{}", event.time, length));
            continue;
        }
        if (event.function.empty()) {
            item.Fail("'function' must name an operation");
            continue;
        }
        if (item.Has("argument")) {
            const Json& argument = events[i]["argument"];
            // Integers are tested first because is_number also accepts them; 1 stays an Int while
            // 1.0 becomes a Float.
            if (argument.is_number_integer()) {
                event.argument = Value(argument.get<int64_t>());
            } else if (argument.is_number()) {
                event.argument = Value(argument.get<double>());
            } else if (argument.is_string()) {
                event.argument = Value(argument.get<std::string>());
            } else {
                item.Fail("'argument' must be an integer, a number or a string");
                continue;
            }
        }
        parsed.push_back(std::move(event));
    }
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    return parsed;
}

std::optional<std::string> DeliverAnimEvent(GameObject& object, const AnimEvent& event) {
    // Receivers may add or destroy components; walk handles taken first.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : object.Components()) {
        if (!component->IsDestroyPending()) receivers.emplace_back(component.get());
    }
    bool found = false;
    std::optional<std::string> problem;
    // A component added by a receiver is not in the list and misses this event; one destroyed by
    // an earlier receiver is skipped.
    for (const Ref<Component>& ref : receivers) {
        Component* component = ref.Get();
        if (!component || component->IsDestroyPending()) continue;
        const MethodDescriptor* method = component->GetType().FindMethod(event.function);
        if (!method) continue;
        // Set before the argument check, so a missing argument is not reported as a missing
        // operation.
        found = true;
        if (method->ArgumentType() && event.argument.IsNone()) {
            // Only this receiver is passed over. A problem can therefore be returned although
            // others ran, and with several such receivers the last one's text is kept.
            problem = fmt::format("operation '{}' of {} takes a {} argument but the event has none",
                                  event.function, component->GetType().Name(),
                                  DisplayName(*method->ArgumentType()));
            continue;
        }
        HookDispatch::Guard(*component, fmt::format("animation event '{}'", event.function),
                            [&] { method->Invoke(OwnerAddress(*component), event.argument); });
    }
    if (!found) {
        problem = fmt::format("no component of '{}' has an operation '{}'", object.Name(),
                              event.function);
    }
    return problem;
}

}  // namespace engine
