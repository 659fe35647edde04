// The progression: positions, numbers, saved copies, failures and the loop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/level_management/session_keys.h"
#include "engine/services/prefs.h"
#include "tests/core/level_management/progression_fixture.h"

namespace Corvale::LevelManagement {
namespace {

using engine::Prefs;
using testing::ProgressionFixture;
using testing::Shape;

// The worked example: worlds of 10, 20 and 20 levels in missions of 5.
const Shape kWorked = {{5, 5}, {5, 5, 5, 5}, {5, 5, 5, 5}};

// Joins the gtest base to the shared fixture, which supplies MakeCollection, MakeManager and
// Restart. As a struct it inherits both publicly.
struct ProgressionTest : ::testing::Test, ProgressionFixture {};

// Plays one level as the game does: started, won, the next one settled.
void PlayAndWin(LevelManager& manager) {
    // The order matters: starting marks the level as played, which is what later makes it a Retry,
    // winning moves the position and totals on, and settling brings the current level data up to
    // the new position.
    manager.LevelStarted();
    manager.LevelCompleteWithSuccess();
    manager.SettleFollowingLevel();
}

// Checks one position from three sides: the current data, the look-up by level number and the
// look-up by mission number have to agree. It expects a level that has not been started, hence
// PlayType::Fresh.
void ExpectPositionAgrees(const LevelManager& manager, int levelNumber) {
    SCOPED_TRACE("level number " + std::to_string(levelNumber));
    const LevelData* level = manager.CurrentLevelData();
    const MissionData* mission = manager.CurrentMissionData();
    const WorldData* world = manager.CurrentWorldData();
    // Returns from this helper alone, so the caller's loop goes on after a failure here.
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelNumber, levelNumber);
    EXPECT_EQ(level->PlayType, PlayType::Fresh);
    // Numbers shown to the player count from 1 and totals from 0, so the current number is what
    // has been completed plus 1. This holds in the loop too, where indices repeat but numbers keep
    // rising.
    EXPECT_EQ(mission->MissionNumber, manager.TotalMissionCompletes() + 1);
    EXPECT_EQ(world->WorldNumber, manager.TotalWorldCompletes() + 1);
    auto byLevel = manager.GetMissionInfo(levelNumber);
    ASSERT_TRUE(byLevel.has_value());
    // The order is world, mission and level index, then missions and levels completed.
    const MissionInfo expected{world->m_WorldIndex, mission->m_MissionIndex, level->m_LevelIndex,
                               manager.TotalMissionCompletes(), manager.TotalLevelCompletes()};
    EXPECT_EQ(*byLevel, expected);
    // The second argument is the level's number within its mission, counted from 1, while
    // m_LevelIndex counts from 0.
    auto byMission = manager.GetMissionInfo(mission->MissionNumber, level->m_LevelIndex + 1);
    ASSERT_TRUE(byMission.has_value());
    EXPECT_EQ(*byMission, expected);
}

TEST_F(ProgressionTest, ThreeLoopPassesKeepEveryNumberAndLookUpInStep) {
    LevelCollection& collection = MakeCollection(kWorked);
    LevelManager& manager = MakeManager({&collection});
    const int total = manager.GetTotalLevelCountInAllWorlds();
    // The first world is played once and left out of the loop, so 50 - 10 = 40 levels repeat.
    const int loopable = manager.GetTotalLoopableLevelCountInAllWorlds();
    ASSERT_EQ(total, 50);
    ASSERT_EQ(loopable, 40);
    int worldsDone = 0;
    // Runs through 50 + 3 * 40 = 170 levels, the first pass and three full loops.
    for (int number = 1; number <= total + 3 * loopable; ++number) {
        ExpectPositionAgrees(manager, number);
        // Has to be worked out before PlayAndWin, which moves the manager to the next level and
        // perhaps into another world.
        const bool lastOfWorld =
            manager.IsPlayingLastLevel() && manager.CurrentMissionData()->m_MissionIndex + 1 ==
                                                manager.CurrentWorldData()->MissionCount();
        PlayAndWin(manager);
        if (lastOfWorld) ++worldsDone;
        ASSERT_EQ(manager.TotalWorldCompletes(), worldsDone);
        // 17 shares no factor with the mission length of 5, so the restarts fall at changing
        // places within a mission: 17 leaves 2, 34 leaves 4, 51 leaves 1. The manager made from
        // the saved values must match the one that kept running.
        if (number % 17 == 0) {
            LevelManager& again = Restart(manager);
            EXPECT_EQ(again.CurrentLevelData()->LevelNumber, number + 1);
            EXPECT_EQ(again.CurrentLevelData()->m_GlobalLevelIndex,
                      manager.CurrentLevelData()->m_GlobalLevelIndex);
            EXPECT_EQ(again.CurrentWorldData()->WorldNumber,
                      manager.CurrentWorldData()->WorldNumber);
            EXPECT_EQ(again.IsInLoop(), manager.IsInLoop());
        }
    }
    EXPECT_TRUE(manager.IsInLoop());
}

TEST_F(ProgressionTest, WorkedExampleLookUps) {
    LevelManager& manager = MakeManager({&MakeCollection(kWorked)});
    struct Case {
        int number;
        int global;
        int missionsDone;
    };
    // Level 50 is the last of the first pass. Level 51 goes back to global index 10, the start of
    // the second world, with 50 / 5 = 10 missions done. Level 90 ends that loop with 89 / 5 = 17
    // whole missions done, and 91 starts the next with 18.
    for (const Case& c :
         {Case{1, 0, 0}, Case{50, 49, 9}, Case{51, 10, 10}, Case{90, 49, 17}, Case{91, 10, 18}}) {
        auto info = manager.GetMissionInfo(c.number);
        ASSERT_TRUE(info.has_value()) << c.number;
        EXPECT_EQ(info->TotalLevelCompleted, c.number - 1);
        EXPECT_EQ(info->TotalMissionCompleted, c.missionsDone) << c.number;
        // Rebuilds the global index from the three positions, given a first world of 10 levels and
        // later ones of 20. World 2, mission 3, level 4 gives 10 + 20 + 15 + 4 = 49.
        const int global = info->WorldIndex == 0 ? info->MissionIndex * 5 + info->LevelIndex
                                                 : 10 + (info->WorldIndex - 1) * 20 +
                                                       info->MissionIndex * 5 + info->LevelIndex;
        EXPECT_EQ(global, c.global) << c.number;
    }
    // Level and mission numbers start at 1, so zero and negative numbers have no answer instead of
    // being moved into range.
    EXPECT_FALSE(manager.GetMissionInfo(0).has_value());
    EXPECT_FALSE(manager.GetMissionInfo(-1).has_value());
    EXPECT_FALSE(manager.GetMissionInfo(0, 1).has_value());
}

TEST_F(ProgressionTest, FailingRollsOnlyTheSavedCopyBackAndResumingRestoresIt) {
    LevelManager& manager = MakeManager({&MakeCollection(kWorked)});
    PlayAndWin(manager);     // level 1 of mission 1
    PlayAndWin(manager);     // level 2
    manager.LevelStarted();  // level 3 (index 2) started and lost
    // The saved level index and total go from 2 back to 0, the start of the mission, while the
    // running manager keeps its place so that the player can still continue.
    manager.MissionFailed();
    EXPECT_EQ(Prefs::GetInt(SessionKeys::CurrentLevelIndexKey), 0);
    EXPECT_EQ(Prefs::GetInt(SessionKeys::TotalLevelCompletesKey), 0);
    EXPECT_EQ(manager.CurrentLevelIndex(), 2);  // memory unchanged
    // Quitting now restarts the mission with the number it had.
    LevelManager& quit = Restart(manager);
    EXPECT_EQ(quit.CurrentLevelData()->LevelNumber, 1);
    EXPECT_EQ(quit.CurrentLevelIndex(), 0);

    // The first manager still remembers level index 2 and writes it back over the rolled-back
    // save, although a second manager has read that save in between.
    manager.ResumeMission();
    EXPECT_EQ(Prefs::GetInt(SessionKeys::CurrentLevelIndexKey), 2);
    EXPECT_EQ(Prefs::GetInt(SessionKeys::TotalLevelCompletesKey), 2);
    manager.SettleFollowingLevel();
    // The level was started before it was lost, so it counts as a retry and keeps number 3.
    EXPECT_EQ(manager.CurrentLevelData()->PlayType, PlayType::Retry);
    EXPECT_EQ(manager.CurrentLevelData()->LevelNumber, 3);
}

TEST_F(ProgressionTest, RestartingTheMissionMovesOnlyMemory) {
    LevelManager& manager = MakeManager({&MakeCollection(kWorked)});
    PlayAndWin(manager);
    PlayAndWin(manager);
    int restarted = 0;
    manager.MissionRestartedFromBeginningEvent.Add([&] { ++restarted; });
    // The reverse of a failure: here memory returns to the start of the mission, index and total
    // from 2 to 0, and the saved index stays at 2.
    manager.RestartMissionFromBeginning();
    EXPECT_EQ(restarted, 1);
    EXPECT_EQ(manager.CurrentLevelIndex(), 0);
    EXPECT_EQ(manager.TotalLevelCompletes(), 0);
    EXPECT_EQ(Prefs::GetInt(SessionKeys::CurrentLevelIndexKey), 2);
    manager.SettleFollowingLevel();
    EXPECT_EQ(manager.CurrentLevelData()->LevelNumber, 1);
    EXPECT_EQ(manager.CurrentLevelData()->PlayType, PlayType::Retry);  // started before
}

TEST_F(ProgressionTest, MissionEndAndLoopEntryWriteTheirKeys) {
    // A world of two levels and a world of one, with the loop starting at world index 1, so both a
    // mission's end and the loop's start are reached in three wins.
    LevelManager& manager = MakeManager({&MakeCollection({{2}, {1}})}, 1);
    int completed = 0;
    manager.MissionCompleteEvent.Add([&] { ++completed; });
    PlayAndWin(manager);
    PlayAndWin(manager);  // the first mission ends
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Prefs::GetInt(SessionKeys::CurrentWorldIndexKey), 1);
    EXPECT_EQ(Prefs::GetInt(SessionKeys::TotalWorldCompletesKey), 1);
    EXPECT_EQ(Prefs::GetInt(SessionKeys::TotalMissionCompletesKey), 1);
    EXPECT_EQ(Prefs::GetInt(SessionKeys::CurrentLevelIndexKey), 0);
    // The end of a mission resets the last played level to -1. A value left from the finished
    // mission would make the first level of the next one look like a retry.
    EXPECT_EQ(Prefs::GetInt(SessionKeys::LastPlayedLevelIndexInMissionKey), -1);
    EXPECT_EQ(manager.CurrentLevelData()->PlayType, PlayType::Fresh);
    EXPECT_FALSE(manager.IsInLoop());
    PlayAndWin(manager);  // the last world ends: the loop begins at world 1
    EXPECT_TRUE(manager.IsInLoop());
    EXPECT_EQ(Prefs::GetInt(SessionKeys::IsInLoopKey), 1);
    EXPECT_EQ(manager.CurrentWorldIndex(), 1);
    // Three levels and two worlds are done, so the numbers go on to 4 and 3 although the same
    // world entry is played again.
    EXPECT_EQ(manager.CurrentLevelData()->LevelNumber, 4);
    EXPECT_EQ(manager.CurrentWorldData()->WorldNumber, 3);
}

TEST_F(ProgressionTest, UntrackedLevelsChangeNothing) {
    LevelManager& manager = MakeManager({&MakeCollection(kWorked)});
    // The flag is static and applies to later tests as well, so it has to be cleared again below.
    LevelManager::SetPlayingUntrackedLevel(true);
    manager.LevelStarted();
    manager.LevelCompleteWithSuccess();
    manager.MissionFailed();
    manager.ResumeMission();
    LevelManager::SetPlayingUntrackedLevel(false);
    EXPECT_EQ(manager.TotalLevelCompletes(), 0);
    for (const char* key : {SessionKeys::CurrentLevelIndexKey, SessionKeys::TotalLevelCompletesKey,
                            SessionKeys::LastPlayedLevelIndexInMissionKey}) {
        // Asks whether the key exists at all, since reading a value could not tell an unwritten
        // key from a stored default.
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
    }
}

TEST_F(ProgressionTest, TamperedValuesAreBroughtIntoRange) {
    // The bad values are stored before the manager is made, because it reads and corrects them as
    // it is set up.
    Prefs::SetInt(SessionKeys::CurrentWorldIndexKey, 99);
    Prefs::SetInt(SessionKeys::CurrentMissionIndexKey, -4);
    Prefs::SetInt(SessionKeys::CurrentLevelIndexKey, 7);
    Prefs::SetInt(SessionKeys::TotalLevelCompletesKey, -20);
    Prefs::SetInt(SessionKeys::TotalMissionCompletesKey, 2000000000);
    Prefs::SetInt(SessionKeys::MissionPlayedModeKey, 9);
    Prefs::SetInt(SessionKeys::LastPlayedLevelIndexInMissionKey, -50);
    LevelManager& manager = MakeManager({&MakeCollection(kWorked)});
    // An index moves to the nearest valid one: world 99 becomes 2, the last of three, mission -4
    // becomes 0, and level 7 becomes 4, the last of five.
    EXPECT_EQ(manager.CurrentWorldIndex(), 2);
    EXPECT_EQ(manager.CurrentMissionIndex(), 0);
    EXPECT_EQ(manager.CurrentLevelIndex(), 4);
    // A total of -20 counts as 0, which gives number 1. The mission total is cut to kMaxTotal, so
    // adding 1 for the number stays far from overflow.
    EXPECT_EQ(manager.CurrentLevelData()->LevelNumber, 1);
    EXPECT_EQ(manager.CurrentMissionData()->MissionNumber, LevelManager::kMaxTotal + 1);
    EXPECT_EQ(manager.CurrentMissionData()->PlayedMode(), Managers::GameModes::UnSet);
    // A last played index of -50 must count as nothing played, so the level is Fresh and not a
    // Retry.
    manager.UpdateCurrentPlayType();
    EXPECT_EQ(manager.CurrentLevelData()->PlayType, PlayType::Fresh);
}

TEST_F(ProgressionTest, AMoreThanCompleteSaveTurnsTheLoopOn) {
    // 60 completed levels are more than the 50 of one full pass, so the loop must have begun even
    // though no loop flag was saved. The manager turns it on and saves it.
    Prefs::SetInt(SessionKeys::TotalLevelCompletesKey, 60);
    LevelManager& manager = MakeManager({&MakeCollection(kWorked)});
    EXPECT_TRUE(manager.IsInLoop());
    EXPECT_EQ(Prefs::GetInt(SessionKeys::IsInLoopKey), 1);
}

TEST_F(ProgressionTest, ARestartAfterOneLevelStillShowsTheFirstWorld) {
    LevelManager& manager = MakeManager({&MakeCollection(kWorked)});
    PlayAndWin(manager);
    LevelManager& again = Restart(manager);
    // No world is finished yet, so the number is 0 + 1. The rule for saves without a world count,
    // index plus 1, would report one finished world here and show number 2, so it must not apply
    // to this save.
    EXPECT_EQ(again.CurrentWorldData()->WorldNumber, 1);
    EXPECT_EQ(again.CurrentLevelData()->LevelNumber, 2);
}

TEST_F(ProgressionTest, OldSavesWithoutTheWorldCountComputeIt) {
    Prefs::SetInt(SessionKeys::CurrentWorldIndexKey, 1);
    Prefs::SetInt(SessionKeys::TotalLevelCompletesKey, 12);
    LevelManager& manager = MakeManager({&MakeCollection(kWorked)});
    EXPECT_EQ(manager.TotalWorldCompletes(), 2);  // world index 1, plus 1
}

TEST_F(ProgressionTest, UnplayableCollectionsFallBackToTheFirstPlayableOne) {
    LevelCollection& good = MakeCollection({{2}});
    LevelCollection& empty = MakeCollection({});
    LevelCollection& hollow = MakeCollection({{2, 0}});
    // use is the collection asked for and inUse the one expected, with -1 when none can be played.
    // error is a part of the message that must be logged.
    struct Case {
        std::vector<LevelCollection*> collections;
        int use;
        int inUse;
        const char* error;
    };
    // One mission without levels makes a whole collection unplayable, as the second case shows.
    // The last two keep "none is playable" apart from "none was given".
    const Case cases[] = {
        {{&good, &empty}, 1, 0, "level collection 1 cannot be played: it has no world"},
        {{&hollow, &good}, 0, 1, "world 0, mission 1 has no level"},
        {{&empty}, 0, -1, "no level collection can be played"},
        {{}, 0, -1, "no level collection"},
    };
    for (const Case& c : cases) {
        // Clears the messages of the previous case, which could otherwise satisfy the check on
        // this one.
        test.log().Clear();
        LevelManager& manager = MakeManager(c.collections, 1, c.use);
        EXPECT_EQ(manager.CollectionInUse(), c.inUse);
        EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, c.error)) << c.error;
        // Without a collection the manager still exists and has to answer calls: the current level
        // is null and look-ups come back empty.
        if (c.inUse < 0) {
            EXPECT_EQ(manager.CurrentLevelData(), nullptr);
            EXPECT_FALSE(manager.GetMissionInfo(1).has_value());
            manager.LoadFollowingLevel();  // nothing to load, no crash
        }
    }
}

TEST_F(ProgressionTest, LoopStartIsClampedIntoTheWorlds) {
    // World index 7 does not exist among two worlds, so the loop starts at the last one, index 1,
    // which leaves a single level to repeat.
    LevelManager& manager = MakeManager({&MakeCollection({{1}, {1}})}, 7);
    PlayAndWin(manager);
    PlayAndWin(manager);
    EXPECT_EQ(manager.CurrentWorldIndex(), 1);
    EXPECT_EQ(manager.GetTotalLoopableLevelCountInAllWorlds(), 1);
    // A one-world loop: the same entry follows itself with a new number.
    PlayAndWin(manager);
    // Three wins lead to number 4. The level and its world are the same entries as before, so
    // their numbers must be renewed even though the position does not change.
    EXPECT_EQ(manager.CurrentLevelData()->LevelNumber, 4);
    EXPECT_EQ(manager.CurrentWorldData()->WorldNumber, 4);
}

TEST_F(ProgressionTest, GiftsAreSetEveryIntervalButNeverOnAMissionsLastLevel) {
    // The global level indices are 0 to 3, 4 to 7 and 8 to 11, one group for each mission, so 3, 7
    // and 11 may not hold a gift.
    LevelCollection& collection = MakeCollection({{4, 4}, {4}});
    LevelManager& manager = MakeManager({&collection});
    manager.m_GiftInterval = 4;
    // Called again because the interval was changed after the manager was made. It marks the
    // levels of the collection itself, which is why the loop below can read the gifts from there.
    manager.SetGiftInterval();
    std::vector<int> gifts;
    // With an interval of 4 the first gift falls due at index 3 and moves on to 4. Four levels
    // later comes index 8, which opens a mission and keeps its gift; the three levels after it are
    // too few for another.
    for (const WorldData& w : collection.m_AllWorlds)
        for (const MissionData& m : w.m_AllMissions)
            for (const LevelData& l : m.m_AllLevels)
                if (l.m_HasGift) gifts.push_back(l.m_GlobalLevelIndex);
    // The counter runs across missions; level 3 ends its mission, so level 4 gets the gift.
    EXPECT_EQ(gifts, (std::vector<int>{4, 8}));
}

}  // namespace
}  // namespace Corvale::LevelManagement
