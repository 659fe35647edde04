#pragma once
// NpcController: the body of every computer-controlled character (NPC
// crewmates, the NPC imposter of the Crewmate role, assistant devils). It
// walks on a navigation agent.
//
// - At creation: the body's creation, then its role's Init with this body and
//   the role's sensor set-up.
// - Spawn places the NPC on its spawn point (position, rotation, agent warped
//   there; without a point it stays where it is), activates its role and
//   marks it spawned, raising NPCSpawned: at once when pre-spawned, else
//   `delay` + m_SpawnDelay seconds later (a call that dies with the NPC).
// - SetAsDead marks the body dead and switches the agent on (a death by a
//   punch switches it off again right after).
#include "characters/controllers/character_controller.h"
#include "engine/core/event.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/particle_system.h"

namespace Corvale::Character::Abilities {
class ChunkHealth;
}
namespace Corvale::Environment {
class NPCSpawnPoint;
}

namespace Corvale::Character::Controllers {

class NpcController final : public CharacterController {
    ENGINE_TYPE(NpcController, CharacterController)
public:
    // Authored.
    engine::Ref<engine::ParticleSystem> m_SpawnParticle;
    float m_SpawnDelay = 0;
    float m_ActivationDelay = 0;
    engine::Ref<Abilities::ChunkHealth> m_ChunkHealth;

    engine::Event<> NPCSpawned;

    engine::NavMeshAgent* Agent() const { return _agent.Get(); }
    Abilities::ChunkHealth* ChunkHealth() const { return m_ChunkHealth.Get(); }

    void Spawn(bool preSpawned, float delay, const Environment::NPCSpawnPoint* spawnPoint);
    // Marks the NPC spawned and raises NPCSpawned.
    void SetAsSpawned();
    void SetAsDead() override;

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::NavMeshAgent> _agent;
};

}  // namespace Corvale::Character::Controllers
