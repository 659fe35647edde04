/*
 * Turns a JSON array of events into queued calls on an InputSystem. LoadInputScript reads the file
 * and hands the parsed value to ApplyInputScript, which passes the events one by one to
 * ScheduleEvent. That helper checks the fields it needs before it queues anything, and answers
 * with an empty string for success or with the problem's text, which the loop logs. Events need
 * not stand in frame order, since the input system sorts its queue.
 */
#include "engine/input/input_script.h"

#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Gives a position only for an array of exactly two numbers; whole numbers pass too and become
// floats. The size is tested before the elements are looked at.
std::optional<Vec2> ReadPosition(const Json& event) {
    auto it = event.find("position");
    if (it == event.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number()) {
        return std::nullopt;
    }
    return Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Schedules one event or describes why it cannot.
std::string ScheduleEvent(InputSystem& input, const Json& event, int64_t base) {
    if (!event.is_object()) return "an event must be an object";
    auto frameIt = event.find("frame");
    if (frameIt == event.end() || !frameIt->is_number_integer() || frameIt->get<int64_t>() < 1) {
        return "\"frame\" must be a whole number of at least 1";
    }
    // With a base of 100, "frame": 1 becomes 101. The check above keeps the target later than the
    // base frame.
    const int64_t frame = base + frameIt->get<int64_t>();

    // The keys are tried in the order touch, axis, button and the first one present decides, so an
    // event with both "touch" and "axis" is handled as a touch alone.
    if (auto touch = event.find("touch"); touch != event.end()) {
        auto finger = event.find("finger");
        if (!touch->is_string()) return "\"touch\" must be a string";
        if (finger == event.end() || !finger->is_number_integer()) {
            return "a touch event needs a whole-number \"finger\"";
        }
        const int id = finger->get<int>();
        const std::string action = touch->get<std::string>();
        // Release and cancel return before the position is required, as they need none.
        if (action == "release") {
            input.ReleaseTouch(id, frame);
            return {};
        }
        if (action == "cancel") {
            input.CancelTouch(id, frame);
            return {};
        }
        const std::optional<Vec2> position = ReadPosition(event);
        // Tested before the position, so that a misspelled action is reported as unknown even when
        // the position is missing too.
        if (action != "press" && action != "move" && action != "tap") {
            return "unknown touch action '" + action + "' (press, move, release, cancel, tap)";
        }
        if (!position) return "touch '" + action + "' needs \"position\": [x, y]";
        if (action == "press") input.PressTouch(id, *position, frame);
        if (action == "move") input.MoveTouch(id, *position, frame);
        if (action == "tap") input.TapTouch(id, *position, frame);
        return {};
    }
    if (auto axis = event.find("axis"); axis != event.end()) {
        auto value = event.find("value");
        if (!axis->is_string()) return "\"axis\" must be a string";
        if (value == event.end() || !value->is_number()) return "an axis event needs \"value\"";
        input.SetAxis(axis->get<std::string>(), value->get<float>(), frame);
        return {};
    }
    if (auto button = event.find("button"); button != event.end()) {
        auto press = event.find("press");
        if (!button->is_string()) return "\"button\" must be a string";
        if (press == event.end() || !press->is_boolean()) {
            return "a button event needs \"press\": true or false";
        }
        if (press->get<bool>()) {
            input.PressButton(button->get<std::string>(), frame);
        } else {
            input.ReleaseButton(button->get<std::string>(), frame);
        }
        return {};
    }
    return "an event needs one of \"touch\", \"axis\" or \"button\"";
}

}  // namespace

int ApplyInputScript(InputSystem& input, const Json& script, std::string_view origin) {
    if (!script.is_array()) {
        Log::Error("Input script '{}': expected an array of events", origin);
        return 0;
    }
    // Read once, so that all the events count from the same frame.
    const int64_t base = input.world().clock().FrameCount();
    int scheduled = 0;
    for (size_t i = 0; i < script.size(); ++i) {
        const std::string problem = ScheduleEvent(input, script[i], base);
        if (problem.empty()) {
            ++scheduled;
        } else {
            Log::Error("Input script '{}': event {}: {}; skipped", origin, i, problem);
        }
    }
    return scheduled;
}

int LoadInputScript(InputSystem& input, std::string_view relativePath) {
    std::optional<Json> script = Content::ReadJson(relativePath);
    // -1 tells an unreadable file from a script that scheduled nothing, which gives 0.
    if (!script) return -1;
    return ApplyInputScript(input, *script, relativePath);
}

}  // namespace engine
