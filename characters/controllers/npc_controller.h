#pragma once
// NpcController: the body of every computer-controlled character (NPC
// crewmates, the NPC imposter of the Crewmate role, assistant devils). It
// walks on a navigation agent that its behaviour graph steers.
//
// Creation: the body's creation, the role's Init with this body and its
// sensor set-up; the graph runner, the agent and the task controller are
// looked up on the same object; the character is hidden at once and its
// visibility changes are heard. At its start a body not yet spawned is hidden
// at once again.
//
// Spawn (pre-spawned, delay, point):
// - without a point: an error line; the role is activated where the NPC
//   stands (so the level's lists count it), but the NPC stays hidden,
//   unspawned and without its graph;
// - the point's AssignedSkin is worn unless it is CreateNew; the body takes
//   the point's pose and the agent is warped there;
// - avoidance priority kPushingPriority for an assistant devil, otherwise
//   SetPriorityToPushOthers(false); then SetName;
// - a caged point cages the NPC (EncageNPC) in the Crewmate role or on a
//   bonus level; otherwise the role is activated;
// - in the Imposter role the hit count is the point's CrewmateHealth clamped
//   to 1..3 and a crewmate is of the point's CrewmateType; otherwise one
//   chunk and a crewmate is Regular;
// - a point with tasks gives its tasks (those that are NPC tasks) to the task
//   controller only for an assistant devil in the Crewmate role and for a
//   crewmate in the Imposter role;
// - pre-spawned: spawned (NPCSpawned) and shown at once, the graph starts
//   m_ActivationDelay seconds later (the delay is not used);
// - otherwise, from the call: at `delay` the spawn effect plays; at delay +
//   m_SpawnDelay it is spawned (NPCSpawned) and, in the Imposter role or for
//   an assistant devil, faded in (other NPCs of the Crewmate role appear
//   through the player's view radius); m_ActivationDelay after that the graph
//   runner is enabled and its graph started.
// Every delayed step is bound to the NPC and runs on scaled time.
//
// SetName: "Imp_" + skin name for an imposter, "Crew_" + skin name for a
// crewmate, "Assistant_Devil" for an assistant devil; other roles keep the
// name. The skin name is that of the worn skin, or of DefaultSkin when none
// is worn (CreateNew); with no skin switcher, that of CreateNew.
//
// Cage:
// - EncageNPC shows the cage, marks the body caged, switches the agent off and
//   lists the NPC among the registry's caged NPCs (for good). Without a cage it
//   logs an error and activates the role instead.
// - FreeEncagedNPC, once per cage: opens the cage and, except on a bonus
//   level, scatters kUncageGemCount gems one unit above the NPC worth the gem
//   tuning's m_NPCUncagedEarning; when the cage reports it is open (once): the
//   agent on, uncaged, the role activated, the happy emoji.
// - The first visibility change of a caged NPC shows the sad emoji. Emojis
//   show for kEmotionSeconds.
// - HideCagedNPC: down to local height kHiddenCageHeight over 1 s, in-back.
//
// Belt steering, every frame, with the agent on (while it is off, caged or
// stunned, nothing: steering would push a caged NPC out):
// - dead, or the referee's imposter caught: on a belt nothing; off a belt the
//   agent turns the body again. Alive off a belt: the agent turns the body.
// - on a belt: the agent stops turning the body. v = the desired velocity;
//   the target is the destination with fewer than 2 path corners, else the
//   first corner from the second on farther than kCornerReach from the body,
//   else the second corner. When |v| > kMinSteerSpeed the body turns about
//   the vertical axis towards the target's horizontal direction by the
//   fraction clamp(delta x angular speed, 0, 1). The belt pushes with
//   kBeltPush along its direction, less when walking against it: with a, the
//   angle between v and the belt, above 90 and |v| > kMinSteerSpeed,
//   e = 0.3 below a current speed of 4, else 0.5, and the push is
//   4 x (e + clamp((180 - a) / 90, 0, 1) x (1 - e)). v plus the push, no
//   longer than the role's MovementSpeedMax + kBeltSpeedAllowance, is the
//   agent's velocity (and BeltVelocity).
//
// SetAsDead marks the body dead and switches the agent on (a death by a punch
// switches it off again right after).
#include "characters/abilities/character_emotions.h"
#include "characters/controllers/character_controller.h"
#include "engine/core/event.h"
#include "engine/math/vec3.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/particle_system.h"

namespace engine::bt {
class GraphOwner;
}
namespace Corvale::Character::Abilities {
class ChunkHealth;
}  // namespace Corvale::Character::Abilities
namespace Corvale::Character::Tasks {
class NPCTaskController;
}
namespace Corvale::Environment {
class NPCCage;
class NPCSpawnPoint;
}  // namespace Corvale::Environment

namespace Corvale::Character::Controllers {

class NpcController final : public CharacterController {
    ENGINE_TYPE(NpcController, CharacterController)
public:
    static constexpr int kNormalPriority = 50;
    static constexpr int kPriorityRange = 50;
    static constexpr int kPushingPriority = 30;
    static constexpr int kMinChunks = 1;
    static constexpr int kMaxChunks = 3;
    static constexpr int kUncageGemCount = 10;
    static constexpr float kHiddenCageHeight = -5;
    static constexpr double kHideCagedSeconds = 1;
    static constexpr float kCornerReach = 1.5f;
    static constexpr float kMinSteerSpeed = 0.1f;
    static constexpr float kBeltPush = 4;
    static constexpr float kBeltSpeedAllowance = 1.4f;
    static constexpr float kEmotionSeconds = 2;

    // Authored.
    engine::Ref<engine::ParticleSystem> m_SpawnParticle;
    float m_SpawnDelay = 0;
    float m_ActivationDelay = 0;
    engine::Ref<Environment::NPCCage> m_NPCCage;
    engine::Ref<Abilities::ChunkHealth> m_ChunkHealth;

    engine::Event<> NPCSpawned;

    engine::bt::GraphOwner* FSM() const { return _fsm.Get(); }
    engine::NavMeshAgent* Agent() const { return _agent.Get(); }
    Tasks::NPCTaskController* TaskController() const { return _taskController.Get(); }
    Abilities::ChunkHealth* ChunkHealth() const { return m_ChunkHealth.Get(); }
    // The velocity the last belt steering gave the agent.
    engine::Vec3 BeltVelocity() const { return _velocity; }

    void Spawn(bool preSpawned, float delay, const Environment::NPCSpawnPoint* spawnPoint);
    void SetPriorityToPushOthers(bool push);
    void SetName();
    void EncageNPC();
    void FreeEncagedNPC();
    void HideCagedNPC();
    // Marks the NPC spawned and raises NPCSpawned.
    void SetAsSpawned();
    void SetAsDead() override;
    void SetAcceleration(float value);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    bool IsAssistantDevil() const;
    void ApplyHealthAndKind(const Environment::NPCSpawnPoint& point);
    void ApplyTaskList(const Environment::NPCSpawnPoint& point);
    void ShowAtSpawn(bool instant);
    void StartGraph();
    void HideInstantly();
    void OnVisibilityChanged();
    void ShowEmotion(Abilities::CharacterEmotions::EmotionType emotion);
    void OnCageOpened();
    void SteerOnBelt(engine::NavMeshAgent& agent);

    engine::Ref<engine::bt::GraphOwner> _fsm;
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<Tasks::NPCTaskController> _taskController;
    engine::Vec3 _velocity;
    bool _gotVisible = false;
    bool _isBeingFreed = false;
};

}  // namespace Corvale::Character::Controllers
