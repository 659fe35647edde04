/*
 * Turns show and hide requests into state, alpha and skin updates for one character. A request
 * passes SetVisibility's checks into the single _pendingAction slot, RunPending takes it out once
 * _idle allows, and Begin hands it to Instant or Fade. SetAlpha only stores a number, and it runs
 * before SetState so that listeners of the event read the matching alpha. Fade leaves _idle false
 * until EndFade, which then runs whatever was requested meanwhile.
 */
#include "characters/visual/character_visibility.h"

#include <algorithm>
#include <cmath>

#include "characters/controllers/character_controller.h"
#include "characters/skins/character_skin.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace Corvale::Character::Visual {

// Lookups ---------------------------------------------------------------------

Controllers::CharacterController* CharacterVisibility::Body() {
    if (!m_CharacterController) {
        m_CharacterController = GetComponent<Controllers::CharacterController>();
    }
    return m_CharacterController.Get();
}

Skins::CharacterSkin* CharacterVisibility::Skin() {
    if (!m_CharacterSkin) m_CharacterSkin = GetComponentInChildren<Skins::CharacterSkin>(true);
    return m_CharacterSkin.Get();
}

void CharacterVisibility::GetAllRenderers(bool clearFirst) {
    // Without clearFirst the results are appended, so renderers already listed are listed again.
    if (clearFirst) m_OtherRenderers.clear();
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>(true)) {
        m_OtherRenderers.emplace_back(renderer);
    }
}

// Requests --------------------------------------------------------------------

bool CharacterVisibility::SetVisibility(bool visible, bool instant) {
    if (m_IsAlwaysVisible && !visible && !instant) return false;
    if (visible) {
        const Controllers::CharacterController* body = Body();
        if (!body || !body->IsSpawned()) return false;
        if (_visibilityState == VisibilityState::Visible ||
            _visibilityState == VisibilityState::FadingIn) {
            return true;
        }
        _pendingAction = instant ? Transition::InstantShow : Transition::FadeIn;
    } else {
        if (_visibilityState == VisibilityState::Invisible ||
            _visibilityState == VisibilityState::FadingOut) {
            return true;
        }
        _pendingAction = instant ? Transition::InstantHide : Transition::FadeOut;
    }
    // True means accepted, not done. If a faded hide and then an instant hide are asked for during
    // a fade-in, only the instant one is kept, and it starts after the fade-in ends.
    RunPending();
    return true;
}

void CharacterVisibility::SetAsSemiTransparent() {
    // A running fade overwrites this alpha at its next step. SetVisibility's no-op checks do not
    // list SemiTransparent, so a later show or hide starts a transition.
    SetAlpha(kSemiTransparentAlpha);
    SetState(VisibilityState::SemiTransparent);
    UpdateSkinRenderers();
}

// Each Yoyo loop is one leg. For 0.9 s the float quotient falls just under 3 and the slack
// restores 3 legs: from 0.35 up to 1, back to 0.35, up to 1. An odd count ends at 1, an even one
// where it began; 0.1 s gives 0 legs, raised to 1.
void CharacterVisibility::BlinkFromCurrentAlpha(float seconds, std::function<void()> onCompleted) {
    // A little slack so that a whole number of legs is not lost to rounding.
    const int legs = std::max(1, static_cast<int>(std::floor(seconds / kBlinkLegSeconds + 1e-4)));
    _fadeTween = engine::Tweens::Float(_currentAlpha, 1.0f, kBlinkLegSeconds,
                                       [this](float alpha) {
                                           SetAlpha(alpha);
                                           UpdateSkinRenderers();
                                       })
                     .SetLoops(legs, engine::LoopType::Yoyo)
                     .SetLink(*this)
                     .OnComplete([done = std::move(onCompleted)] {
                         // The default callback is an empty std::function, and calling one throws.
                         if (done) done();
                     });
}

void CharacterVisibility::UpdateSkinRenderers() {
    if (Skins::CharacterSkin* skin = Skin()) skin->UpdateSkinMaterialParameters();
}

// Transitions -----------------------------------------------------------------

void CharacterVisibility::SetState(VisibilityState state) {
    // Raised even when the state is unchanged.
    _visibilityState = state;
    CharacterVisibilityChanged.Raise();
}

void CharacterVisibility::SetAlpha(float alpha) {
    _currentAlpha = alpha;
}

void CharacterVisibility::RunPending() {
    // If a listener asks for an instant hide during an instant show, the inner call returns here;
    // once Instant sets _idle again, the outer loop finds the hide and runs it.
    if (_runningPending) return;
    _runningPending = true;
    while (_idle && _pendingAction) {
        // Emptied before Begin, so that a request made by a listener during Begin is not wiped.
        const Transition next = *_pendingAction;
        _pendingAction.reset();
        Begin(next);
    }
    _runningPending = false;
}

void CharacterVisibility::Begin(Transition transition) {
    switch (transition) {
        case Transition::InstantShow:
            Instant(1, VisibilityState::Visible);
            return;
        case Transition::InstantHide:
            Instant(0, VisibilityState::Invisible);
            return;
        case Transition::FadeIn:
            Fade(0, 1, VisibilityState::FadingIn, VisibilityState::Visible, m_FadeInDuration,
                 m_DelayBeforeFadeIn, true);
            return;
        case Transition::FadeOut:
            Fade(1, 0, VisibilityState::FadingOut, VisibilityState::Invisible, m_FadeOutDuration,
                 m_DelayBeforeFadeOut, false);
            return;
    }
}

void CharacterVisibility::Instant(float alpha, VisibilityState state) {
    // A blink does not hold _idle, so one may still be playing; its next step would overwrite the
    // alpha set below.
    KillFadeTween();
    _idle = false;
    SetAlpha(alpha);
    SetState(state);
    _idle = true;
}

void CharacterVisibility::Fade(float from, float to, VisibilityState during, VisibilityState after,
                               float duration, float delay, bool updateSkinFirst) {
    _idle = false;
    // Kept outside the tween so that OnActivate can land a fade whose tween was killed.
    _fadeEnd = FadeEnd{to, after};
    // Starts from the fixed value, not the current alpha: a fade-out from semi-transparent jumps
    // from 0.35 to 1 before falling.
    SetAlpha(from);
    SetState(during);
    // Without this the skin would keep its earlier alpha through the delay.
    if (updateSkinFirst) UpdateSkinRenderers();
    _fade = engine::Tweens::Float(from, to, std::max(0.0f, duration),
                                  [this](float alpha) {
                                      SetAlpha(alpha);
                                      UpdateSkinRenderers();
                                  })
                .SetDelay(std::max(0.0f, delay))
                .SetLink(*this)
                .OnComplete([this] { EndFade(); });
    _fadeTween = _fade;
}

void CharacterVisibility::EndFade() {
    const FadeEnd end = _fadeEnd;
    SetAlpha(end.alpha);
    // Raised while _idle is still false, so a listener's request waits for the RunPending below.
    SetState(end.state);
    _idle = true;
    RunPending();
}

void CharacterVisibility::KillFadeTween() {
    if (_fadeTween.IsActive() && _fadeTween.IsPlaying()) _fadeTween.Kill();
}

// Lifecycle -------------------------------------------------------------------

void CharacterVisibility::OnCreate() {
    if (m_SetVisibleOnAwake) SetVisibility(true, true);
}

// A killed tween does not reach EndFade, so _idle false with _fade inactive marks an interrupted
// fade. A fade-out cut at alpha 0.6 goes straight to 0 and Invisible.
void CharacterVisibility::OnActivate() {
    // A fade cut short by deactivation lands on its end state.
    if (!_idle && !_fade.IsActive()) EndFade();
}

void CharacterVisibility::OnDeactivate() {
    // A blink begun during a fade takes over _fadeTween, so both handles are killed to stop both
    // tweens.
    _fadeTween.Kill();
    _fade.Kill();
}

ENGINE_DEFINE_ENUM(CharacterVisibility::VisibilityState, "CharacterVisibility.VisibilityState",
                   Visible, Invisible, FadingIn, FadingOut, SemiTransparent)

}  // namespace Corvale::Character::Visual

ENGINE_DEFINE_TYPE(Corvale::Character::Visual::CharacterVisibility, "CharacterVisibility") {
    using Corvale::Character::Visual::CharacterVisibility;
    type.Field("m_OtherRenderers", &CharacterVisibility::m_OtherRenderers);
    type.Field("m_SetVisibleOnAwake", &CharacterVisibility::m_SetVisibleOnAwake);
    type.Field("m_FadeInDuration", &CharacterVisibility::m_FadeInDuration);
    type.Field("m_FadeOutDuration", &CharacterVisibility::m_FadeOutDuration);
    type.Field("m_DelayBeforeFadeIn", &CharacterVisibility::m_DelayBeforeFadeIn);
    type.Field("m_DelayBeforeFadeOut", &CharacterVisibility::m_DelayBeforeFadeOut);
    type.Field("m_CharacterController", &CharacterVisibility::m_CharacterController);
    type.Field("m_CharacterSkin", &CharacterVisibility::m_CharacterSkin);
    type.Field("m_IsAlwaysVisible", &CharacterVisibility::m_IsAlwaysVisible);
    type.Property("State", &CharacterVisibility::State);
    type.Property("CurrentAlpha", &CharacterVisibility::CurrentAlpha);
    type.Method("UpdateSkinRenderers", &CharacterVisibility::UpdateSkinRenderers);
    type.Method("SetAsSemiTransparent", &CharacterVisibility::SetAsSemiTransparent);
}
