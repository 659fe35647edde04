#pragma once
// ToggleButtonWidget: an animated on/off switch over the toolkit's toggle. The
// handle's anchored position as authored is its "on" position; "off" is the
// same position with both coordinates negated.
//
// - At creation it follows the toggle's changes, records the handle's
//   position, takes IsOn from the toggle and runs Reset.
// - Reset: at once, the handle goes to its on or off position and the
//   background and handle take their active or deactivated colours, by the
//   toggle's state.
// - SetToggle(value): IsOn and the toggle's own state take the value (the
//   toggle reports a change only when its state differs).
// - On every change of the toggle: IsOn takes its state, the click sound plays,
//   the handle slides to its new position over 0.1 s (out-cubic) and both
//   colours change over 0.1 s, then OnValueChanged is raised with the state.
//   The animations run on scaled time: at time scale 0 the state and the event
//   change at once while the handle and the colours wait for time to run.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace Corvale::UI {

class ToggleButtonWidget : public engine::Behaviour {
    ENGINE_TYPE(ToggleButtonWidget, engine::Behaviour)
public:
    static constexpr double kSlideSeconds = 0.1;

    engine::Ref<engine::ui::Toggle> m_Toggle;
    engine::Ref<engine::ui::RectTransform> uiHandleRectTransform;
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::ui::Image> handleImage;
    engine::Color backgroundActiveColor = engine::Color::Green();
    engine::Color backgroundDeactivateColor = engine::Color::Gray();
    engine::Color handleActiveColor = engine::Color::White();
    engine::Color handleDeactivateColor = engine::Color::White();

    engine::Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetToggle(bool value);
    void Reset();

protected:
    void OnCreate() override;

private:
    void ToggleChanged(bool on);
    engine::Vec2 HandlePositionFor(bool on) const {
        return on ? _handlePosition : -_handlePosition;
    }

    engine::Vec2 _handlePosition;
    bool _isOn = false;
};

}  // namespace Corvale::UI
