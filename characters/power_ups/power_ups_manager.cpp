/*
 * Fills the per-scene slot for the power-ups manager: creation claims it so that the latest one
 * wins, destruction releases it, and Crewmate's HasPowerUp treats an empty slot as nothing
 * equipped.
 */
#include "characters/power_ups/power_ups_manager.h"

#include "engine/core/instance.h"

namespace Corvale::Character::PowerUps {

PowerUpsManager* PowerUpsManager::Instance() {
    return engine::SceneInstance<PowerUpsManager>::Get();
}

void PowerUpsManager::OnCreate() {
    engine::SceneInstance<PowerUpsManager>::Claim(*this, engine::InstancePolicy::LatestWins);
}

void PowerUpsManager::OnDestroy() {
    engine::SceneInstance<PowerUpsManager>::Release(*this);
}

}  // namespace Corvale::Character::PowerUps

ENGINE_DEFINE_TYPE(Corvale::Character::PowerUps::PowerUpsManager, "PowerUpsManager") {}
