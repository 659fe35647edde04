/*
 * Gathers the facts of the running level and lowers a spawn point's authored NPC settings to what
 * that level permits. Initialize takes a snapshot through NPCLevelGates::Current and passes it to
 * ApplyLevelGates, which overwrites the point's own fields, so the authored values are not kept.
 */
#include "core/environment/npc_spawn_point.h"

#include "core/environment/level_specifics.h"
#include "core/level_management/level_manager.h"
#include "core/managers/game_config_ab_test.h"
#include "core/managers/game_controller.h"
#include "engine/log/log.h"

namespace Corvale::Environment {

using Kind = Character::Roles::CrewmateType;

NPCLevelGates NPCLevelGates::Current() {
    NPCLevelGates level;
    // Without a configuration the field keeps its default of true, so the gates by level number
    // still apply.
    if (HasConfiguration()) {
        level.hasNPCUpdate = Managers::GameController::Instance()->m_GameConfig->hasNPCUpdate;
    }
    level.levelNumber = LevelManagement::LevelManager::CurrentLevelNumber();
    const LevelSpecifics* specifics = LevelSpecifics::Instance();
    level.isBonusLevel = specifics && specifics->m_IsBonusLevel;
    return level;
}

bool NPCLevelGates::HasConfiguration() {
    const Managers::GameController* controller = Managers::GameController::Instance();
    return controller && controller->m_GameConfig;
}

void NPCSpawnPoint::Initialize() {
    ApplyLevelGates(NPCLevelGates::Current());
}

void NPCSpawnPoint::ApplyLevelGates(const NPCLevelGates& level) {
    if (!level.hasNPCUpdate) {
        // The kind must be tested before the next line overwrites it, or an AlwaysAggro point
        // would keep its tasks.
        if (CrewmateType == Kind::AlwaysAggro) NPCTaskList.clear();
        CrewmateType = Kind::Regular;
        IsCaged = false;
        CrewmateHealth = 1;
        return;
    }
    const int l = level.levelNumber;
    // Only level 1 itself leaves here; a level number of -1 goes on and fails each minimum below.
    if (l == 1) return;
    // The gates are independent of each other. On level 60 a Shield point stays as it is, since 60
    // is not below 50, but a hit count of 2 drops to 1, since 60 is below 65.
    if (CrewmateType == Kind::Shield && l < MIN_LEVEL_FOR_SHIELD_NPC) {
        CrewmateType = Kind::Regular;
    }
    if (CrewmateType == Kind::Ranged && l < MIN_LEVEL_FOR_RANGED_NPC) {
        CrewmateType = Kind::Regular;
        engine::Log::Info("Setting Ranged as Regular");
    }
    if (CrewmateType == Kind::AlwaysAggro && l < MIN_LEVEL_FOR_AGGRO_NPC) {
        CrewmateType = Kind::Regular;
        NPCTaskList.clear();
    }
    if (CrewmateHealth > 1 && l < MIN_LEVEL_FOR_2X_HEALTH_NPC) CrewmateHealth = 1;
    if (IsCaged && l < MIN_LEVEL_FOR_CAGE && !level.isBonusLevel) IsCaged = false;
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::NPCSpawnPoint, "NPCSpawnPoint") {
    using Corvale::Environment::NPCSpawnPoint;
    type.Field("AssignedSkin", &NPCSpawnPoint::AssignedSkin);
    type.Field("ForDevil", &NPCSpawnPoint::ForDevil);
    type.Field("IsCaged", &NPCSpawnPoint::IsCaged);
    type.Field("CrewmateType", &NPCSpawnPoint::CrewmateType);
    type.Field("CrewmateHealth", &NPCSpawnPoint::CrewmateHealth);
    type.Field("NPCTaskList", &NPCSpawnPoint::NPCTaskList);
}
