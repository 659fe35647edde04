/*
 * Works out how many NPCs a level gets, copies them from templates and gives each a spawn point
 * and a delay. SpawnNPCs drives this: it refreshes the crewmate skins, takes the count from
 * NPCCount, picks the imposter's index, then copies and spawns one NPC at a time, with assistant
 * devils following in Crewmate mode. Missing scene objects are logged and mostly worked around, so
 * one gap in a level does not stop the whole spawn.
 */
#include "characters/controllers/character_manager.h"

#include <algorithm>

#include "characters/controllers/npc_controller.h"
#include "characters/game_switches.h"
#include "characters/roles/assistant_devil.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "characters/skins/skin_manager.h"
#include "core/environment/level_specifics.h"
#include "core/environment/npc_assistant_devil_spawn_point_manager.h"
#include "core/environment/npc_spawn_points_manager.h"
#include "core/level_management/level_manager.h"
#include "core/managers/game_controller.h"
#include "engine/core/clone.h"
#include "engine/core/instance.h"
#include "engine/log/log.h"
#include "foundation/utilities/random_number.h"

namespace Corvale::Character::Controllers {

namespace {

using Managers::GameConfigABTest;
using Managers::GameMode;
using Managers::GameModes;

// The spawn point for the next NPC, or none (logged) without a manager or a point.
template <typename Manager, typename Take>
const Environment::NPCSpawnPoint* SpawnPointFrom(Manager* manager, const char* what, Take take) {
    // The null test comes before take is called, so the callbacks can use the manager by
    // reference. Callers pass a null result on to Spawn, which therefore has to accept having no
    // point.
    if (!manager) {
        engine::Log::Error("CharacterManager: no {} in the level; the NPC stays at m_NPCHolder",
                           what);
        return nullptr;
    }
    const Environment::NPCSpawnPoint* point = take(*manager);
    if (!point) {
        engine::Log::Error("CharacterManager: the {} gave no point; the NPC stays at m_NPCHolder",
                           what);
    }
    return point;
}

constexpr const char* kNpcPoints = "NPC spawn-point manager";
constexpr const char* kAssistantDevilPoints = "assistant-devil spawn-point manager";

}  // namespace

CharacterManager* CharacterManager::Instance() {
    return engine::SceneInstance<CharacterManager>::Get();
}

void CharacterManager::OnCreate() {
    engine::SceneInstance<CharacterManager>::Claim(*this, engine::InstancePolicy::LatestWins);
}

void CharacterManager::OnDestroy() {
    engine::SceneInstance<CharacterManager>::Release(*this);
}

void CharacterManager::SetImposter(Roles::Imposter& imposter) {
    // A single reference is kept, so a later call replaces the earlier imposter.
    _imposter = &imposter;
}

int CharacterManager::NPCCount() const {
    const Environment::LevelSpecifics* level = Environment::LevelSpecifics::Instance();
    const GameModes mode = GameMode::Mode();
    int n = 0;
    if (level) {
        // The cap applies to the level's own total; the adjustments and the override below are not
        // capped again.
        n = std::min(level->m_TotalNPC.Get(), kMaxNpcCount);
        const bool regular = !level->m_IsTutorialLevel && !level->m_IsBonusLevel;
        // Trims to 3 in the Imposter mode, outside tutorial and bonus levels. It runs before the
        // playerEmpowered step, so the two combine: with both on, a count of 5 becomes 3 here and
        // then 4 below, unless the level keeps its count.
        if (regular && mode == GameModes::Imposter && SwitchOn(&GameConfigABTest::limitNPC) &&
            n > 3) {
            n = 3;
        }
        // Adds one NPC to small levels: 2 becomes 3 and 3 becomes 4. A count of 4 becomes 5 only
        // from mission 3 on, and counts above 4 are left as they are.
        if (SwitchOn(&GameConfigABTest::playerEmpowered) && regular && n <= 4 &&
            mode == GameModes::Imposter && !level->m_KeepSameForAutoKillMode) {
            if (n < 4) {
                n = n + 1;
            } else if (LevelManagement::LevelManager::CurrentMissionNumber() > 2) {
                n = 5;
            }
        }
    } else {
        engine::Log::Error("CharacterManager: no LevelSpecifics in the scene; no NPC count");
    }
    // Replaces whatever was worked out above, even when there is no LevelSpecifics; only the
    // minimum for the Crewmate role still applies afterwards.
    if (Managers::GameController::OverrideNPCCount) {
        n = Managers::GameController::OverrideNPCCountValue;
    }
    // One NPC is the imposter in the Crewmate role.
    if (mode == GameModes::Crewmate) n = std::max(n, 1);
    return n;
}

NpcController* CharacterManager::CopyUnderHolder(const engine::Ref<NpcController>& original,
                                                 const char* what) {
    // Null comes back only when the template is missing, and callers then skip that NPC. A missing
    // holder is logged, but the copy is still made, with no parent.
    const NpcController* source = original.Get();
    if (!source) {
        engine::Log::Error("CharacterManager on '{}': no {} template; that NPC is skipped", Name(),
                           what);
        return nullptr;
    }
    engine::Transform* holder = m_NPCHolder.Get();
    if (!holder) {
        engine::Log::Error("CharacterManager on '{}': no m_NPCHolder; the NPC stays at the top",
                           Name());
    }
    return &engine::Instantiate(*source, holder);
}

void CharacterManager::SpawnNPCs(bool preSpawned) {
    if (Skins::SkinManager* skins = Skins::SkinManager::Instance()) {
        skins->UpdateCrewmateAvailableSkins();
    } else {
        engine::Log::Error("CharacterManager: no SkinManager in the scene; no crewmate skins");
    }
    // Counted once, so the range of the imposter draw and the loop bound agree.
    const int n = NPCCount();
    const bool crewmateMode = GameMode::Mode() == GameModes::Crewmate;
    Environment::NPCSpawnPointsManager* points = Environment::NPCSpawnPointsManager::Instance();
    // No loop index equals -1, so outside the Crewmate mode each copy comes from the crewmate
    // template.
    int imposterIndex = -1;
    if (crewmateMode) {
        // NPCCount has raised n to at least 1 in this mode, so the draw has something to choose
        // from. The result has to lie between 0 and n - 1, or no copy would be the imposter.
        imposterIndex = Pellbrook::Utilities::RandomNumber::GetNextRandomNumber(n);
        // Has to precede the loop, where NPCs start taking points: the imposter may have any
        // index, so crewmates may draw theirs before it does.
        if (points) points->SeparateDevilSpawnPoint();
    }
    for (int i = 0; i < n; ++i) {
        const bool imposter = i == imposterIndex;
        NpcController* npc = imposter ? CopyUnderHolder(m_ImposterNPC, "imposter")
                                      : CopyUnderHolder(m_CrewmateNPC, "crewmate");
        // A skipped NPC still uses up its index, so the others keep their own delays.
        if (!npc) continue;
        const Environment::NPCSpawnPoint* point =
            SpawnPointFrom(points, kNpcPoints, [imposter](Environment::NPCSpawnPointsManager& m) {
                return imposter ? m.SpawnPointForDevil() : m.GetRandomSpawnPoint();
            });
        // Delays grow with the index: an initial delay of 1 and a step of 0.5 give 1, 1.5 and 2 to
        // the first three NPCs.
        npc->Spawn(preSpawned, m_InitialNpcDelay + m_SequentialNpcDelay * static_cast<float>(i),
                   point);
    }
    if (crewmateMode) SpawnAssistantDevils(preSpawned);
}

void CharacterManager::SpawnAssistantDevils(bool preSpawned) {
    Environment::NPCAssistantDevilSpawnPointManager* points =
        Environment::NPCAssistantDevilSpawnPointManager::Instance();
    // The number of devils comes from the level's manager, not from NPCCount, so they are extra to
    // that count. Without a manager the total is 0 and none are made, with no error logged.
    const int count = points ? points->Total() : 0;
    for (int i = 0; i < count; ++i) {
        NpcController* npc = CopyUnderHolder(m_AssistantDevilNPC, "assistant devil");
        if (!npc) continue;
        const Environment::NPCSpawnPoint* point = SpawnPointFrom(
            points, kAssistantDevilPoints, [](Environment::NPCAssistantDevilSpawnPointManager& m) {
                return m.GetRandomSpawnPoint();
            });
        // The index starts again at 0, so the first devil has the same delay as the first NPC of
        // SpawnNPCs instead of queuing behind the last one.
        npc->Spawn(preSpawned, m_InitialNpcDelay + m_SequentialNpcDelay * static_cast<float>(i),
                   point);
    }
}

void CharacterManager::HideAllDeadBody(float delay) {
    for (const engine::Ref<Roles::Crewmate>& crewmate : _deadCrewmates) {
        // The list holds references, so an entry whose crewmate has been destroyed reads as null
        // and is passed over.
        if (Roles::Crewmate* dead = crewmate.Get()) dead->HideDeadBodyWithDelay(delay);
    }
}

}  // namespace Corvale::Character::Controllers

ENGINE_DEFINE_TYPE(Corvale::Character::Controllers::CharacterManager, "CharacterManager") {
    using Corvale::Character::Controllers::CharacterManager;
    type.Field("m_InitialNpcDelay", &CharacterManager::m_InitialNpcDelay);
    type.Field("m_SequentialNpcDelay", &CharacterManager::m_SequentialNpcDelay);
    type.Field("m_CrewmateNPC", &CharacterManager::m_CrewmateNPC);
    type.Field("m_ImposterNPC", &CharacterManager::m_ImposterNPC);
    type.Field("m_AssistantDevilNPC", &CharacterManager::m_AssistantDevilNPC);
    type.Field("m_NPCHolder", &CharacterManager::m_NPCHolder);
}
