#pragma once
// InGameActionButton: the base of the on-screen action buttons (kill, suspect,
// vent). It turns a press into ButtonActivated, which the input facade reads
// in the same frame (the buttons run before it). Its on-screen touch control
// (an OnScreenButton on the same object, holding "Action") carries the
// visible, interactable and enabled flags; subclasses decide them. An
// invisible button's image and fill are switched off (not drawn, not hit).
//
// Press detection, every frame while the object is active:
// 1. Within 0.5 s of game time after the pause menu last closed, or while the
//    time scale is below 0.1, nothing is evaluated: ButtonActivated reads
//    false and a pending tap stays pending.
// 2. Otherwise the button is activated this frame when the touch control is
//    interactable and "Action" went down this frame or a tap came in the
//    enlarged area; the tap is cleared either way.
// ButtonActivated is true only in the frame it was evaluated so, and never
// while the object is off.
//
// Creation: caches the rectangle, the touch control, the canvas group, the
// fill image (the image of the first child), the button image's colour; makes
// the touch control invisible; listens to m_TapEventListeners when set.
// Start: listens to the pause menu's closing when a pause menu exists.
// A tap in the enlarged area: flagged; the button image back to its colour,
// the scale to 1 and a running press animation killed; then on real time a
// punch of the scale by -0.2 over 0.2 s (vibrato 10, elasticity 1) while the
// image turns to m_TouchRegionBlinkColor over 0.1 s and back over 0.1 s.
//
// CooldownStarted (duration, completion): a running fill is killed first; the
// touch control visible and not interactable; the group's alpha from 0 to 1
// over 0.25 s; the scale back to 1 and the fill from 0 to 1 over the duration
// (linear); when it fills, a punch of the scale by 0.7 over 0.25 s, then the
// completion. Scaled time. The base never makes the button interactable again.
#include <functional>

#include "core/input/action_button_source.h"
#include "engine/math/color.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/rect_transform.h"
#include "foundation/utilities/tap_event_listeners.h"

namespace Corvale::UI {

class InGameActionButton : public Input::ActionButtonSource {
    ENGINE_TYPE(InGameActionButton, Input::ActionButtonSource)
public:
    // Before the input facade (-700), after the level's referee (-800).
    static constexpr int kExecutionOrder = -750;
    static constexpr float kPressesDeadAfterPauseSeconds = 0.5f;
    static constexpr float kMinimumTimeScale = 0.1f;
    static constexpr const char* kActionButton = "Action";
    static constexpr double kTapPunchSeconds = 0.2;
    static constexpr double kTapBlinkSeconds = 0.1;
    static constexpr float kTapPunch = -0.2f;
    static constexpr double kCooldownFadeSeconds = 0.25;
    static constexpr double kCooldownPunchSeconds = 0.25;
    static constexpr float kCooldownPunch = 0.7f;
    static constexpr int kPunchVibrato = 10;
    static constexpr float kPunchElasticity = 1;

    // Authored.
    engine::Ref<engine::ui::Image> m_TouchButtonImage;
    engine::Color m_TouchRegionBlinkColor = engine::Color::White();
    engine::Ref<Pellbrook::Utilities::TapEventListeners> m_TapEventListeners;

    bool ButtonActivated() const override;

    void SetAsVisible(bool visible);
    void SetAsInteractable(bool interactable);
    void SetAsEnabled(bool enabled);
    void CooldownStarted(float duration, std::function<void()> onCompleted = {});

    // The touch control's flags (false without one).
    bool IsVisible() const;
    bool IsInteractable() const;
    bool IsTouchEnabled() const;
    engine::ui::Image* FillImage() const { return _imageFill.Get(); }
    bool HasPendingTap() const { return _tappedInButtonExtendedArea; }

    int ExecutionOrder() const override { return kExecutionOrder; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void OnTapped();

    engine::Ref<engine::ui::RectTransform> _rect;
    engine::Ref<engine::ui::OnScreenButton> _touchButton;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Image> _imageFill;
    engine::Color _touchButtonInitialColor = engine::Color::White();
    bool _tappedInButtonExtendedArea = false;
    engine::Sequence _buttonPressSequence;
    engine::Tween _fill;
    float _lastPauseMenuClosedAt = 0;
    int64_t _activatedFrame = -1;
};

}  // namespace Corvale::UI
