/*
 * Takes a computer-controlled character from hidden creation through spawning, optional caging and
 * release to frame-by-frame steering on a belt. Creation looks up the graph runner, agent and task
 * controller that the later steps use, so it has to run before Spawn. Spawn dresses and places the
 * body, cages it or activates its role, applies health and tasks, then reveals it and schedules
 * the start of its graph. Caging switches the agent off, which also stops the belt steering, until
 * the cage's opened event turns it on again. The game mode is read afresh at each step, not
 * stored.
 */
#include "characters/controllers/npc_controller.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/abilities/character_emotions.h"
#include "characters/abilities/chunk_health.h"
#include "characters/controllers/character_manager.h"
#include "characters/controllers/player_controller.h"
#include "characters/roles/assistant_devil.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "characters/skins/character_skin.h"
#include "characters/tasks/npc_task.h"
#include "characters/tasks/npc_task_controller.h"
#include "characters/visual/character_visibility.h"
#include "core/environment/gem_data.h"
#include "core/environment/gem_manager.h"
#include "core/environment/level_specifics.h"
#include "core/environment/npc_cage.h"
#include "core/environment/npc_spawn_point.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "engine/bt/graph_owner.h"
#include "engine/core/enum_info.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/schedule/scheduler.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "foundation/utilities/random_number.h"

namespace Corvale::Character::Controllers {

namespace {

using Managers::GameMode;
using Managers::GameModes;

// A scene without LevelSpecifics counts as a regular level, so freeing a caged NPC there still
// pays gems.
bool IsBonusLevel() {
    const Environment::LevelSpecifics* level = Environment::LevelSpecifics::Instance();
    return level && level->m_IsBonusLevel;
}

engine::Vec3 Horizontal(engine::Vec3 v) {
    return {v.x, 0, v.z};
}

// The push of the belt along its direction for the desired velocity v.
float BeltPush(engine::Vec3 v, engine::Vec3 beltDirection, float currentSpeed) {
    const float angle = engine::Angle(v.Normalized(), beltDirection);
    // Walking with the belt or across it, or hardly moving at all, gets the full push; the
    // reduction below is for walking against it.
    if (angle <= 90 || v.Length() <= NpcController::kMinSteerSpeed) {
        return NpcController::kBeltPush;
    }
    // Straight against the belt (180 degrees) the clamp gives 0, so the push is 4 x 0.3 = 1.2 for
    // a slow role and 4 x 0.5 = 2 for a fast one. At 135 degrees the clamp gives 0.5, and the
    // pushes are 2.6 and 3. Close to 90 degrees both approach 4, so there is no jump where the
    // reduction begins.
    const float e = currentSpeed < 4 ? 0.3f : 0.5f;
    return NpcController::kBeltPush * (e + std::clamp((180 - angle) / 90, 0.0f, 1.0f) * (1 - e));
}

}  // namespace

void NpcController::OnCreate() {
    CharacterController::OnCreate();
    if (Roles::CharacterRole* role = Role()) {
        role->Init(*this);
        role->InitNearbyCharacterVisibility();
    } else {
        engine::Log::Error("NpcController on '{}': no role", Name());
    }
    // Each of these may be absent, so later uses test the reference first.
    _fsm = GetComponent<engine::bt::GraphOwner>();
    _agent = GetComponent<engine::NavMeshAgent>();
    _taskController = GetComponent<Tasks::NPCTaskController>();
    // Hiding comes before the listener is added, so this first change does not reach
    // OnVisibilityChanged.
    HideInstantly();
    if (Visual::CharacterVisibility* visibility = CharacterVisibility()) {
        visibility->CharacterVisibilityChanged.Add(*this, [this] { OnVisibilityChanged(); });
    }
}

void NpcController::OnStart() {
    // A pre-spawned Spawn may have run between creation and start; hiding without this test would
    // undo its reveal.
    if (!IsSpawned()) HideInstantly();
}

void NpcController::HideInstantly() {
    if (Visual::CharacterVisibility* visibility = CharacterVisibility()) {
        visibility->SetVisibility(false, true);
    }
}

bool NpcController::IsAssistantDevil() const {
    return dynamic_cast<const Roles::AssistantDevil*>(Role()) != nullptr;
}

// Spawning -------------------------------------------------------------------

void NpcController::Spawn(bool preSpawned, float delay,
                          const Environment::NPCSpawnPoint* spawnPoint) {
    if (!spawnPoint) {
        engine::Log::Error("NpcController on '{}': no spawn point; it stays hidden and unspawned",
                           Name());
        if (Roles::CharacterRole* role = Role()) role->SetAsActived();
        return;
    }
    Skins::CharacterSkin* skin = CharacterSkin();
    // CreateNew on the point means that no skin is assigned, and the body keeps the one it has.
    if (skin && spawnPoint->AssignedSkin != Skins::Skin::CreateNew) {
        skin->SetSkin(spawnPoint->AssignedSkin);
    }
    const engine::Transform& pose = spawnPoint->transform();
    transform().SetPositionAndRotation(pose.Position(), pose.Rotation());
    // The agent is moved along with the transform, while it is still on; EncageNPC may switch it
    // off further down.
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->Warp(pose.Position());

    const bool assistantDevil = IsAssistantDevil();
    if (assistantDevil) {
        if (engine::NavMeshAgent* agent = _agent.Get()) {
            agent->m_AvoidancePriority = kPushingPriority;
        }
    } else {
        SetPriorityToPushOthers(false);
    }
    // The name is built from the worn skin, so this has to follow SetSkin above.
    SetName();

    const GameModes mode = GameMode::Mode();
    // A caged NPC's role is left inactive here; OnCageOpened activates it on release. EncageNPC
    // does so itself when there is no cage.
    if (spawnPoint->IsCaged && (mode == GameModes::Crewmate || IsBonusLevel())) {
        EncageNPC();
    } else if (Roles::CharacterRole* role = Role()) {
        role->SetAsActived();
    }
    ApplyHealthAndKind(*spawnPoint);
    ApplyTaskList(*spawnPoint);

    if (preSpawned) {
        // Caging is already settled at this point, so a visibility change raised by the reveal
        // finds the caged mark set and brings up the sad emoji.
        SetAsSpawned();
        ShowAtSpawn(true);
        engine::Schedule::After(m_ActivationDelay, [this] { StartGraph(); }, {.owner = this});
        return;
    }
    // All three steps are timed from this call, not chained. With a delay of 2, m_SpawnDelay 0.5
    // and m_ActivationDelay 1, the effect plays at 2, the NPC is spawned at 2.5 and its graph
    // starts at 3.5. The cage is not consulted, so a caged NPC's graph starts on the same
    // schedule.
    const double shownAt = static_cast<double>(delay) + m_SpawnDelay;
    engine::Schedule::After(delay,
                            [this] {
                                if (engine::ParticleSystem* effect = m_SpawnParticle.Get())
                                    effect->Play();
                            },
                            {.owner = this});
    engine::Schedule::After(shownAt,
                            [this] {
                                SetAsSpawned();
                                if (GameMode::Mode() == GameModes::Imposter || IsAssistantDevil()) {
                                    ShowAtSpawn(false);
                                }
                            },
                            {.owner = this});
    engine::Schedule::After(shownAt + m_ActivationDelay, [this] { StartGraph(); }, {.owner = this});
}

void NpcController::ApplyHealthAndKind(const Environment::NPCSpawnPoint& point) {
    Abilities::ChunkHealth* chunks = m_ChunkHealth.Get();
    const bool imposterMode = GameMode::Mode() == GameModes::Imposter;
    if (chunks) {
        // A point's health of 0 becomes 1 chunk and a health of 5 becomes 3.
        chunks->SetChunk(imposterMode ? std::clamp(point.CrewmateHealth, kMinChunks, kMaxChunks)
                                      : kMinChunks);
    } else {
        engine::Log::Error("NpcController on '{}': no m_ChunkHealth", Name());
    }
    if (auto* crewmate = dynamic_cast<Roles::Crewmate*>(Role())) {
        // Regular is written explicitly, so a special type set on the point has no effect outside
        // the Imposter role.
        crewmate->SetCrewmateType(imposterMode ? point.CrewmateType : Roles::CrewmateType::Regular);
    }
}

void NpcController::ApplyTaskList(const Environment::NPCSpawnPoint& point) {
    // A point without tasks leaves the controller's own list untouched.
    if (point.NPCTaskList.empty()) return;
    const GameModes mode = GameMode::Mode();
    const bool takesTasks =
        (IsAssistantDevil() && mode == GameModes::Crewmate) ||
        (dynamic_cast<const Roles::Crewmate*>(Role()) && mode == GameModes::Imposter);
    if (!takesTasks) return;
    Tasks::NPCTaskController* tasks = _taskController.Get();
    if (!tasks) {
        engine::Log::Error("NpcController on '{}': no NPCTaskController for the point's tasks",
                           Name());
        return;
    }
    Tasks::NPCTaskController::TaskList list;
    for (const engine::Ref<engine::Behaviour>& entry : point.NPCTaskList) {
        // The cast drops empty references and behaviours that are not NPC tasks. If nothing is
        // left, the empty list is still handed over.
        if (auto* task = dynamic_cast<Tasks::NPCTask*>(entry.Get())) list.emplace_back(task);
    }
    tasks->SetAvailableTaskList(std::move(list));
}

void NpcController::ShowAtSpawn(bool instant) {
    if (Visual::CharacterVisibility* visibility = CharacterVisibility()) {
        visibility->SetVisibility(true, instant);
    }
}

void NpcController::StartGraph() {
    engine::bt::GraphOwner* fsm = _fsm.Get();
    if (!fsm) {
        engine::Log::Error("NpcController on '{}': no behaviour graph runner", Name());
        return;
    }
    fsm->SetEnabled(true);
    fsm->StartGraph();
}

void NpcController::SetAsSpawned() {
    // The flag is set before the event, so listeners already see the NPC as spawned. Nothing
    // guards against a repeat: a second call raises the event again.
    SetIsSpawned(true);
    NPCSpawned.Raise();
}

void NpcController::SetPriorityToPushOthers(bool push) {
    engine::NavMeshAgent* agent = _agent.Get();
    if (!agent) return;
    // The random part is drawn on each call, so switching pushing on and off again does not bring
    // back the earlier priority.
    agent->m_AvoidancePriority =
        push ? kPushingPriority
             : kNormalPriority +
                   Pellbrook::Utilities::RandomNumber::GetNextRandomNumber(kPriorityRange);
}

void NpcController::SetName() {
    Skins::Skin skin = Skins::Skin::CreateNew;
    if (const Skins::CharacterSkin* switcher = CharacterSkin()) {
        skin = switcher->CurrentSkin() != Skins::Skin::CreateNew ? switcher->CurrentSkin()
                                                                 : switcher->DefaultSkin();
    }
    const Roles::CharacterRole* role = Role();
    if (dynamic_cast<const Roles::Imposter*>(role)) {
        gameObject().SetName("Imp_" + engine::EnumName(skin));
    } else if (dynamic_cast<const Roles::Crewmate*>(role)) {
        gameObject().SetName("Crew_" + engine::EnumName(skin));
    } else if (dynamic_cast<const Roles::AssistantDevil*>(role)) {
        gameObject().SetName("Assistant_Devil");
    }
}

// Cage -----------------------------------------------------------------------

void NpcController::EncageNPC() {
    Environment::NPCCage* cage = m_NPCCage.Get();
    if (!cage) {
        engine::Log::Error("NpcController on '{}': a caged point but no m_NPCCage; it walks free",
                           Name());
        if (Roles::CharacterRole* role = Role()) role->SetAsActived();
        return;
    }
    cage->Show();
    SetIsCaged(true);
    // With the agent off, OnUpdate returns early, and a belt under the cage cannot move the NPC.
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(false);
    if (CharacterManager* registry = CharacterManager::Instance()) {
        registry->CagedNPCs().emplace_back(this);
    } else {
        engine::Log::Error("NpcController on '{}': no CharacterManager to list the caged NPC",
                           Name());
    }
}

void NpcController::OnVisibilityChanged() {
    // The flag is set after the caged test, so changes before caging do not use up the one sad
    // emoji.
    if (!IsCaged() || _gotVisible) return;
    _gotVisible = true;
    ShowEmotion(Abilities::CharacterEmotions::EmotionType::Sad);
}

void NpcController::ShowEmotion(Abilities::CharacterEmotions::EmotionType emotion) {
    const Roles::CharacterRole* role = Role();
    if (Abilities::CharacterEmotions* emotions = role ? role->CharacterEmotions() : nullptr) {
        emotions->ShowEmotion(emotion, kEmotionSeconds);
    }
}

void NpcController::FreeEncagedNPC() {
    // The mark is not cleared after release, so a second call, while the cage opens or later,
    // neither pays gems nor opens it again.
    if (!IsCaged() || _isBeingFreed) return;
    _isBeingFreed = true;
    Environment::NPCCage* cage = m_NPCCage.Get();
    if (!IsBonusLevel()) {
        // The reward is paid before the cage opens, and also when the cage turns out to be gone.
        // Without gem data the gems are still scattered, with an earning of 0.
        if (Environment::GemManager* gems = Environment::GemManager::Instance()) {
            const Environment::GemData* data = gems->m_GemData.Get();
            gems->SpawnGems(transform().Position() + engine::Vec3::Up(), kUncageGemCount,
                            data ? data->m_NPCUncagedEarning : 0);
        } else {
            engine::Log::Error("NpcController on '{}': no GemManager for the uncage reward",
                               Name());
        }
    }
    if (!cage) {
        engine::Log::Error("NpcController on '{}': its cage is gone; it is freed at once", Name());
        OnCageOpened();
        return;
    }
    // The handler must disconnect itself, but its connection exists only once Add has returned;
    // the shared pointer lets the lambda hold it before it is filled in.
    auto connection = std::make_shared<engine::Connection>();
    *connection = cage->GotOpened.Add(*this, [this, connection] {
        connection->Disconnect();
        OnCageOpened();
    });
    // Opening comes after subscribing, so a cage that reports itself open within this call is
    // still heard.
    cage->Open();
}

void NpcController::OnCageOpened() {
    // The agent is on and the caged mark cleared before the role is activated and the player told,
    // so both find an NPC that can walk.
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(true);
    SetIsCaged(false);
    if (Roles::CharacterRole* role = Role()) role->SetAsActived();
    ShowEmotion(Abilities::CharacterEmotions::EmotionType::Happy);
    if (PlayerController* player = PlayerController::Instance()) player->OpenedNPCCage(*this);
}

void NpcController::HideCagedNPC() {
    // The in-back ease lifts the body slightly before it sinks.
    engine::Tweens::LocalMoveY(transform(), kHiddenCageHeight, kHideCagedSeconds)
        .SetEase(engine::Ease::InBack);
}

// Death and the agent ----------------------------------------------------------

void NpcController::SetAsDead() {
    // The death mark comes first, so once the agent is on, OnUpdate no longer steers the body on a
    // belt.
    CharacterController::SetAsDead();
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(true);
}

void NpcController::SetAcceleration(float value) {
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->m_Acceleration = value;
}

// Belt steering ------------------------------------------------------------------

void NpcController::OnUpdate() {
    engine::NavMeshAgent* agent = _agent.Get();
    if (!agent || !agent->IsActiveAndEnabled()) return;
    const Managers::LevelController* referee = Managers::LevelController::Instance();
    const bool stopped = IsDead() || (referee && referee->IsImposterCaught());
    if (!IsOnBelt()) {
        // This undoes the flag SteerOnBelt cleared. It comes before the stopped test, so a dead
        // body that leaves the belt gets it back too.
        agent->m_UpdateRotation = true;
        return;
    }
    if (stopped) return;
    SteerOnBelt(*agent);
}

void NpcController::SteerOnBelt(engine::NavMeshAgent& agent) {
    const Roles::CharacterRole* role = Role();
    // Both speeds used below come from the role; without one, the agent is left as it was.
    if (!role) return;
    agent.m_UpdateRotation = false;
    engine::Transform& own = transform();
    const engine::Vec3 position = own.Position();
    engine::Vec3 v = agent.DesiredVelocity();

    const std::vector<engine::Vec3>& corners = agent.Path().Corners();
    engine::Vec3 target = agent.Destination();
    if (corners.size() >= 2) {
        // Corners within reach are skipped so the body does not turn to one it is about to pass.
        // With corners 0, 0.8 and 3 away, the third is the target; with 0, 0.8 and 1.2, none is
        // far enough and the second stays.
        target = corners[1];
        for (size_t i = 1; i < corners.size(); ++i) {
            if ((corners[i] - position).Length() > kCornerReach) {
                target = corners[i];
                break;
            }
        }
    }
    // The belt has not been added to v yet, so a body that is merely carried along keeps its
    // facing.
    if (v.Length() > kMinSteerSpeed) {
        const engine::Vec3 facing = Horizontal(own.Forward());
        const engine::Vec3 towards = Horizontal(target - position).Normalized();
        // The angular speed acts as a rate, not as degrees per second. With a delta of 0.02, a
        // speed of 10 gives 0.2, and a body 90 degrees off turns 18 this frame; a speed of 120
        // gives 2.4, clamped to 1, and it turns all the way at once.
        const float fraction =
            std::clamp(engine::Time::DeltaTime() * agent.m_AngularSpeed, 0.0f, 1.0f);
        const float turn = engine::SignedAngle(facing, towards, engine::Vec3::Up()) * fraction;
        own.SetRotation(engine::Quat::AngleAxis(turn, engine::Vec3::Up()) * own.Rotation());
    }

    const engine::Vec3 belt = BeltDirection();
    v = v + belt * BeltPush(v, belt, role->MovementSpeed());
    const float limit = role->MovementSpeedMax() + kBeltSpeedAllowance;
    // The cut keeps the direction. With a MovementSpeedMax of 5 the limit is 6.4: walking at 5
    // along the belt makes 9 and is cut to 6.4, while being carried at 4 is left alone.
    if (v.Length() > limit) v = v.Normalized() * limit;
    // Written nowhere else, so BeltVelocity keeps the last value after the body leaves the belt.
    _velocity = v;
    agent.SetVelocity(v);
}

}  // namespace Corvale::Character::Controllers

// The registered strings are separate from the C++ names: renaming a member does not rename its
// entry, and a new authored field needs its own line here.
ENGINE_DEFINE_TYPE(Corvale::Character::Controllers::NpcController, "NpcController") {
    using Corvale::Character::Controllers::NpcController;
    type.Field("m_SpawnParticle", &NpcController::m_SpawnParticle);
    type.Field("m_SpawnDelay", &NpcController::m_SpawnDelay);
    type.Field("m_ActivationDelay", &NpcController::m_ActivationDelay);
    type.Field("m_NPCCage", &NpcController::m_NPCCage);
    type.Field("m_ChunkHealth", &NpcController::m_ChunkHealth);
    type.Method("SetAsSpawned", &NpcController::SetAsSpawned);
    type.Method("SetPriorityToPushOthers", &NpcController::SetPriorityToPushOthers);
    type.Method("FreeEncagedNPC", &NpcController::FreeEncagedNPC);
    type.Method("HideCagedNPC", &NpcController::HideCagedNPC);
    type.Method("SetAcceleration", &NpcController::SetAcceleration);
}
