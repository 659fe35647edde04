#pragma once
// PlayerRingIndicator: the coloured ring under the player (an interface image
// on the ring's own object), coloured by the role played and the imposter's
// form.
//
// - At creation: takes the image on its object and follows the referee's
//   GameReady, GameCompleted and PlayerRevived (no referee: it stays as
//   authored).
// - Game ready: the colour fades over 0.2 s to m_CrewmateModeColor in the
//   Crewmate role, else to m_ImposterModeColorNormal; in the Imposter role it
//   also follows the level imposter's SkinTransformed.
// - Imposter form change: the running fade is dropped and the colour fades
//   over 0.2 s to m_ImposterModeColorTurned (true form) or
//   m_ImposterModeColorNormal (disguise).
// - Game completed with failure: the ring's object switches off; player
//   revived: on again.
// Fades run on scaled time.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine::ui {
class Image;
}

namespace Corvale {

class PlayerRingIndicator final : public engine::Behaviour {
    ENGINE_TYPE(PlayerRingIndicator, engine::Behaviour)
public:
    static constexpr double kColorFadeDuration = 0.2;

    // Authored.
    engine::Color m_CrewmateModeColor = engine::Color::White();
    engine::Color m_ImposterModeColorNormal = engine::Color::White();
    engine::Color m_ImposterModeColorTurned = engine::Color::White();

    engine::ui::Image* Image() const { return _image.Get(); }

protected:
    void OnCreate() override;

private:
    void OnGameReady();
    void OnSkinTransformed(bool transformed);
    void FadeTo(engine::Color color);

    engine::Ref<engine::ui::Image> _image;
};

}  // namespace Corvale
