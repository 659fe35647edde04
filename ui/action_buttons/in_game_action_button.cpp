/*
 * Turns a press into an activation that lasts one frame, and animates the button for taps and
 * cooldowns. A tap reported by the listener only raises a flag; OnUpdate combines it with the
 * "Action" button and stores the frame number, which ButtonActivated compares with the current
 * frame. The interactable flag lives on the touch control and is read back by OnUpdate, so
 * starting a cooldown also stops presses. OnCreate must run first, since the other methods work
 * through the references it caches.
 */
#include "ui/action_buttons/in_game_action_button.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "foundation/ui/ui_tweens.h"
#include "ui/pause/pause_menu_ui.h"

namespace Corvale::UI {

void InGameActionButton::OnCreate() {
    _rect = engine::Ref<engine::ui::RectTransform>(GetComponent<engine::ui::RectTransform>());
    _touchButton =
        engine::Ref<engine::ui::OnScreenButton>(GetComponent<engine::ui::OnScreenButton>());
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
    // GetChild(0) needs a child; a button without one simply has no fill image.
    if (transform().ChildCount() > 0) {
        _imageFill = engine::Ref<engine::ui::Image>(
            transform().GetChild(0)->gameObject().GetComponent<engine::ui::Image>());
    }
    // Taken before a blink can tint the image, because OnTapped returns to this colour.
    if (engine::ui::Image* image = m_TouchButtonImage.Get()) {
        _touchButtonInitialColor = image->GetColor();
    }
    if (!_touchButton) {
        engine::Log::Error("Action button '{}' has no on-screen touch control; it never acts",
                           Name());
    }
    SetAsVisible(false);
    if (Pellbrook::Utilities::TapEventListeners* taps = m_TapEventListeners.Get()) {
        taps->TapEvent.AddListener(*this, [this](engine::Vec2) { OnTapped(); });
    }
}

// A subclass that overrides this must call it, or the closing of the pause menu is not noted and
// the presses right after it count.
void InGameActionButton::OnStart() {
    if (PauseMenuUI* menu = PauseMenuUI::Instance()) {
        menu->PauseMenuClose.Add(*this, [this] { _lastPauseMenuClosedAt = engine::Time::Now(); });
    }
}

void InGameActionButton::OnUpdate() {
    // With a close at 12.0 s, presses count again from 12.5 s. The stamp starts at 0, so the first
    // half second of game time is dead as well.
    if (engine::Time::Now() < _lastPauseMenuClosedAt + kPressesDeadAfterPauseSeconds ||
        engine::Time::TimeScale() < kMinimumTimeScale) {
        return;
    }
    const bool pressed = engine::Input::GetButtonDown(kActionButton) || _tappedInButtonExtendedArea;
    // Storing the frame number instead of a flag means nothing has to be reset: in the next frame
    // the comparison fails by itself.
    if (IsInteractable() && pressed) _activatedFrame = engine::Time::FrameCount();
    _tappedInButtonExtendedArea = false;
}

bool InGameActionButton::ButtonActivated() const {
    // The stored frame starts at -1, which matches no real frame, so a new button reads as not
    // activated.
    return IsActiveAndEnabled() && _activatedFrame == engine::Time::FrameCount();
}

void InGameActionButton::SetAsVisible(bool visible) {
    if (engine::ui::OnScreenButton* button = _touchButton.Get()) button->SetVisible(visible);
    // An invisible button is neither drawn nor hit, so it never covers another.
    if (engine::ui::Image* image = m_TouchButtonImage.Get()) image->SetEnabled(visible);
    if (engine::ui::Image* fill = _imageFill.Get()) fill->SetEnabled(visible);
}

// Without a touch control this does nothing, and IsInteractable then reads false, so the button
// can't be activated.
void InGameActionButton::SetAsInteractable(bool interactable) {
    if (engine::ui::OnScreenButton* button = _touchButton.Get()) {
        button->SetInteractable(interactable);
    }
}

void InGameActionButton::SetAsEnabled(bool enabled) {
    if (engine::ui::OnScreenButton* button = _touchButton.Get()) button->SetEnabled(enabled);
}

bool InGameActionButton::IsVisible() const {
    const engine::ui::OnScreenButton* button = _touchButton.Get();
    return button && button->Visible();
}

bool InGameActionButton::IsInteractable() const {
    const engine::ui::OnScreenButton* button = _touchButton.Get();
    return button && button->Interactable();
}

bool InGameActionButton::IsTouchEnabled() const {
    const engine::ui::OnScreenButton* button = _touchButton.Get();
    return button && button->Enabled();
}

void InGameActionButton::OnTapped() {
    _tappedInButtonExtendedArea = true;
    engine::ui::Image* image = m_TouchButtonImage.Get();
    // Colour and scale are restored before the new animation begins. A tap in the middle of a
    // punch would otherwise start the next one from a distorted scale.
    if (image) image->SetColor(_touchButtonInitialColor);
    transform().SetLocalScale(engine::Vec3::One());
    _buttonPressSequence.Kill();
    _buttonPressSequence = engine::Tweens::Sequence();
    _buttonPressSequence.Append(
        engine::Tweens::PunchScale(transform(), engine::Vec3::One() * kTapPunch, kTapPunchSeconds,
                                   kPunchVibrato, kPunchElasticity));
    if (image) {
        _buttonPressSequence.Join(
            Pellbrook::UI::UITweens::Color(*image, m_TouchRegionBlinkColor, kTapBlinkSeconds)
                .SetEase(engine::Ease::Linear));
        // The first blink runs beside the punch from 0 to 0.1 s and this one from 0.1 to 0.2 s, so
        // the colour is back just as the punch ends.
        _buttonPressSequence.Insert(
            kTapBlinkSeconds,
            Pellbrook::UI::UITweens::Color(*image, _touchButtonInitialColor, kTapBlinkSeconds)
                .SetEase(engine::Ease::Linear));
    }
    // On real time the animation also plays while the game's time is slowed or stopped.
    _buttonPressSequence.SetTimeBase(engine::TimeBase::Real).SetLink(gameObject());
}

void InGameActionButton::CooldownStarted(float duration, std::function<void()> onCompleted) {
    // Two running fills would both write the fill amount, so the old one must go before the new
    // one is made.
    _fill.Kill();
    SetAsVisible(true);
    SetAsInteractable(false);
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0);
        Pellbrook::UI::UITweens::Fade(*group, 1, kCooldownFadeSeconds);
    }
    engine::ui::OnScreenButton* touch = _touchButton.Get();
    // The touch control's transform is preferred; the button's own serves when there is none.
    engine::Transform& scaled = touch ? touch->transform() : transform();
    scaled.SetLocalScale(engine::Vec3::One());
    engine::ui::Image* fill = _imageFill.Get();
    if (!fill) {
        engine::Log::Warning("Action button '{}' has no fill image; the cooldown shows no fill",
                             Name());
        return;
    }
    fill->SetFillAmount(0);
    // Held as a checked reference because it is used only when the fill ends, by which time the
    // transform may be gone.
    engine::Ref<engine::Transform> target(&scaled);
    // Linear over the duration: with 4 s, the fill stands at one half after 2 s.
    _fill = engine::Tweens::To([fill] { return fill->FillAmount(); },
                               [fill](float amount) { fill->SetFillAmount(amount); }, 1, duration)
                .SetTarget(*fill)
                .SetEase(engine::Ease::Linear)
                .OnComplete([target, onCompleted] {
                    if (engine::Transform* t = target.Get()) {
                        engine::Tweens::PunchScale(*t, engine::Vec3::One() * kCooldownPunch,
                                                   kCooldownPunchSeconds, kPunchVibrato,
                                                   kPunchElasticity);
                    }
                    // The completion is optional and empty by default, so it is tested before the
                    // call.
                    if (onCompleted) onCompleted();
                });
}

}  // namespace Corvale::UI

// Registers the three authored fields; the cached references and the press state are set at run
// time.
ENGINE_DEFINE_TYPE(Corvale::UI::InGameActionButton, "InGameActionButton") {
    using Corvale::UI::InGameActionButton;
    type.Field("m_TouchButtonImage", &InGameActionButton::m_TouchButtonImage);
    type.Field("m_TouchRegionBlinkColor", &InGameActionButton::m_TouchRegionBlinkColor);
    type.Field("m_TapEventListeners", &InGameActionButton::m_TapEventListeners);
}
