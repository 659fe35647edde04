#pragma once
// KillCoolDown: the bar of the imposter's transformation cooldown.
//
// - Creation: its canvas group's alpha 0; listens to the referee's GameReady.
// - GameReady: with m_HideOnCrewmateMode set and a role other than Imposter it
//   does nothing more this level. Otherwise it listens to the level imposter:
//   transformation cooldown, capture (hide), chase (recorded; becoming chased
//   with m_HideOnChaseStarted hides it).
// - Transformation cooldown (seconds) is ignored when the level disables the
//   imposter timer; when the imposter is chased, not inside a vent, and
//   m_HideOnChaseStarted is set; in the Crewmate role while the player's
//   chase controller is not chasing (or the level has none); with no crewmate
//   alive; or for a negative duration. Otherwise the group fades to 1 over
//   0.25 s, the bar (scale 1) shrinks along x to 0 over the duration (linear)
//   and then the group fades to 0 over 0.2 s.
// - Hide: the group's animations stopped, a fade to 0 over 0.2 s.
// Scaled time. A missing referee or imposter is logged and skipped.
#include "engine/core/behaviour.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace Corvale::UI {

class KillCoolDown final : public engine::Behaviour {
    ENGINE_TYPE(KillCoolDown, engine::Behaviour)
public:
    static constexpr double kShowSeconds = 0.25;
    static constexpr double kHideSeconds = 0.2;

    // Authored.
    engine::Ref<engine::ui::Image> m_ImgRing;
    bool m_HideOnCrewmateMode = false;
    bool m_HideOnChaseStarted = false;

    bool IsImposterBeingChased() const { return _isImposterBeingChased; }

protected:
    void OnCreate() override;

private:
    void OnGameReady();
    void OnTransformationCooldownChanged(float duration);
    void Hide();

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    bool _isImposterBeingChased = false;
};

}  // namespace Corvale::UI
