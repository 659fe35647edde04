/*
 * Gives LevelManager one set of names for writing its progress to Prefs and finding it again in
 * Initialize.
 */
#pragma once
// The preference keys of the saved progression.
namespace Corvale::LevelManagement {

// The strings identify values already saved on devices; changing one makes the old value
// unreachable, and reads fall back to their defaults.
struct SessionKeys {
    static constexpr const char* CurrentWorldIndexKey = "CurrentWorldIndex";
    static constexpr const char* CurrentMissionIndexKey = "CurrentMissionIndex";
    static constexpr const char* CurrentLevelIndexKey = "CurrentLevelIndex";
    static constexpr const char* TotalWorldCompletesKey = "TotalWorldCompletes";
    static constexpr const char* TotalMissionCompletesKey = "TotalMissionCompletes";
    // The stored string differs from the constant's name, so keep it as it is.
    static constexpr const char* TotalLevelCompletesKey = "TotalLevelsCompleted";
    static constexpr const char* IsInLoopKey = "IsInLoop";
    static constexpr const char* MissionPlayedModeKey = "MissionPlayedMode";
    static constexpr const char* LastPlayedLevelIndexInMissionKey = "LastPlayedLevelIndexInMission";
    static constexpr const char* LAST_VERSION_PLAYED = "last_version_played";
    // The collection the saved position belongs to (compared at boot).
    static constexpr const char* CurrentLevelCollectionKey = "CurrentLevelCollection";
};

}  // namespace Corvale::LevelManagement
