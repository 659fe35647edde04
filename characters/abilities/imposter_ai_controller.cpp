/*
 * Answers two static questions from the current scene: how much health a blow takes and whether
 * the player may be struck now. Both read the player's health through one helper, and the kill
 * rule compares it with the damage rule's result, so changing a damage constant also shifts which
 * blows count as lethal.
 */
#include "characters/abilities/imposter_ai_controller.h"

#include "characters/abilities/character_health.h"
#include "characters/controllers/character_manager.h"
#include "characters/controllers/player_controller.h"
#include "characters/roles/imposter.h"
#include "core/environment/level_specifics.h"
#include "core/managers/level_controller.h"
#include "engine/time/time.h"

namespace Corvale::Character::Abilities {

namespace {

int PlayerHealth() {
    const Controllers::PlayerController* player = Controllers::PlayerController::Instance();
    const CharacterHealth* bar = player ? player->HealthBar.Get() : nullptr;
    // Without a player or a bar the health reads as MAX_VALUE.
    return bar ? bar->Health() : CharacterHealth::MAX_VALUE;
}

}  // namespace

int ImposterAIController::DAMAGE_TO_PLAYER() {
    const Managers::LevelController* referee = Managers::LevelController::Instance();
    const float startedAt = referee ? referee->LevelStartedAt() : 0;
    const bool early = engine::Time::Now() - startedAt < kEarlyDamageSeconds;
    // At health 50, 10 s into the level, the blow is 45 and leaves 5; from 30 s on it is 51 and
    // kills.
    return PlayerHealth() < kEarlyDamageBelowHealth && early ? kEarlyDamage : kDamage;
}

bool ImposterAIController::CanKillPlayer() {
    const Controllers::PlayerController* player = Controllers::PlayerController::Instance();
    if (!player) return false;
    const Environment::LevelSpecifics* level = Environment::LevelSpecifics::Instance();
    if (level && level->m_IsTutorialLevel) return false;
    if (player->IsInvisible()) return false;
    // The comparison is strict: after the early period, health 52 against 51 passes here, while
    // health 51 would be a kill and goes on to the checks below.
    if (DAMAGE_TO_PLAYER() < PlayerHealth()) return true;
    Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance();
    if (!registry) return false;
    const Roles::Imposter* imposter = registry->Imposter();
    return (imposter && imposter->IsInImposterMode()) || !registry->DeadCrewmates().empty();
}

}  // namespace Corvale::Character::Abilities

ENGINE_DEFINE_TYPE(Corvale::Character::Abilities::ImposterAIController, "ImposterAIController") {}
