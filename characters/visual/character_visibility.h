#pragma once
// CharacterVisibility: each character's visibility state machine, on the
// body's object. It shows and hides the character at once or by fading the
// alpha its skin writes into the fade materials, and can make it
// semi-transparent. Every change of state raises CharacterVisibilityChanged;
// listeners read State() and CurrentAlpha() from inside it.
//
// SetVisibility(visible, instant) is the only way to ask for a show or a hide:
// 1. a faded hide of an m_IsAlwaysVisible character is refused (false);
// 2. a show of a body that is not spawned (or of no body) is refused (false);
//    a show while Visible or FadingIn changes nothing (true);
// 3. a hide while Invisible or FadingOut changes nothing (true);
// 4. otherwise the matching transition becomes the one pending transition
//    (replacing any waiting one) and runs at once when idle (true).
// Refusals and no-ops leave the state and the pending transition as they are.
// SemiTransparent counts as neither shown nor hidden.
//
// Transitions clear the pending one first, and when they end (idle again) run
// whatever is pending then, so a request made while a fade runs or from inside
// an instant transition's event runs right after it:
// - instant show / hide: kills a running fade or blink; alpha 1 / 0, state
//   Visible / Invisible, event;
// - fade-in: alpha 0, state FadingIn, event, skin update; then after
//   m_DelayBeforeFadeIn the alpha rises to 1 over m_FadeInDuration (the tween
//   default ease, scaled time), updating the skin each step; at the end alpha
//   1, state Visible, event;
// - fade-out: alpha 1, state FadingOut, event; then after m_DelayBeforeFadeOut
//   the alpha falls to 0 over m_FadeOutDuration, updating the skin each step;
//   at the end alpha 0, state Invisible, event.
// Idle is false exactly while a fade runs and while an instant transition
// raises its event.
//
// SetAsSemiTransparent: alpha 0.35, state SemiTransparent, event, skin update;
// it neither touches the pending transition nor stops a running fade (whose
// end then sets its own final state).
// BlinkFromCurrentAlpha(seconds, onCompleted): the alpha swings between its
// current value and 1, 0.3 s each way, floor(seconds / 0.3) legs (at least
// one), updating the skin; then onCompleted. The state does not change. It
// takes the fade handle, so an instant transition stops it.
//
// Lifecycle: at creation, m_SetVisibleOnAwake asks for an instant show (refused
// while the body is not spawned). Deactivation kills the running fade or blink
// without completing it. An interrupted fade is landed on its end state when
// the component is active again (so it never stays stuck mid-fade), and the
// pending transition then runs.
//
// The body is m_CharacterController, else the CharacterController on this
// object; the skin is m_CharacterSkin, else the first CharacterSkin under this
// object (both looked up when first needed). Fade lengths and delays default
// to 0 (a fade then ends in the next frame); the character assets author them.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"

namespace Corvale::Character::Controllers {
class CharacterController;
}
namespace Corvale::Character::Skins {
class CharacterSkin;
}

namespace Corvale::Character::Visual {

class CharacterVisibility : public engine::Behaviour {
    ENGINE_TYPE(CharacterVisibility, engine::Behaviour)
public:
    enum class VisibilityState {
        Visible = 0,
        Invisible = 1,
        FadingIn = 2,
        FadingOut = 3,
        SemiTransparent = 4
    };

    static constexpr float kSemiTransparentAlpha = 0.35f;
    static constexpr double kBlinkLegSeconds = 0.3;

    // Authored.
    std::vector<engine::Ref<engine::Renderer>> m_OtherRenderers;
    bool m_SetVisibleOnAwake = false;
    float m_FadeInDuration = 0;
    float m_FadeOutDuration = 0;
    float m_DelayBeforeFadeIn = 0;
    float m_DelayBeforeFadeOut = 0;
    engine::Ref<Controllers::CharacterController> m_CharacterController;
    engine::Ref<Skins::CharacterSkin> m_CharacterSkin;
    bool m_IsAlwaysVisible = false;

    engine::Event<> CharacterVisibilityChanged;

    VisibilityState State() const { return _visibilityState; }
    float CurrentAlpha() const { return _currentAlpha; }
    // Whether the character is hidden.
    bool IsInvisible() const { return _visibilityState == VisibilityState::Invisible; }
    // No fade running.
    bool IsIdle() const { return _idle; }

    bool SetVisibility(bool visible, bool instant);
    void SetAsSemiTransparent();
    void BlinkFromCurrentAlpha(float seconds, std::function<void()> onCompleted = {});
    // Writes the current alpha into the skin's fade materials.
    void UpdateSkinRenderers();

    // Refills m_OtherRenderers with every renderer under the character.
    void GetAllRenderers(bool clearFirst);
    // Hooks kept for content that wires them by name: the first answers its
    // argument, the second does nothing.
    bool DenyVisibilityChange(bool deny) const { return deny; }
    void ActivateOtherRenderers(bool /*active*/) {}

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    enum class Transition { InstantShow, InstantHide, FadeIn, FadeOut };

    Controllers::CharacterController* Body();
    Skins::CharacterSkin* Skin();
    void SetState(VisibilityState state);
    void SetAlpha(float alpha);
    // Runs pending transitions while idle; re-entrant calls leave the work to
    // the outer one, so chains of requests do not nest.
    void RunPending();
    void Begin(Transition transition);
    void Instant(float alpha, VisibilityState state);
    void Fade(float from, float to, VisibilityState during, VisibilityState after, float duration,
              float delay, bool updateSkinFirst);
    // The running fade's end: its alpha and state, event, idle, pending run.
    void EndFade();
    // Kills the fade handle (the fade or a later blink) when it is playing.
    void KillFadeTween();

    struct FadeEnd {
        float alpha = 1;
        VisibilityState state = VisibilityState::Visible;
    };

    VisibilityState _visibilityState = VisibilityState::Visible;
    float _currentAlpha = 1;
    // The running fade or blink, whichever began last.
    engine::TweenHandle _fadeTween;
    // The running fade alone (a blink started during it does not replace it).
    engine::TweenHandle _fade;
    FadeEnd _fadeEnd;
    std::optional<Transition> _pendingAction;
    bool _idle = true;
    bool _runningPending = false;
};
ENGINE_ENUM(CharacterVisibility::VisibilityState)

}  // namespace Corvale::Character::Visual
