/*
 * Keeps the frame's touches, axes and buttons, fed by queued injections and by virtual sources
 * that write their state directly. The injection methods go through Enqueue, which keeps _pending
 * sorted by frame; OnFrameInput then ages the previous frame's state and runs the due events
 * through the Apply overloads. An Apply that returns false has its event queued again for the next
 * frame, so that a short press is still seen. An injection shows up in the reading methods only
 * after the OnFrameInput call that applies it.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"

namespace engine {

std::string_view TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

InputSystem::InputSystem(World& world) : WorldSystem(world) {}

// Reading -------------------------------------------------------------------

const Touch* InputSystem::FindTouch(int fingerId) const {
    for (const Touch& touch : _touches) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

// Only a strictly larger magnitude replaces the best so far, and the map yields sources by
// ascending id, which settles ties. With 0.5 injected and sources 3 at -0.8 and 7 at 0.8, the
// result is -0.8. Clamping comes last, so values are compared at their full size.
float InputSystem::Axis(std::string_view name) const {
    auto it = _axes.find(name);
    if (it == _axes.end()) return 0;
    float best = it->second.injected;
    for (const auto& [source, value] : it->second.sources) {
        if (std::abs(value) > std::abs(best)) best = value;
    }
    return Clamp(best, -1.0f, 1.0f);
}

bool InputSystem::Button(std::string_view name) const {
    auto it = _buttons.find(name);
    return it != _buttons.end() && it->second.Held();
}

// Compares the present hold with the one OnFrameInput saved before it applied the frame's events.
// If one source lets go while another still holds the button, neither ButtonDown nor ButtonUp
// reads true.
bool InputSystem::ButtonDown(std::string_view name) const {
    auto it = _buttons.find(name);
    return it != _buttons.end() && it->second.Held() && !it->second.heldAtFrameStart;
}

bool InputSystem::ButtonUp(std::string_view name) const {
    auto it = _buttons.find(name);
    return it != _buttons.end() && !it->second.Held() && it->second.heldAtFrameStart;
}

// Injection -----------------------------------------------------------------

int64_t InputSystem::TargetFrame(int64_t frame) const {
    return frame == kNextFrame ? world().clock().FrameCount() + 1 : frame;
}

void InputSystem::Enqueue(int64_t frame, std::variant<TouchEvent, AxisEvent, ButtonEvent> event) {
    const int64_t target = TargetFrame(frame);
    // upper_bound gives the place after entries of the same frame, which keeps calls for one frame
    // in the order they were made. A new 6 put into 5, 6, 6, 8 lands just before the 8.
    auto position = std::upper_bound(_pending.begin(), _pending.end(), target,
                                     [](int64_t f, const Pending& p) { return f < p.frame; });
    _pending.insert(position, Pending{target, std::move(event)});
}

void InputSystem::PressTouch(int fingerId, Vec2 position, int64_t frame) {
    Enqueue(frame, TouchEvent{TouchAction::Press, fingerId, position});
}

void InputSystem::MoveTouch(int fingerId, Vec2 position, int64_t frame) {
    Enqueue(frame, TouchEvent{TouchAction::Move, fingerId, position});
}

void InputSystem::ReleaseTouch(int fingerId, int64_t frame) {
    Enqueue(frame, TouchEvent{TouchAction::Release, fingerId, {}});
}

void InputSystem::CancelTouch(int fingerId, int64_t frame) {
    Enqueue(frame, TouchEvent{TouchAction::Cancel, fingerId, {}});
}

void InputSystem::TapTouch(int fingerId, Vec2 position, int64_t frame) {
    // Resolved first, because kNextFrame is a marker and not a frame: adding 1 to it would give 0
    // instead of the frame after the press.
    const int64_t target = TargetFrame(frame);
    PressTouch(fingerId, position, target);
    ReleaseTouch(fingerId, target + 1);
}

void InputSystem::SetAxis(std::string name, float value, int64_t frame) {
    Enqueue(frame, AxisEvent{std::move(name), value});
}

void InputSystem::PressButton(std::string name, int64_t frame) {
    Enqueue(frame, ButtonEvent{std::move(name), true});
}

void InputSystem::ReleaseButton(std::string name, int64_t frame) {
    Enqueue(frame, ButtonEvent{std::move(name), false});
}

void InputSystem::MouseUp(Vec2 position) {
    // Queued before the release, so that the touch ends at the position where the mouse button was
    // let go.
    MoveTouch(kMouseFingerId, position);
    ReleaseTouch(kMouseFingerId);
}

// Virtual sources -----------------------------------------------------------

void InputSystem::SetVirtualAxis(int sourceId, std::string_view name, float value) {
    auto it = _axes.find(name);
    if (it == _axes.end()) {
        // An unknown axis reads 0 already, so no entry is made for it.
        if (value == 0) return;
        it = _axes.emplace(std::string(name), AxisState{}).first;
    }
    if (value == 0) {
        it->second.sources.erase(sourceId);
    } else {
        it->second.sources[sourceId] = value;
    }
}

void InputSystem::SetVirtualButton(int sourceId, std::string_view name, bool held) {
    auto it = _buttons.find(name);
    if (it == _buttons.end()) {
        if (!held) return;
        it = _buttons.emplace(std::string(name), ButtonState{}).first;
    }
    if (held) {
        it->second.sources[sourceId] = true;
    } else {
        // Held() only asks whether the map is empty, so letting go must erase the entry; a stored
        // false would still count as a hold.
        it->second.sources.erase(sourceId);
    }
}

void InputSystem::ClearVirtualSource(int sourceId) {
    for (auto& [name, axis] : _axes) axis.sources.erase(sourceId);
    for (auto& [name, button] : _buttons) button.sources.erase(sourceId);
}

void InputSystem::SetScreen(float width, float height, float dpi) {
    // The negated form also refuses NaN, for which every such comparison is false.
    if (!(width > 0) || !(height > 0) || !(dpi > 0)) {
        Log::Warning("Screen {}x{} at {} dpi refused: sizes and dpi must be positive", width,
                     height, dpi);
        return;
    }
    _screenWidth = width;
    _screenHeight = height;
    _dpi = dpi;
}

// The frame -----------------------------------------------------------------

Touch* InputSystem::FindLive(int fingerId) {
    for (Touch& touch : _touches) {
        // A touch with a deferred end still has the phase Began but counts as lifted, so further
        // moves and releases in that frame do not reach it.
        if (touch.fingerId == fingerId && !touch.IsOver() && !_deferredEnds.contains(fingerId)) {
            return &touch;
        }
    }
    return nullptr;
}

bool InputSystem::Apply(const TouchEvent& event) {
    // listed is the finger's entry in whatever phase, live only one that is still down. For a
    // press, neither means a new touch, live means the finger is already down, and listed alone
    // means that its last touch must first be shown as over.
    const Touch* listed = FindTouch(event.fingerId);
    Touch* live = FindLive(event.fingerId);
    switch (event.action) {
        case TouchAction::Press:
            if (listed && !live) return false;  // its previous touch ends this frame
            if (live) {
                Log::Warning("Input: finger {} pressed while already down; ignored",
                             event.fingerId);
                return true;
            }
            _touches.push_back(
                Touch{event.fingerId, event.position, {}, event.position, TouchPhase::Began});
            return true;
        case TouchAction::Move:
            if (!live) {
                Log::Warning("Input: finger {} moved while not down; ignored", event.fingerId);
                return true;
            }
            if (event.position != live->position) {
                // Moves within one frame add up: x going from 10 to 14 and then to 20 leaves a
                // delta of 10.
                live->deltaPosition += event.position - live->position;
                live->position = event.position;
                // Began is kept, so that a finger which goes down and moves in the same frame is
                // still seen to begin.
                if (live->phase != TouchPhase::Began) live->phase = TouchPhase::Moved;
            }
            return true;
        case TouchAction::Release:
        case TouchAction::Cancel: {
            if (!live) {
                Log::Warning("Input: finger {} released while not down; ignored", event.fingerId);
                return true;
            }
            const TouchPhase end =
                event.action == TouchAction::Release ? TouchPhase::Ended : TouchPhase::Canceled;
            // Setting the end phase now would hide Began from the frame's readers, so the next
            // OnFrameInput sets it.
            if (live->phase == TouchPhase::Began) {
                _deferredEnds[event.fingerId] = end;
            } else {
                live->phase = end;
            }
            return true;
        }
    }
    return true;
}

bool InputSystem::Apply(const AxisEvent& event) {
    _axes[event.name].injected = event.value;
    return true;
}

bool InputSystem::Apply(const ButtonEvent& event) {
    ButtonState& button = _buttons[event.name];
    if (event.press) {
        // A repeated press of a button already held by injection does not set the mark, so it does
        // not hold back a release in the same frame.
        if (!button.injected) button.pressedThisFrame = true;
        button.injected = true;
    } else {
        if (button.pressedThisFrame) return false;  // let the press be seen first
        button.injected = false;
    }
    return true;
}

// The order matters: touches that were shown as over go first, the rest are reset to Stationary,
// and only then are deferred ends set, since the reset would overwrite them. Events come last and
// work on this fresh state.
void InputSystem::OnFrameInput() {
    const int64_t frame = world().clock().FrameCount();

    std::erase_if(_touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : _touches) {
        touch.deltaPosition = {};
        touch.phase = TouchPhase::Stationary;
    }
    for (const auto& [fingerId, end] : _deferredEnds) {
        for (Touch& touch : _touches) {
            if (touch.fingerId == fingerId) touch.phase = end;
        }
    }
    _deferredEnds.clear();
    for (auto& [name, button] : _buttons) {
        // Saved before the events are applied, so that a press injected for this frame finds false
        // here and true in Held(), which ButtonDown reports.
        button.heldAtFrameStart = button.Held();
        button.pressedThisFrame = false;
    }

    std::vector<Pending> waiting;
    std::vector<Pending> later;
    std::vector<Pending> due;
    for (Pending& pending : _pending) {
        (pending.frame <= frame ? due : later).push_back(std::move(pending));
    }
    _pending.clear();
    for (Pending& pending : due) {
        const bool applied =
            std::visit([this](const auto& event) { return Apply(event); }, pending.event);
        if (!applied) waiting.push_back(Pending{frame + 1, std::move(pending.event)});
    }
    // Events held back go in front. They are now due at frame + 1 and no later event is due
    // sooner, so the queue stays sorted. In frame 10, a release held back to 11 runs before a
    // press already queued for 11.
    _pending = std::move(waiting);
    for (Pending& pending : later) _pending.push_back(std::move(pending));
}

}  // namespace engine
