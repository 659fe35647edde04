/*
 * Answers questions about catalogue entries and checks the catalogue's numbering. The power-up
 * answers combine an entry's own fields with the game configuration reached through the level
 * manager, and a mission's role is copied to the preferences whenever it is set. Problem() walks
 * worlds, missions and levels in order against running counters; its empty result means that the
 * stored indices equal the positions. The type descriptions at the end list the authored fields
 * and leave out run-time state.
 */
#include "core/level_management/level_data.h"

#include "core/level_management/level_manager.h"
#include "core/level_management/session_keys.h"
#include "core/managers/game_config_ab_test.h"
#include "engine/services/prefs.h"

namespace Corvale::LevelManagement {

ENGINE_DEFINE_ENUM(LevelType, "LevelType", Regular, Tutorial, Bonus, PowerUp)
ENGINE_DEFINE_ENUM(PlayType, "PlayType", Fresh, Retry, Replay)

using Managers::GameModes;

bool LevelData::HasPowerUp() const {
    LevelManager* manager = LevelManager::Instance();
    // A missing manager or configuration counts as not simplified, so the power-up stays
    // available.
    const bool simplified =
        manager && manager->m_GameConfig && manager->m_GameConfig->isMetaSimplified;
    // The index is the one inside the mission: a Regular level at 0 qualifies, a Bonus level at 0
    // or a Regular level at 1 does not.
    return m_LevelType == LevelType::Regular && m_LevelIndex == 0 && !simplified;
}

bool LevelData::WillPowerUpUIShowUp() const {
    // A PowerUp level answers true whatever its index and even when the meta game is simplified;
    // other types depend on HasPowerUp.
    return m_LevelType == LevelType::PowerUp || HasPowerUp();
}

GameModes LevelData::GetOtherMode(GameModes mode) {
    switch (mode) {
        case GameModes::Imposter:
            return GameModes::Crewmate;
        case GameModes::Crewmate:
            return GameModes::Imposter;
        default:
            // UnSet has no opposite and comes back as UnSet, so callers must be ready for it.
            return GameModes::UnSet;
    }
}

void MissionData::SetPlayedMode(GameModes mode) {
    _playedMode = mode;
    // The role is stored as its number, so renumbering GameModes would change the meaning of
    // values already saved.
    engine::Prefs::SetInt(SessionKeys::MissionPlayedModeKey, static_cast<int>(mode));
}

// Resets memory only: the role stored by SetPlayedMode stays in the preferences, and the mission's
// levels keep their own settings.
void MissionData::ResetSettings() {
    PlayType = LevelManagement::PlayType::Fresh;
    _playedMode = GameModes::UnSet;
    MissionNumber = 0;
}

// Summed anew on each call; missions of 3, 4 and 5 levels give 12.
int WorldData::LevelCountInAllMission() const {
    int count = 0;
    for (const MissionData& mission : m_AllMissions) count += mission.LevelsCount();
    return count;
}

std::string LevelCollection::Problem() const {
    if (m_AllWorlds.empty()) return "it has no world";
    // These two counters run on across worlds, while w, m and l restart. If world 0 has two
    // missions, the first mission of world 1 needs m_MissionIndex 0 and m_MissionIndexGlobal 2.
    int missionGlobal = 0;
    int levelGlobal = 0;
    for (size_t w = 0; w < m_AllWorlds.size(); ++w) {
        const WorldData& world = m_AllWorlds[w];
        const std::string where = "world " + std::to_string(w);
        if (world.m_WorldIndex != static_cast<int>(w))
            return where + " has index " + std::to_string(world.m_WorldIndex);
        if (world.m_AllMissions.empty()) return where + " has no mission";
        for (size_t m = 0; m < world.m_AllMissions.size(); ++m) {
            const MissionData& mission = world.m_AllMissions[m];
            const std::string at = where + ", mission " + std::to_string(m);
            // A wrong local index skips the increment, which does not matter because the function
            // then returns; otherwise the counter advances exactly once per mission.
            if (mission.m_MissionIndex != static_cast<int>(m) ||
                mission.m_MissionIndexGlobal != missionGlobal++) {
                return at + " has inconsistent indices";
            }
            if (mission.m_AllLevels.empty()) return at + " has no level";
            for (size_t l = 0; l < mission.m_AllLevels.size(); ++l) {
                const LevelData& level = mission.m_AllLevels[l];
                // With missions of 3 and 2 levels, level 1 of the second mission needs
                // m_LevelIndex 1 and m_GlobalLevelIndex 4.
                if (level.m_LevelIndex != static_cast<int>(l) ||
                    level.m_GlobalLevelIndex != levelGlobal++) {
                    return at + ", level " + std::to_string(l) + " has inconsistent indices";
                }
            }
        }
    }
    // Only presence and numbering have been checked; level types and m_BuildIndex have not been
    // looked at.
    return {};
}

}  // namespace Corvale::LevelManagement

using namespace Corvale::LevelManagement;

// LevelNumber, PlayType and PlayedMode are left out because they are set while the game runs.
ENGINE_DEFINE_TYPE(Corvale::LevelManagement::LevelData, "LevelData") {
    type.Field("m_LevelType", &LevelData::m_LevelType);
    type.Field("m_TutorialType", &LevelData::m_TutorialType);
    type.Field("m_LevelIndex", &LevelData::m_LevelIndex);
    type.Field("m_GlobalLevelIndex", &LevelData::m_GlobalLevelIndex);
    type.Field("m_BuildIndex", &LevelData::m_BuildIndex);
    type.Field("m_HasGift", &LevelData::m_HasGift);
}

// The played role is not listed either; its lasting copy goes through the preferences.
ENGINE_DEFINE_TYPE(Corvale::LevelManagement::MissionData, "MissionData") {
    type.Field("m_AllLevels", &MissionData::m_AllLevels);
    type.Field("m_MissionIndex", &MissionData::m_MissionIndex);
    type.Field("m_MissionIndexGlobal", &MissionData::m_MissionIndexGlobal);
    type.Field("m_PreferredPowerups", &MissionData::m_PreferredPowerups);
}

ENGINE_DEFINE_TYPE(Corvale::LevelManagement::WorldData, "WorldData") {
    type.Field("m_AllMissions", &WorldData::m_AllMissions);
    type.Field("m_WorldIndex", &WorldData::m_WorldIndex);
    type.Field("m_Icon", &WorldData::m_Icon);
    type.Field("m_WorldName", &WorldData::m_WorldName);
}

ENGINE_DEFINE_TYPE(Corvale::LevelManagement::LevelCollection, "LevelCollection") {
    type.Field("m_AllWorlds", &LevelCollection::m_AllWorlds);
}

// All five fields are listed, the same ones that the defaulted equality compares.
ENGINE_DEFINE_TYPE(Corvale::LevelManagement::MissionInfo, "MissionInfo") {
    type.Field("WorldIndex", &MissionInfo::WorldIndex);
    type.Field("MissionIndex", &MissionInfo::MissionIndex);
    type.Field("LevelIndex", &MissionInfo::LevelIndex);
    type.Field("TotalMissionCompleted", &MissionInfo::TotalMissionCompleted);
    type.Field("TotalLevelCompleted", &MissionInfo::TotalLevelCompleted);
}
