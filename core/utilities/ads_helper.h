#pragma once
// AdsHelper: a scene component that retunes the imposter while a scene holds
// it. At creation it listens to the referee's GameReady (an error line when the
// scene has no referee); once the level is ready it connects to the level
// imposter's (the registry's) SkinTransformed and KillAbilityChanged:
// - back in its disguise (SkinTransformed false): the tuning of the player's
//   imposter role gets a normal movement speed of kNormalMovementSpeed and the
//   player's current role goes back to its normal speed;
// - kill available (KillAbilityChanged true): the level imposter's tuning gets
//   a kill-transformation cooldown (m_KillSkinCoolDown) of kKillSkinCoolDown.
// The writes change the tuning assets for the rest of the run. The tunings are
// taken when the level is ready, so the player's imposter tuning is still
// reached after the body dropped its unused imposter role. A level without an
// imposter gets a warning and nothing is connected.
#include "characters/data/imposter_data.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Corvale::Utilities {

class AdsHelper final : public engine::Behaviour {
    ENGINE_TYPE(AdsHelper, engine::Behaviour)
public:
    static constexpr float kNormalMovementSpeed = 7;
    static constexpr float kKillSkinCoolDown = 4;

protected:
    void OnCreate() override;

private:
    void OnGameReady();
    void OnSkinTransformed(bool trueForm);
    void OnKillAbilityChanged(bool canKill);

    engine::Ref<Character::Roles::ImposterData> _playerImposterData;
    engine::Ref<Character::Roles::ImposterData> _imposterData;
};

}  // namespace Corvale::Utilities
