/*
 * Waits at an end trigger for the player and turns the arrival into the level's end, a walk to the
 * stand position and a particle effect. OnStart subscribes only in a bonus level; in other levels
 * the trigger stays unused, though GetNPCStandPosition still answers.
 */
#include "core/managers/bonus_level_controller.h"

#include "characters/controllers/player_controller.h"
#include "core/constants/game_tags.h"
#include "core/managers/level_controller.h"
#include "engine/core/instance.h"
#include "engine/physics/collider.h"

namespace Corvale::Managers {

BonusLevelController* BonusLevelController::Instance() {
    return engine::SceneInstance<BonusLevelController>::Get();
}

void BonusLevelController::OnCreate() {
    engine::SceneInstance<BonusLevelController>::Claim(*this, engine::InstancePolicy::LatestWins);
}

void BonusLevelController::OnDestroy() {
    engine::SceneInstance<BonusLevelController>::Release(*this);
}

engine::Vec3 BonusLevelController::GetNPCStandPosition() const {
    const engine::Transform* stand = m_LevelEndPlayerStandPosition.Get();
    // Without a stand transform the controller's own position is the base, so callers still get a
    // point. The offset follows the world axes, whatever way the stand is turned: (2, 0, 30) gives
    // (2, 0, 24).
    const engine::Vec3 position = stand ? stand->Position() : transform().Position();
    return position + engine::Vec3{0, 0, -6};
}

void BonusLevelController::OnStart() {
    LevelController* level = LevelController::Instance();
    Pellbrook::Utilities::TriggerEventLauncher* trigger = m_EndPointTrigger.Get();
    // Tested once, at start: a level controller that appears later does not lead to a
    // subscription.
    if (!trigger || !level || !level->IsBonusLevel()) return;
    trigger->OnTriggerEnterEvent.Add(
        *this, [this](const engine::Ref<engine::GameObject>&, const engine::Ref<engine::Collider>& other) {
            if (engine::Collider* collider = other.Get()) OnEndPointEntered(*collider);
        });
}

void BonusLevelController::OnEndPointEntered(engine::Collider& other) {
    if (!other.CompareTag(Constants::GameTags::PLAYER)) return;
    if (LevelController* level = LevelController::Instance()) level->EndLevel(true);
    auto* player = Character::Controllers::PlayerController::Instance();
    // Ending the level, the walk and the particles do not depend on each other; a missing object
    // skips its own step only.
    if (player && m_LevelEndPlayerStandPosition) {
        player->WalkToLevelEndPoint(m_LevelEndPlayerStandPosition->Position());
    }
    if (engine::ParticleSystem* particles = m_BonusLevelEndParticles.Get()) particles->Play(true);
}

}  // namespace Corvale::Managers

ENGINE_DEFINE_TYPE(Corvale::Managers::BonusLevelController, "BonusLevelController") {
    using Corvale::Managers::BonusLevelController;
    type.Field("m_EndPointTrigger", &BonusLevelController::m_EndPointTrigger);
    type.Field("m_BonusLevelEndParticles", &BonusLevelController::m_BonusLevelEndParticles);
    type.Field("m_LevelEndPlayerStandPosition", &BonusLevelController::m_LevelEndPlayerStandPosition);
}
