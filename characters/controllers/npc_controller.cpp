#include "characters/controllers/npc_controller.h"

#include "characters/abilities/chunk_health.h"
#include "characters/roles/character_role.h"
#include "core/environment/npc_spawn_point.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/schedule/scheduler.h"

namespace Corvale::Character::Controllers {

void NpcController::OnCreate() {
    CharacterController::OnCreate();
    if (Roles::CharacterRole* role = Role()) {
        role->Init(*this);
        role->InitNearbyCharacterVisibility();
    } else {
        engine::Log::Error("NpcController on '{}': no role", Name());
    }
    _agent = GetComponent<engine::NavMeshAgent>();
}

void NpcController::Spawn(bool preSpawned, float delay,
                          const Environment::NPCSpawnPoint* spawnPoint) {
    if (spawnPoint) {
        const engine::Transform& pose = spawnPoint->transform();
        transform().SetPositionAndRotation(pose.Position(), pose.Rotation());
        if (engine::NavMeshAgent* agent = _agent.Get()) agent->Warp(pose.Position());
    }
    if (Roles::CharacterRole* role = Role()) role->SetAsActived();
    if (preSpawned) {
        SetAsSpawned();
        return;
    }
    engine::Schedule::After(delay + m_SpawnDelay, [this] { SetAsSpawned(); }, {.owner = this});
}

void NpcController::SetAsSpawned() {
    SetIsSpawned(true);
    NPCSpawned.Raise();
}

void NpcController::SetAsDead() {
    CharacterController::SetAsDead();
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(true);
}

}  // namespace Corvale::Character::Controllers

ENGINE_DEFINE_TYPE(Corvale::Character::Controllers::NpcController, "NpcController") {
    using Corvale::Character::Controllers::NpcController;
    type.Field("m_SpawnParticle", &NpcController::m_SpawnParticle);
    type.Field("m_SpawnDelay", &NpcController::m_SpawnDelay);
    type.Field("m_ActivationDelay", &NpcController::m_ActivationDelay);
    type.Field("m_ChunkHealth", &NpcController::m_ChunkHealth);
    type.Method("SetAsSpawned", &NpcController::SetAsSpawned);
}
