#pragma once
// CharacterManager: the level scene's registry of characters (the latest
// created is the instance) and the spawner of the level's NPCs.
//
// Lists (all empty with the scene): every body in creation order (never
// removed); the crewmates, the living and the dead ones; caged NPCs; the
// followers; the alertable crewmates; the assistant devils, all and living;
// and the level's imposter, which stays set after it dies or is caught.
//
// SpawnNPCs (pre-spawned), once per level:
// - n = the level's NPC count for the role, at most 7; in the Imposter role on
//   a regular level, with limitNPC on, at most 3; with playerEmpowered on, a
//   regular level, n <= 4, the Imposter role and m_KeepSameForAutoKillMode
//   off: 4 becomes 5 from mission 3 on, fewer become n + 1; the debug
//   override replaces n. In the Crewmate role n is at least 1, since one NPC
//   is the imposter.
// - In the Crewmate role one index, drawn uniformly, is the imposter: it is
//   copied from the imposter template and placed on the imposter's spawn
//   point; every other NPC is a crewmate on a point of the NPC spawn manager.
//   Then, in the Crewmate role, one assistant devil per point of the
//   assistant-devil spawn manager.
// - Every copy goes under m_NPCHolder; NPC i spawns after m_InitialNpcDelay +
//   m_SequentialNpcDelay x i (the assistant devils count from 0 again).
// - A missing template is an error and that NPC is skipped; without a spawn
//   manager or point the error is logged and the NPC stays at m_NPCHolder.
#include <vector>

#include "core/managers/game_mode.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Corvale::Character::Roles {
class AssistantDevil;
class Crewmate;
class Imposter;
}  // namespace Corvale::Character::Roles
namespace Corvale::Character::Abilities {
class AlertController;
class FollowTargetController;
}  // namespace Corvale::Character::Abilities

namespace Corvale::Character::Controllers {

class CharacterController;
class NpcController;

class CharacterManager final : public engine::Behaviour {
    ENGINE_TYPE(CharacterManager, engine::Behaviour)
public:
    // After the level's state, settings and referee, before every body.
    static constexpr int kExecutionOrder = -500;
    static constexpr int kMaxNpcCount = 7;

    // Authored.
    float m_InitialNpcDelay = 0;
    float m_SequentialNpcDelay = 0;
    engine::Ref<NpcController> m_CrewmateNPC;
    engine::Ref<NpcController> m_ImposterNPC;
    engine::Ref<NpcController> m_AssistantDevilNPC;
    engine::Ref<engine::Transform> m_NPCHolder;

    static CharacterManager* Instance();

    std::vector<engine::Ref<CharacterController>>& All() { return _all; }
    std::vector<engine::Ref<Roles::Crewmate>>& Crewmates() { return _crewmates; }
    std::vector<engine::Ref<Roles::Crewmate>>& AliveCrewmates() { return _aliveCrewmates; }
    std::vector<engine::Ref<Roles::Crewmate>>& DeadCrewmates() { return _deadCrewmates; }
    std::vector<engine::Ref<NpcController>>& CagedNPCs() { return _cagedNPCs; }
    std::vector<engine::Ref<Abilities::FollowTargetController>>& FollowingNPC() {
        return _followingNPC;
    }
    std::vector<engine::Ref<Abilities::AlertController>>& AlertableCrewmates() {
        return _alertableCrewmates;
    }
    std::vector<engine::Ref<Roles::AssistantDevil>>& AssistantDevils() { return _assistantDevils; }
    std::vector<engine::Ref<Roles::AssistantDevil>>& AliveAssistantDevils() {
        return _aliveAssistantDevils;
    }
    Roles::Imposter* Imposter() const { return _imposter.Get(); }
    void SetImposter(Roles::Imposter& imposter);

    // How many NPCs (assistant devils apart) the level spawns in the current role.
    int NPCCount() const;
    void SpawnNPCs(bool preSpawned);
    // Every dead crewmate's body sinks after the delay.
    void HideAllDeadBody(float delay);

    int ExecutionOrder() const override { return kExecutionOrder; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // A live copy of the template under m_NPCHolder, or none (logged).
    NpcController* CopyUnderHolder(const engine::Ref<NpcController>& original, const char* what);
    void SpawnAssistantDevils(bool preSpawned);

    std::vector<engine::Ref<CharacterController>> _all;
    std::vector<engine::Ref<Roles::Crewmate>> _crewmates;
    std::vector<engine::Ref<Roles::Crewmate>> _aliveCrewmates;
    std::vector<engine::Ref<Roles::Crewmate>> _deadCrewmates;
    std::vector<engine::Ref<NpcController>> _cagedNPCs;
    std::vector<engine::Ref<Abilities::FollowTargetController>> _followingNPC;
    std::vector<engine::Ref<Abilities::AlertController>> _alertableCrewmates;
    std::vector<engine::Ref<Roles::AssistantDevil>> _assistantDevils;
    std::vector<engine::Ref<Roles::AssistantDevil>> _aliveAssistantDevils;
    engine::Ref<Roles::Imposter> _imposter;
};

}  // namespace Corvale::Character::Controllers
