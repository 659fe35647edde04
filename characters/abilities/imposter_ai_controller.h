#pragma once
// ImposterAIController: the NPC imposter's decisions in the Crewmate role. For
// now only the rules other parts read:
//
// - DAMAGE_TO_PLAYER: the health the player's crewmate loses to one blow of
//   the imposter: 51, or 45 while the player's health is below 60 and fewer
//   than 30 s of scaled time have passed since the level started.
// - CanKillPlayer: never on tutorial levels or while the player is invisible;
//   always when the blow will not kill (DAMAGE_TO_PLAYER below the player's
//   health); otherwise only when the imposter shows its true form or a
//   crewmate has died (the registry's dead crewmates are not empty).
//   Without a player it answers false.
#include "engine/core/behaviour.h"

namespace Corvale::Character::Abilities {

class ImposterAIController final : public engine::Behaviour {
    ENGINE_TYPE(ImposterAIController, engine::Behaviour)
public:
    static constexpr int kDamage = 51;
    static constexpr int kEarlyDamage = 45;
    static constexpr int kEarlyDamageBelowHealth = 60;
    static constexpr float kEarlyDamageSeconds = 30;

    static int DAMAGE_TO_PLAYER();
    static bool CanKillPlayer();
};

}  // namespace Corvale::Character::Abilities
