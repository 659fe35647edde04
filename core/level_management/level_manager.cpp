/*
 * Moves the player through worlds, missions and levels, and keeps two copies of the position:
 * fields in memory and values in Prefs. Initialize picks a collection and restores the position
 * from Prefs, and the other methods need the entries it makes current. Completing a level or
 * mission advances only indices and totals; the current world, mission and level pointers stay on
 * the finished entries until SettleFollowingLevel moves them. A failure rolls back just the saved
 * copy, so ResumeMission can write memory back over it, or RestartMissionFromBeginning can bring
 * memory into line. The look-ups turn running numbers, including those of later loops, into
 * positions.
 */
#include "core/level_management/level_manager.h"

#include <algorithm>

#include "core/level_management/session_keys.h"
#include "core/managers/game_config_ab_test.h"
#include "core/managers/scene_loader.h"
#include "engine/services/analytics.h"
#include "engine/services/prefs.h"

namespace Corvale::LevelManagement {

using engine::Prefs;
using Managers::GameModes;

namespace {

// A stored 1500000 reads as 1000000 and a stored -3 as 0, so the sums built on a total start
// inside the range.
int ReadTotal(const char* key) {
    return std::clamp(Prefs::GetInt(key, 0), 0, LevelManager::kMaxTotal);
}

// The range check comes before the cast, because an unknown number would otherwise become a
// GameModes value with no matching case.
GameModes ReadMode(const char* key) {
    const int stored = Prefs::GetInt(key, 0);
    return stored >= 0 && stored <= 2 ? static_cast<GameModes>(stored) : GameModes::UnSet;
}

// -1 stands for no level started in this mission; as level indices begin at 0, it compares below
// each of them.
int ReadLastPlayedIndex() {
    return std::max(-1, Prefs::GetInt(SessionKeys::LastPlayedLevelIndexInMissionKey, -1));
}

// Brings an index into a list of count entries. For an empty list the upper bound is held at 0,
// since std::clamp needs low <= high; the result 0 is then not a valid index, so callers check for
// emptiness first.
int Clamp(int value, int count) {
    return std::clamp(value, 0, std::max(0, count - 1));
}

}  // namespace

// The current entry's numbers ----------------------------------------------

int LevelManager::CurrentLevelNumber() {
    // Static callers may ask before the asset exists or while no level is current; both give -1.
    LevelManager* manager = Instance();
    return manager && manager->_currentLevelData ? manager->_currentLevelData->LevelNumber : -1;
}

int LevelManager::CurrentMissionNumber() {
    LevelManager* manager = Instance();
    return manager && manager->_currentMissionData ? manager->_currentMissionData->MissionNumber
                                                   : -1;
}

// Past the last world the sequence wraps to the loop start, not to world 0. With three worlds and
// a loop start of 1, world 2 is followed by world 1.
WorldData* LevelManager::NextWorldData() const {
    if (!_allWorlds || _allWorlds->empty()) return nullptr;
    const int next = _currentWorldIndex + 1;
    return &(*_allWorlds)[static_cast<size_t>(
        next < static_cast<int>(_allWorlds->size()) ? next : ClampedLoopStart())];
}

// Looks inside the current world first and crosses into the next world's first mission only when
// this one has no more.
MissionData* LevelManager::NextMissionData() const {
    if (!_currentWorldData) return nullptr;
    const int next = _currentMissionIndex + 1;
    if (next < _currentWorldData->MissionCount()) {
        return &_currentWorldData->m_AllMissions[static_cast<size_t>(next)];
    }
    WorldData* world = NextWorldData();
    return world && !world->m_AllMissions.empty() ? &world->m_AllMissions.front() : nullptr;
}

// Same fallback one step down: next level of this mission, else the first level of the mission
// that NextMissionData finds.
LevelData* LevelManager::NextLevelData() const {
    if (!_currentMissionData) return nullptr;
    const int next = _currentLevelIndex + 1;
    if (next < _currentMissionData->LevelsCount()) {
        return &_currentMissionData->m_AllLevels[static_cast<size_t>(next)];
    }
    MissionData* mission = NextMissionData();
    return mission && !mission->m_AllLevels.empty() ? &mission->m_AllLevels.front() : nullptr;
}

bool LevelManager::IsPlayingFirstLevel() const {
    return _currentLevelData && _currentLevelData->m_LevelIndex == 0;
}

// m_LevelIndex is the position inside the mission, so the last of 5 levels has index 4.
bool LevelManager::IsPlayingLastLevel() const {
    return _currentLevelData && _currentMissionData &&
           _currentLevelData->m_LevelIndex + 1 == _currentMissionData->LevelsCount();
}

// Counts ----------------------------------------------------------------------

int LevelManager::ClampedLoopStart() const {
    // A loop start beyond the list becomes the last world: 7 with three worlds gives 2. With no
    // collection the result is 0, so loops that run up to it never touch _allWorlds.
    const int worlds = _allWorlds ? static_cast<int>(_allWorlds->size()) : 0;
    return Clamp(m_StartLoopingFrom, worlds);
}

int LevelManager::GetTotalLevelCountInAllWorlds() const {
    int count = 0;
    if (_allWorlds) {
        for (const WorldData& world : *_allWorlds) count += world.LevelCountInAllMission();
    }
    return count;
}

// Takes the worlds before the loop start off the full count. Worlds of 10, 20 and 30 levels with a
// loop start of 1 give 60 - 10 = 50.
int LevelManager::GetTotalLoopableLevelCountInAllWorlds() const {
    int count = GetTotalLevelCountInAllWorlds();
    for (int w = 0; w < ClampedLoopStart(); ++w) {
        count -= (*_allWorlds)[static_cast<size_t>(w)].LevelCountInAllMission();
    }
    return count;
}

int LevelManager::GetTotalMissionCountInAllWorlds() const {
    int count = 0;
    if (_allWorlds) {
        for (const WorldData& world : *_allWorlds) count += world.MissionCount();
    }
    return count;
}

// Works as the level version does, but in missions; both must use the same loop start, since
// GetMissionInfo combines the two counts.
int LevelManager::GetTotalLoopableMissionCountInAllWorlds() const {
    int count = GetTotalMissionCountInAllWorlds();
    for (int w = 0; w < ClampedLoopStart(); ++w) {
        count -= (*_allWorlds)[static_cast<size_t>(w)].MissionCount();
    }
    return count;
}

// Initialisation ----------------------------------------------------------

void LevelManager::OnLoaded() {
    engine::Log::Info("Level Manager OnEnable");
    Initialize();
}

void LevelManager::Report(const std::string& problem) const {
    engine::Log::Error("LevelManager: {}", problem);
    engine::Analytics().ErrorEvent(engine::ErrorSeverity::Critical, "LevelManager: " + problem);
}

// Tries the configured collection first, then the lowest index that has no problem. _allWorlds is
// cleared at the start, so a null pointer afterwards tells Initialize that nothing is playable.
void LevelManager::ChooseCollection() {
    _allWorlds = nullptr;
    _collectionInUse = -1;
    const int count = static_cast<int>(m_LevelCollections.size());
    if (count == 0) {
        Report("no level collection");
        return;
    }
    const int wanted = Clamp(m_GameConfig ? m_GameConfig->levelCollectionToUse : 0, count);
    // An empty string means playable; a null reference counts as a problem of its own, so it is
    // never dereferenced.
    auto problemOf = [this](int index) -> std::string {
        LevelCollection* collection = m_LevelCollections[static_cast<size_t>(index)].Get();
        return collection ? collection->Problem() : "it is missing";
    };
    int chosen = wanted;
    if (std::string problem = problemOf(wanted); !problem.empty()) {
        Report("level collection " + std::to_string(wanted) + " cannot be played: " + problem);
        chosen = -1;
        for (int i = 0; i < count && chosen < 0; ++i) {
            if (problemOf(i).empty()) chosen = i;
        }
        if (chosen < 0) {
            Report("no level collection can be played");
            return;
        }
    }
    _collectionInUse = chosen;
    // Points into the collection asset without owning it. Numbers and play types written through
    // the current entries therefore land in that asset's own data.
    _allWorlds = &m_LevelCollections[static_cast<size_t>(chosen)]->m_AllWorlds;
}

// Stands in for a world total that was never saved. Needs _allWorlds and _currentWorldData set,
// and reads the level total from Prefs because Initialize has not restored the field yet.
int LevelManager::ComputedWorldCompletes(bool wasInLoop) const {
    if (!Prefs::HasKey(SessionKeys::TotalLevelCompletesKey) ||
        ReadTotal(SessionKeys::TotalLevelCompletesKey) == 0) {
        return 0;
    }
    const int worlds = static_cast<int>(_allWorlds->size());
    return _currentWorldData->m_WorldIndex + (wasInLoop ? worlds : 0) + 1;
}

// The index must already be valid. WorldNumber comes from the running total, not the index, so it
// keeps growing through loops; update the total before calling this.
void LevelManager::MakeWorldCurrent(int index) {
    _currentWorldIndex = index;
    _currentWorldData = &(*_allWorlds)[static_cast<size_t>(index)];
    _currentWorldData->WorldNumber = _totalWorldCompletes + 1;
}

// Reads from _currentWorldData, so the world has to be made current first. After 8 completed
// missions the entry gets number 9, wherever it lies in the list.
void LevelManager::MakeMissionCurrent(int index) {
    _currentMissionIndex = index;
    _currentMissionData = &_currentWorldData->m_AllMissions[static_cast<size_t>(index)];
    _currentMissionData->MissionNumber = _totalMissionCompletes + 1;
}

// Depends on _currentMissionData in the same way, and on _totalLevelCompletes being up to date.
void LevelManager::MakeLevelCurrent(int index) {
    _currentLevelIndex = index;
    _currentLevelData = &_currentMissionData->m_AllLevels[static_cast<size_t>(index)];
    _currentLevelData->LevelNumber = _totalLevelCompletes + 1;
}

// Restores world, then mission, then level, because each index is clamped against the entry chosen
// just before it. The pointers are cleared first, so when no collection is playable there is no
// current entry left over from an earlier run.
void LevelManager::Initialize() {
    engine::Log::Info("LevelManager Initialized");
    const bool wasInLoop = _isInLoop;
    _currentWorldData = nullptr;
    _currentMissionData = nullptr;
    _currentLevelData = nullptr;
    ChooseCollection();
    if (!_allWorlds) return;

    const int worlds = static_cast<int>(_allWorlds->size());
    _currentWorldIndex = Clamp(Prefs::GetInt(SessionKeys::CurrentWorldIndexKey, 0), worlds);
    // Set ahead of MakeWorldCurrent because ComputedWorldCompletes reads this pointer, while
    // MakeWorldCurrent needs the total that comes out of it.
    _currentWorldData = &(*_allWorlds)[static_cast<size_t>(_currentWorldIndex)];
    _totalWorldCompletes = Prefs::HasKey(SessionKeys::TotalWorldCompletesKey)
                               ? ReadTotal(SessionKeys::TotalWorldCompletesKey)
                               : ComputedWorldCompletes(wasInLoop);
    MakeWorldCurrent(_currentWorldIndex);

    _totalMissionCompletes = ReadTotal(SessionKeys::TotalMissionCompletesKey);
    MakeMissionCurrent(Clamp(Prefs::GetInt(SessionKeys::CurrentMissionIndexKey, 0),
                             _currentWorldData->MissionCount()));
    _currentMissionData->RestorePlayedMode(ReadMode(SessionKeys::MissionPlayedModeKey));

    _totalLevelCompletes = ReadTotal(SessionKeys::TotalLevelCompletesKey);
    MakeLevelCurrent(Clamp(Prefs::GetInt(SessionKeys::CurrentLevelIndexKey, 0),
                           _currentMissionData->LevelsCount()));

    _isInLoop = Prefs::GetInt(SessionKeys::IsInLoopKey, 0) == 1;
    // More completions than the collection has levels can only come from a repeat, so the loop
    // flag is set and saved. With 60 levels, 61 completions trigger this and exactly 60 do not.
    if (!_isInLoop && _totalLevelCompletes > GetTotalLevelCountInAllWorlds()) {
        _isInLoop = true;
        Prefs::SetInt(SessionKeys::IsInLoopKey, 1);
    }
    _isFirstLevelOfTheSession = true;
}

// Progress ------------------------------------------------------------------

void LevelManager::LevelStarted() {
    if (_isPlayingUntrackedLevel || !_currentLevelData) return;
    // Keeps the highest index started in this mission; playing an earlier level again does not
    // lower it. UpdateCurrentPlayType must run before this, or the current level would already
    // count as started and read Retry.
    Prefs::SetInt(SessionKeys::LastPlayedLevelIndexInMissionKey,
                  std::max(ReadLastPlayedIndex(), _currentLevelData->m_LevelIndex));
}

// Moves the position on and saves it, but leaves _currentLevelData on the finished level, so its
// number and type can still be read until the next level is settled.
void LevelManager::LevelCompleteWithSuccess() {
    if (_isPlayingUntrackedLevel || !_currentMissionData) return;
    _isFirstLevelOfTheSession = false;
    _totalLevelCompletes = std::min(_totalLevelCompletes + 1, kMaxTotal);
    Prefs::SetInt(SessionKeys::TotalLevelCompletesKey, _totalLevelCompletes);
    // May step one past the last level for a moment; MissionComplete, called below in that case,
    // sets it back to 0.
    ++_currentLevelIndex;
    Prefs::SetInt(SessionKeys::CurrentLevelIndexKey, _currentLevelIndex);
    // Stored with every completion, so a restart never falls back to the
    // computed world count.
    Prefs::SetInt(SessionKeys::TotalWorldCompletesKey, _totalWorldCompletes);
    if (_currentLevelIndex >= _currentMissionData->LevelsCount()) MissionComplete();
}

void LevelManager::MissionComplete() {
    if (_isPlayingUntrackedLevel || !_allWorlds || !_currentWorldData) return;
    // Raised before any total or index of the mission changes, so listeners still see the finished
    // mission's position.
    MissionCompleteEvent.Raise();
    engine::Log::Info("Mission Completed");
    _totalMissionCompletes = std::min(_totalMissionCompletes + 1, kMaxTotal);
    Prefs::SetInt(SessionKeys::TotalMissionCompletesKey, _totalMissionCompletes);
    ++_currentMissionIndex;
    if (_currentMissionIndex >= _currentWorldData->MissionCount()) {
        _totalWorldCompletes = std::min(_totalWorldCompletes + 1, kMaxTotal);
        ++_currentWorldIndex;
        // With three worlds and a loop start of 1, finishing world 2 raises the index to 3, which
        // sets the loop flag and continues at world 1.
        if (_currentWorldIndex >= static_cast<int>(_allWorlds->size())) {
            _isInLoop = true;
            Prefs::SetInt(SessionKeys::IsInLoopKey, 1);
            _currentWorldIndex = ClampedLoopStart();
        }
        _currentMissionIndex = 0;
    }
    _currentLevelIndex = 0;
    Prefs::SetInt(SessionKeys::CurrentWorldIndexKey, _currentWorldIndex);
    Prefs::SetInt(SessionKeys::TotalWorldCompletesKey, _totalWorldCompletes);
    Prefs::SetInt(SessionKeys::CurrentMissionIndexKey, _currentMissionIndex);
    Prefs::SetInt(SessionKeys::CurrentLevelIndexKey, _currentLevelIndex);
    // The saved index counts within one mission. Left in place, it would make the early levels of
    // the next mission read Retry.
    Prefs::SetInt(SessionKeys::LastPlayedLevelIndexInMissionKey, -1);
}

// Rolls back Prefs only, so closing the game now means starting the mission over. With 12 levels
// complete and level index 2, it saves total 10 and index 0 while memory keeps 12 and 2. The last
// played index stays, so levels already started read Retry.
void LevelManager::MissionFailed() {
    if (_isPlayingUntrackedLevel) return;
    _isFirstLevelOfTheSession = false;
    Prefs::SetInt(SessionKeys::CurrentLevelIndexKey, 0);
    Prefs::SetInt(SessionKeys::TotalLevelCompletesKey,
                  std::max(0, _totalLevelCompletes - _currentLevelIndex));
}

// Undoes the rollback of MissionFailed by saving the values still held in memory. It has nothing
// to restore once RestartMissionFromBeginning has changed them.
void LevelManager::ResumeMission() {
    if (_isPlayingUntrackedLevel) return;
    Prefs::SetInt(SessionKeys::CurrentLevelIndexKey, _currentLevelIndex);
    Prefs::SetInt(SessionKeys::TotalLevelCompletesKey, _totalLevelCompletes);
    MissionResumedEvent.Raise();
}

// Makes the same subtraction in memory that MissionFailed made in Prefs, and writes no preference
// itself. The total must be reduced before the index is cleared, since the index says how many
// levels to take off. The current entries follow at the next SettleFollowingLevel.
void LevelManager::RestartMissionFromBeginning() {
    _totalLevelCompletes = std::max(0, _totalLevelCompletes - _currentLevelIndex);
    _currentLevelIndex = 0;
    MissionRestartedFromBeginningEvent.Raise();
}

void LevelManager::UpdateCurrentPlayType() {
    if (!_currentLevelData) return;
    // If the saved index is 2, levels 0 to 2 read Retry and level 3 reads Fresh.
    _currentLevelData->PlayType = ReadLastPlayedIndex() >= _currentLevelData->m_LevelIndex
                                      ? PlayType::Retry
                                      : PlayType::Fresh;
}

void LevelManager::LoadFollowingLevel() {
    if (!_allWorlds || !_currentWorldData) {
        Report("no level to load");
        return;
    }
    // Must come before the load, which takes its build index from _currentLevelData.
    SettleFollowingLevel();
    LoadCurrentScene();
}

// Brings the current pointers into line with the indices and totals, from world down to level,
// since each step searches the entry settled above it. Entries that already match are left alone,
// so a second call changes no numbers.
void LevelManager::SettleFollowingLevel() {
    if (!_allWorlds || !_currentWorldData) return;
    // An entry becomes current again when its number is stale too: in a loop
    // over a single world the same entry follows itself.
    WorldData& world = (*_allWorlds)[static_cast<size_t>(_currentWorldIndex)];
    if (_currentWorldData->m_WorldIndex != world.m_WorldIndex ||
        _currentWorldData->WorldNumber != _totalWorldCompletes + 1) {
        MakeWorldCurrent(_currentWorldIndex);
    }
    MissionData& mission = _currentWorldData->m_AllMissions[static_cast<size_t>(
        Clamp(_currentMissionIndex, _currentWorldData->MissionCount()))];
    if (_currentMissionData->m_MissionIndexGlobal != mission.m_MissionIndexGlobal ||
        _currentMissionData->MissionNumber != _totalMissionCompletes + 1) {
        // Has to run before MakeMissionCurrent moves the pointer, so that it acts on the mission
        // being left.
        _currentMissionData->ResetSettings();
        MakeMissionCurrent(mission.m_MissionIndex);
    }
    LevelData& level = _currentMissionData->m_AllLevels[static_cast<size_t>(
        Clamp(_currentLevelIndex, _currentMissionData->LevelsCount()))];
    if (_currentLevelData->m_GlobalLevelIndex != level.m_GlobalLevelIndex ||
        _currentLevelData->LevelNumber != _totalLevelCompletes + 1) {
        // Also aimed at the level being left; the new level gets its play type from the call at
        // the end.
        _currentLevelData->PlayType = PlayType::Fresh;
        MakeLevelCurrent(level.m_LevelIndex);
    }
    UpdateCurrentPlayType();
}

// Checks only the scene loader. Callers must make sure there is a current level.
void LevelManager::LoadCurrentScene() const {
    Managers::SceneLoader* loader = Managers::SceneLoader::Instance();
    if (!loader) {
        Report("no scene loader to load the level");
        return;
    }
    loader->LoadSceneAsync(_currentLevelData->m_BuildIndex);
}

// Look-ups ------------------------------------------------------------------

const LevelData* LevelManager::FindGlobalLevel(int globalIndex, const WorldData** world,
                                               const MissionData** mission) const {
    // Walks the whole collection in order. The two out-parameters are written only on a match, so
    // callers should start them at null.
    if (!_allWorlds) return nullptr;
    for (const WorldData& w : *_allWorlds) {
        for (const MissionData& m : w.m_AllMissions) {
            for (const LevelData& l : m.m_AllLevels) {
                if (l.m_GlobalLevelIndex == globalIndex) {
                    *world = &w;
                    *mission = &m;
                    return &l;
                }
            }
        }
    }
    return nullptr;
}

// Turns a running level number, counted from 1, into a position; nullopt for numbers below 1 or
// when there are no levels.
std::optional<MissionInfo> LevelManager::GetMissionInfo(int levelNumber) const {
    const int total = GetTotalLevelCountInAllWorlds();
    const int loopable = GetTotalLoopableLevelCountInAllWorlds();
    if (levelNumber < 1 || total == 0) return std::nullopt;
    int target = levelNumber - 1;
    int pass = 0;
    if (levelNumber > total) {
        if (loopable <= 0) return std::nullopt;
        // Levels before the loop start are played once, so they are taken off before the modulo.
        // With 60 levels, 50 of them loopable, level 75 gives 64 % 50 = 14, hence global index 24,
        // and 64 / 50 = 1 extra pass.
        const int before = total - loopable;
        target = before + (levelNumber - 1 - before) % loopable;
        pass = (levelNumber - 1 - before) / loopable;
    }
    const WorldData* world = nullptr;
    const MissionData* mission = nullptr;
    const LevelData* level = FindGlobalLevel(target, &world, &mission);
    if (!level) return std::nullopt;
    MissionInfo info;
    info.WorldIndex = world->m_WorldIndex;
    info.MissionIndex = mission->m_MissionIndex;
    info.LevelIndex = level->m_LevelIndex;
    info.TotalLevelCompleted = levelNumber - 1;
    // The global index equals the missions finished before this one on the first pass; each extra
    // pass adds the loopable missions.
    info.TotalMissionCompleted = mission->m_MissionIndexGlobal;
    if (levelNumber > total)
        info.TotalMissionCompleted += pass * GetTotalLoopableMissionCountInAllWorlds();
    return info;
}

std::optional<MissionInfo> LevelManager::GetMissionInfo(int missionNumber,
                                                        int levelNumberInMission) const {
    // The same folding in missions, with target counted from 1. For 6 missions, 4 of them
    // loopable, mission 9 gives 2 + 1 + 6 % 4 = 5 and pass 1.
    const int total = GetTotalMissionCountInAllWorlds();
    const int loopable = GetTotalLoopableMissionCountInAllWorlds();
    if (missionNumber < 1 || total == 0) return std::nullopt;
    int target = missionNumber;
    int pass = 0;
    if (missionNumber > total) {
        if (loopable <= 0) return std::nullopt;
        const int before = total - loopable;
        target = before + 1 + (missionNumber - 1 - before) % loopable;
        pass = (missionNumber - 1 - before) / loopable;
    }
    for (const WorldData& world : *_allWorlds) {
        for (const MissionData& mission : world.m_AllMissions) {
            if (mission.m_MissionIndexGlobal + 1 != target) continue;
            // A level number outside the mission is pulled to its nearest end: in a mission of 5
            // levels, 0 gives index 0 and 9 gives index 4.
            const int levelIndex =
                std::clamp(levelNumberInMission - 1, 0, mission.LevelsCount() - 1);
            MissionInfo info;
            info.WorldIndex = world.m_WorldIndex;
            info.MissionIndex = mission.m_MissionIndex;
            info.LevelIndex = levelIndex;
            info.TotalMissionCompleted = missionNumber - 1;
            // One extra pass over 50 loopable levels and a global index of 30 make 80 levels
            // completed.
            info.TotalLevelCompleted =
                pass * GetTotalLoopableLevelCountInAllWorlds() +
                mission.m_AllLevels[static_cast<size_t>(levelIndex)].m_GlobalLevelIndex;
            return info;
        }
    }
    return std::nullopt;
}

// Overwrites the position in memory and Prefs but makes no entry current. Totals are clamped,
// indices are stored as given, so callers must clamp them before use, as LoadLevel does. The world
// total is saved unchanged.
void LevelManager::SetMissionInfo(const MissionInfo& info) {
    _currentWorldIndex = info.WorldIndex;
    _currentMissionIndex = info.MissionIndex;
    _currentLevelIndex = info.LevelIndex;
    _totalLevelCompletes = std::clamp(info.TotalLevelCompleted, 0, kMaxTotal);
    _totalMissionCompletes = std::clamp(info.TotalMissionCompleted, 0, kMaxTotal);
    Prefs::SetInt(SessionKeys::CurrentWorldIndexKey, _currentWorldIndex);
    Prefs::SetInt(SessionKeys::CurrentMissionIndexKey, _currentMissionIndex);
    Prefs::SetInt(SessionKeys::CurrentLevelIndexKey, _currentLevelIndex);
    Prefs::SetInt(SessionKeys::TotalLevelCompletesKey, _totalLevelCompletes);
    Prefs::SetInt(SessionKeys::TotalMissionCompletesKey, _totalMissionCompletes);
    Prefs::SetInt(SessionKeys::TotalWorldCompletesKey, _totalWorldCompletes);
}

void LevelManager::LoadLevel(const MissionInfo& info, GameModes mode) {
    if (!_allWorlds || !_currentMissionData) {
        Report("no level to load");
        return;
    }
    SetMissionInfo(info);
    _currentWorldIndex = Clamp(_currentWorldIndex, static_cast<int>(_allWorlds->size()));
    _currentWorldData = &(*_allWorlds)[static_cast<size_t>(_currentWorldIndex)];
    // Clears the mission being left, so it must precede MakeMissionCurrent.
    _currentMissionData->ResetSettings();
    MakeMissionCurrent(Clamp(_currentMissionIndex, _currentWorldData->MissionCount()));
    // The mode is applied only when entering past the first level; at level index 0 the argument
    // is ignored.
    if (info.LevelIndex != 0) _currentMissionData->SetPlayedMode(mode);
    _currentLevelData->PlayType = PlayType::Fresh;
    MakeLevelCurrent(Clamp(_currentLevelIndex, _currentMissionData->LevelsCount()));
    LoadCurrentScene();
}

// Marks gift levels in the collection chosen for gifts, which need not be the one in play. Each
// flag is cleared first, so running it again gives the same result.
void LevelManager::SetGiftInterval() {
    const int count = static_cast<int>(m_LevelCollections.size());
    if (count == 0) return;
    LevelCollection* collection =
        m_LevelCollections[static_cast<size_t>(Clamp(m_LevelCollectionIndexForGift, count))].Get();
    if (!collection) return;
    int counter = 0;
    for (WorldData& world : collection->m_AllWorlds) {
        for (MissionData& mission : world.m_AllMissions) {
            for (LevelData& level : mission.m_AllLevels) {
                level.m_HasGift = false;
                ++counter;
                const bool giftable = level.m_LevelType == LevelType::Regular ||
                                      level.m_LevelType == LevelType::Tutorial;
                const bool last = level.m_LevelIndex + 1 == mission.LevelsCount();
                // The counter runs on across missions and worlds and is reset only when a gift is
                // placed, so a due gift waits for the next level that may hold one. With interval
                // 5 and missions of 5 regular levels, the fifth level is the last, so the gift
                // goes to the first level of the next mission.
                if (counter >= m_GiftInterval && giftable && !last) {
                    level.m_HasGift = true;
                    counter = 0;
                }
            }
        }
    }
    engine::Log::Info("Gift Has Been Set!");
}

// The entries are reset while their pointers are still set, and the loop flag is cleared because
// Initialize reads its old value.
void LevelManager::ResetSavedData() {
    if (_currentLevelData) _currentLevelData->ResetSettings();
    if (_currentMissionData) _currentMissionData->ResetSettings();
    _allWorlds = nullptr;
    _currentWorldData = nullptr;
    _currentMissionData = nullptr;
    _currentLevelData = nullptr;
    _currentWorldIndex = _currentMissionIndex = _currentLevelIndex = 0;
    _totalWorldCompletes = _totalLevelCompletes = _totalMissionCompletes = 0;
    _isInLoop = false;
    _isFirstLevelOfTheSession = false;
    // Removes every preference, not just the progression's keys. It must come before Initialize,
    // which would otherwise restore the old position.
    Prefs::DeleteAll();
    Initialize();
}

}  // namespace Corvale::LevelManagement

// Lists the configuration fields only; the player's position is absent because it is kept in
// Prefs.
ENGINE_DEFINE_TYPE(Corvale::LevelManagement::LevelManager, "LevelManager") {
    using Corvale::LevelManagement::LevelManager;
    type.Field("m_LevelCollections", &LevelManager::m_LevelCollections);
    type.Field("m_StartLoopingFrom", &LevelManager::m_StartLoopingFrom);
    type.Field("m_GiftInterval", &LevelManager::m_GiftInterval);
    type.Field("m_LevelCollectionIndexForGift", &LevelManager::m_LevelCollectionIndexForGift);
    type.Field("m_GameConfig", &LevelManager::m_GameConfig);
}
