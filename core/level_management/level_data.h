#pragma once
// The level catalogue's records: a collection holds ordered worlds of ordered
// missions of ordered levels. Authored fields are `m_` fields; the rest is
// run-time state the progression sets while the entry is current.
#include <string>
#include <vector>

#include "characters/data/power_up.h"
#include "core/managers/game_mode.h"
#include "engine/core/type_builder.h"
#include "engine/scene/asset.h"

namespace Corvale::LevelManagement {

enum class LevelType { Regular = 0, Tutorial = 1, Bonus = 2, PowerUp = 3 };
ENGINE_ENUM(LevelType)
enum class PlayType { Fresh = 0, Retry = 1, Replay = 2 };
ENGINE_ENUM(PlayType)

struct LevelData {
    ENGINE_RECORD(LevelData)
    LevelType m_LevelType = LevelType::Regular;
    // The role a tutorial level teaches; the level scene's own settings decide
    // in play, this copy lets content checks compare the two.
    Managers::GameModes m_TutorialType = Managers::GameModes::UnSet;
    int m_LevelIndex = 0;
    int m_GlobalLevelIndex = 0;
    int m_BuildIndex = 0;
    bool m_HasGift = false;

    int LevelNumber = -1;
    LevelManagement::PlayType PlayType = LevelManagement::PlayType::Fresh;
    Managers::GameModes PlayedMode = Managers::GameModes::UnSet;

    // The first level of a mission, of regular type, unless the meta game is simplified.
    bool HasPowerUp() const;
    bool WillPowerUpUIShowUp() const;
    static Managers::GameModes GetOtherMode(Managers::GameModes mode);
    void SetHasGift(bool hasGift) { m_HasGift = hasGift; }
    void ResetSettings() { PlayType = LevelManagement::PlayType::Fresh; }
};

struct MissionData {
    ENGINE_RECORD(MissionData)
    std::vector<LevelData> m_AllLevels;
    int m_MissionIndex = 0;
    int m_MissionIndexGlobal = 0;
    std::vector<Character::PowerUps::PowerUp> m_PreferredPowerups;

    int MissionNumber = 0;
    LevelManagement::PlayType PlayType = LevelManagement::PlayType::Fresh;

    Managers::GameModes PlayedMode() const { return _playedMode; }
    // Also stores the role as "MissionPlayedMode".
    void SetPlayedMode(Managers::GameModes mode);
    // Sets the role without storing it (restoring from the saved copy).
    void RestorePlayedMode(Managers::GameModes mode) { _playedMode = mode; }
    int LevelsCount() const { return static_cast<int>(m_AllLevels.size()); }
    void ResetSettings();

private:
    Managers::GameModes _playedMode = Managers::GameModes::UnSet;
};

struct WorldData {
    ENGINE_RECORD(WorldData)
    std::vector<MissionData> m_AllMissions;
    int m_WorldIndex = 0;
    std::string m_Icon;
    std::string m_WorldName;

    int WorldNumber = 0;

    int MissionCount() const { return static_cast<int>(m_AllMissions.size()); }
    int LevelCountInAllMission() const;
};

class LevelCollection final : public engine::Asset {
    ENGINE_TYPE(LevelCollection, engine::Asset)
public:
    std::vector<WorldData> m_AllWorlds;

    // Empty when the collection is playable; otherwise what is wrong with it.
    std::string Problem() const;
};

// A position of the progression.
struct MissionInfo {
    ENGINE_RECORD(MissionInfo)
    int WorldIndex = 0;
    int MissionIndex = 0;
    int LevelIndex = 0;
    int TotalMissionCompleted = 0;
    int TotalLevelCompleted = 0;
    bool operator==(const MissionInfo&) const = default;
};

}  // namespace Corvale::LevelManagement
