#pragma once
// InputSystem: the world's touches, axes and buttons for the frame, and the
// screen they live on. It runs first in the frame's input phase.
//
// Injection (tests, input scripts, the host): every Press/Move/Release/Cancel,
// SetAxis and PressButton/ReleaseButton call is queued and applied at the
// input phase of the chosen frame (the clock's frame count in that frame), by
// default the next frame; a frame already past applies at the next input
// phase. Calls due in the same frame apply in the order they were made.
//
// Touch rules (see touch.h for phases):
// - Touches are listed in the order they began.
// - A touch released in the frame it began is listed as Began in that frame
//   and Ended in the next, so both phases are seen. Likewise a press of a
//   finger whose touch ends in that frame waits for the next frame.
// - Pressing a finger that is already down, or moving or releasing one that
//   is not, is refused with a warning.
// - The desktop host's mouse is the touch kMouseFingerId (MouseDown, MouseMove,
//   MouseUp), applied at the next input phase like any injection.
//
// Axes ("Horizontal", "Vertical", any name) are -1..1; an unknown axis reads 0.
// Sources combine by magnitude: the injected value and every on-screen
// control's value (SetVirtualAxis, by source id) are candidates and the one of
// largest magnitude wins (on a tie the injected value, then the lower source
// id). The result is clamped to -1..1.
//
// Buttons ("Action", any name): held while the injected press or any virtual
// source holds it. Down reads true in a frame in which it is held but was not
// held when the frame's input phase began; Up the reverse. An injected press
// and release in one frame gives the release to the next frame, so the press
// is seen. Virtual sources (on-screen buttons) take effect at once.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/input/touch.h"
#include "engine/math/vec2.h"

namespace engine {

class InputSystem final : public WorldSystem {
public:
    static constexpr int64_t kNextFrame = -1;
    static constexpr int kMouseFingerId = -1;
    static constexpr int kPhaseOrder = -1000;
    // The screen until the host sets its own: a portrait phone.
    static constexpr float kDefaultScreenWidth = 1080;
    static constexpr float kDefaultScreenHeight = 1920;
    static constexpr float kDefaultDpi = 160;

    explicit InputSystem(World& world);

    int PhaseOrder() const override { return kPhaseOrder; }
    void OnFrameInput() override;

    // The frame's state -----------------------------------------------------
    const std::vector<Touch>& Touches() const { return _touches; }
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    // The listed touch of that finger, or nullptr.
    const Touch* FindTouch(int fingerId) const;
    float Axis(std::string_view name) const;
    bool Button(std::string_view name) const;
    bool ButtonDown(std::string_view name) const;
    bool ButtonUp(std::string_view name) const;

    // Injection, applied at the input phase of `frame` -----------------------
    void PressTouch(int fingerId, Vec2 position, int64_t frame = kNextFrame);
    void MoveTouch(int fingerId, Vec2 position, int64_t frame = kNextFrame);
    // Lifts the finger where it last was.
    void ReleaseTouch(int fingerId, int64_t frame = kNextFrame);
    void CancelTouch(int fingerId, int64_t frame = kNextFrame);
    // Press at `frame`, release at the frame after.
    void TapTouch(int fingerId, Vec2 position, int64_t frame = kNextFrame);
    // The injected value stays until it is set again.
    void SetAxis(std::string name, float value, int64_t frame = kNextFrame);
    void PressButton(std::string name, int64_t frame = kNextFrame);
    void ReleaseButton(std::string name, int64_t frame = kNextFrame);
    // Injections not applied yet.
    int PendingCount() const { return static_cast<int>(_pending.size()); }

    // The desktop host's mouse as one touch.
    void MouseDown(Vec2 position) { PressTouch(kMouseFingerId, position); }
    void MouseMove(Vec2 position) { MoveTouch(kMouseFingerId, position); }
    void MouseUp(Vec2 position);

    // On-screen controls, by source id (the control's instance id) ------------
    void SetVirtualAxis(int sourceId, std::string_view name, float value);
    void SetVirtualButton(int sourceId, std::string_view name, bool held);
    // Drops every axis value and button hold of the source.
    void ClearVirtualSource(int sourceId);

    // The screen ------------------------------------------------------------
    float ScreenWidth() const { return _screenWidth; }
    float ScreenHeight() const { return _screenHeight; }
    Vec2 ScreenSize() const { return {_screenWidth, _screenHeight}; }
    float Dpi() const { return _dpi; }
    // Sizes and dpi must be positive; others are refused with a warning.
    void SetScreen(float width, float height, float dpi);

private:
    enum class TouchAction { Press, Move, Release, Cancel };
    struct TouchEvent {
        TouchAction action;
        int fingerId;
        Vec2 position;
    };
    struct AxisEvent {
        std::string name;
        float value;
    };
    struct ButtonEvent {
        std::string name;
        bool press;
    };
    struct Pending {
        int64_t frame;
        std::variant<TouchEvent, AxisEvent, ButtonEvent> event;
    };
    struct AxisState {
        float injected = 0;
        std::map<int, float> sources;
    };
    struct ButtonState {
        bool injected = false;
        bool heldAtFrameStart = false;
        bool pressedThisFrame = false;  // injected press applied in this frame
        std::map<int, bool> sources;
        bool Held() const { return injected || !sources.empty(); }
    };

    int64_t TargetFrame(int64_t frame) const;
    void Enqueue(int64_t frame, std::variant<TouchEvent, AxisEvent, ButtonEvent> event);
    // False when the event must wait for the next frame.
    bool Apply(const TouchEvent& event);
    bool Apply(const AxisEvent& event);
    bool Apply(const ButtonEvent& event);
    Touch* FindLive(int fingerId);

    std::vector<Touch> _touches;
    // Touches that began this frame and were released in it: their end phase.
    std::map<int, TouchPhase> _deferredEnds;
    std::vector<Pending> _pending;  // sorted by frame, stable
    std::map<std::string, AxisState, std::less<>> _axes;
    std::map<std::string, ButtonState, std::less<>> _buttons;
    float _screenWidth = kDefaultScreenWidth;
    float _screenHeight = kDefaultScreenHeight;
    float _dpi = kDefaultDpi;
};

}  // namespace engine
