#pragma once
// LevelManager: the progression asset. It picks the level collection the
// remote configuration names, holds the player's position in it (world,
// mission, level and the completion totals) in memory, saves the position in
// the preferences, advances it on success, rolls the saved copy back on a
// failure, loops over the later worlds for ever once every level is played,
// and loads the current level's scene.
//
// Saved values are checked on read: totals lie in [0, 1000000], a stored role
// outside the known roles reads UnSet, the last played level index is at
// least -1, stored indices are clamped into their lists. A collection that
// cannot be played (no world, an empty world or mission, indices that do not
// match positions) is reported and the first playable collection is used;
// with none the progression has no current level.
#include <optional>
#include <vector>

#include "core/asset_singletons/scriptable_singleton_base.h"
#include "core/level_management/level_data.h"
#include "engine/core/event.h"

namespace Corvale::Managers {
class GameConfigABTest;
}

namespace Corvale::LevelManagement {

class LevelManager final : public AssetSingletons::ScriptableSingletonBase<LevelManager> {
    ENGINE_TYPE(LevelManager, engine::Asset)
public:
    static constexpr int kMaxTotal = 1000000;

    std::vector<engine::Ref<LevelCollection>> m_LevelCollections;
    int m_StartLoopingFrom = 1;
    int m_GiftInterval = 5;
    int m_LevelCollectionIndexForGift = 0;
    engine::Ref<Managers::GameConfigABTest> m_GameConfig;

    // The current position ------------------------------------------------
    const std::vector<WorldData>* AllWorlds() const { return _allWorlds; }
    WorldData* CurrentWorldData() const { return _currentWorldData; }
    MissionData* CurrentMissionData() const { return _currentMissionData; }
    LevelData* CurrentLevelData() const { return _currentLevelData; }
    bool IsInLoop() const { return _isInLoop; }
    // The current entry's number, -1 while there is none.
    static int CurrentLevelNumber();
    static int CurrentMissionNumber();
    WorldData* NextWorldData() const;
    MissionData* NextMissionData() const;
    LevelData* NextLevelData() const;
    bool IsPlayingFirstLevel() const;
    bool IsPlayingLastLevel() const;
    static bool IsPlayingUntrackedLevel() { return _isPlayingUntrackedLevel; }
    static void SetPlayingUntrackedLevel(bool untracked) { _isPlayingUntrackedLevel = untracked; }
    // Index of the collection in play (after the validity fallback), -1 for none.
    int CollectionInUse() const { return _collectionInUse; }
    int CurrentWorldIndex() const { return _currentWorldIndex; }
    int CurrentMissionIndex() const { return _currentMissionIndex; }
    int CurrentLevelIndex() const { return _currentLevelIndex; }
    int TotalWorldCompletes() const { return _totalWorldCompletes; }
    int TotalMissionCompletes() const { return _totalMissionCompletes; }
    int TotalLevelCompletes() const { return _totalLevelCompletes; }

    // Counts over the collection in play: L, C, M and Cm.
    int GetTotalLevelCountInAllWorlds() const;
    int GetTotalLoopableLevelCountInAllWorlds() const;
    int GetTotalMissionCountInAllWorlds() const;
    int GetTotalLoopableMissionCountInAllWorlds() const;

    // Operations ------------------------------------------------------------
    void Initialize();
    void UpdateLevelCollection() { Initialize(); }
    void LevelStarted();
    void LevelCompleteWithSuccess();
    void MissionComplete();
    void MissionFailed();
    void ResumeMission();
    void RestartMissionFromBeginning();
    // Makes the next entries current (as the result screens moved the
    // position on) and loads the current level's scene.
    void LoadFollowingLevel();
    // LoadFollowingLevel without the load: settles the current entries.
    void SettleFollowingLevel();
    // Sets the current level's play type from the saved last played index.
    void UpdateCurrentPlayType();
    std::optional<MissionInfo> GetMissionInfo(int levelNumber) const;
    std::optional<MissionInfo> GetMissionInfo(int missionNumber, int levelNumberInMission) const;
    void SetMissionInfo(const MissionInfo& info);
    void LoadLevel(const MissionInfo& info, Managers::GameModes mode);
    void SetGiftInterval();
    void ResetSavedData();

    engine::Event<> MissionCompleteEvent;
    engine::Event<> MissionResumedEvent;
    engine::Event<> MissionRestartedFromBeginningEvent;

    void OnLoaded() override;

private:
    void ChooseCollection();
    int ClampedLoopStart() const;
    void MakeWorldCurrent(int index);
    void MakeMissionCurrent(int index);
    void MakeLevelCurrent(int index);
    int ComputedWorldCompletes(bool wasInLoop) const;
    const LevelData* FindGlobalLevel(int globalIndex, const WorldData** world,
                                     const MissionData** mission) const;
    void Report(const std::string& problem) const;
    void LoadCurrentScene() const;

    std::vector<WorldData>* _allWorlds = nullptr;
    WorldData* _currentWorldData = nullptr;
    MissionData* _currentMissionData = nullptr;
    LevelData* _currentLevelData = nullptr;
    int _collectionInUse = -1;
    int _currentWorldIndex = 0;
    int _currentMissionIndex = 0;
    int _currentLevelIndex = 0;
    int _totalWorldCompletes = 0;
    int _totalLevelCompletes = 0;
    int _totalMissionCompletes = 0;
    bool _isInLoop = false;
    bool _isFirstLevelOfTheSession = false;
    static inline bool _isPlayingUntrackedLevel = false;
};

}  // namespace Corvale::LevelManagement
