/*
 * Drives the look of an on/off switch from the state of a toolkit toggle. Creation subscribes to
 * the toggle and snaps the visuals to its state through Reset; later changes arrive in
 * ToggleChanged, which animates the same three visuals and then tells the widget's own listeners.
 * SetToggle does not touch the visuals itself but relies on the toggle reporting the change. The
 * handle and both images are optional, and a missing one is skipped.
 */
#include "ui/widgets/toggle_button_widget.h"

#include "core/managers/audio_controller.h"
#include "engine/log/log.h"
#include "foundation/ui/ui_tweens.h"

namespace Corvale::UI {

using Pellbrook::UI::UITweens;

ENGINE_DEFINE_TYPE(ToggleButtonWidget, "ToggleButtonWidget") {
    type.Field("m_Toggle", &ToggleButtonWidget::m_Toggle);
    type.Field("uiHandleRectTransform", &ToggleButtonWidget::uiHandleRectTransform);
    type.Field("backgroundImage", &ToggleButtonWidget::backgroundImage);
    type.Field("handleImage", &ToggleButtonWidget::handleImage);
    type.Field("backgroundActiveColor", &ToggleButtonWidget::backgroundActiveColor);
    type.Field("backgroundDeactivateColor", &ToggleButtonWidget::backgroundDeactivateColor);
    type.Field("handleActiveColor", &ToggleButtonWidget::handleActiveColor);
    type.Field("handleDeactivateColor", &ToggleButtonWidget::handleDeactivateColor);
    type.Property("IsOn", &ToggleButtonWidget::IsOn);
    type.Method("SetToggle", &ToggleButtonWidget::SetToggle);
    type.Method("Reset", &ToggleButtonWidget::Reset);
}

void ToggleButtonWidget::OnCreate() {
    engine::ui::Toggle* toggle = m_Toggle.Get();
    if (!toggle) {
        engine::Log::Error("ToggleButtonWidget '{}' has no toggle (m_Toggle)", Name());
        return;
    }
    toggle->ValueChanged.Add(*this, [this](bool on) { ToggleChanged(on); });
    if (engine::ui::RectTransform* handle = uiHandleRectTransform.Get()) {
        // Must be read before Reset moves the handle. With an authored position of (20, 0) and the
        // toggle off, Reset puts the handle at (-20, 0); recording that instead would swap the on
        // and off sides.
        _handlePosition = handle->AnchoredPosition();
    }
    _isOn = toggle->IsOn();
    Reset();
}

// Reads the toggle rather than _isOn, and plays no sound and raises no event, so it suits setting
// up the visuals without announcing a change.
void ToggleButtonWidget::Reset() {
    const engine::ui::Toggle* toggle = m_Toggle.Get();
    if (!toggle) return;
    const bool on = toggle->IsOn();
    if (engine::ui::RectTransform* handle = uiHandleRectTransform.Get()) {
        handle->SetAnchoredPosition(HandlePositionFor(on));
    }
    if (engine::ui::Image* background = backgroundImage.Get()) {
        background->SetColor(on ? backgroundActiveColor : backgroundDeactivateColor);
    }
    if (engine::ui::Image* image = handleImage.Get()) {
        image->SetColor(on ? handleActiveColor : handleDeactivateColor);
    }
}

void ToggleButtonWidget::SetToggle(bool value) {
    // Stored before the toggle is told, so IsOn() is already right for code that reacts to the
    // change, and it follows the value even when there is no toggle.
    _isOn = value;
    if (engine::ui::Toggle* toggle = m_Toggle.Get()) toggle->SetIsOn(value);
}

void ToggleButtonWidget::ToggleChanged(bool on) {
    _isOn = on;
    // Sounds for changes made through SetToggle as well as by the user, since both arrive here.
    Managers::AudioController::ButtonClick();
    if (engine::ui::RectTransform* handle = uiHandleRectTransform.Get()) {
        UITweens::AnchorPos(*handle, HandlePositionFor(on), kSlideSeconds)
            .SetEase(engine::Ease::OutCubic);
    }
    if (engine::ui::Image* background = backgroundImage.Get()) {
        UITweens::Color(*background, on ? backgroundActiveColor : backgroundDeactivateColor,
                        kSlideSeconds);
    }
    if (engine::ui::Image* image = handleImage.Get()) {
        UITweens::Color(*image, on ? handleActiveColor : handleDeactivateColor, kSlideSeconds);
    }
    // Raised once the tweens are started, not finished: listeners see the new IsOn() while the
    // handle may still be on its way.
    OnValueChanged.Raise(on);
}

}  // namespace Corvale::UI
