// The content's boot, from the loading screen to the first level and on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/level_management/level_manager.h"
#include "core/level_management/session_keys.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_starter.h"
#include "core/managers/scene_loader.h"
#include "core/managers/settings.h"
#include "core/managers/startup.h"
#include "core/ui/scene_transition.h"
#include "engine/scene/scene_manager.h"
#include "engine/schedule/scheduler.h"
#include "engine/services/prefs.h"
#include "engine/testing/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"

namespace Corvale::Managers {
namespace {

using LevelManagement::LevelManager;
using LevelManagement::PlayType;

// Boots the game's content in a test world and steps frames until a named scene is active. The
// tests follow the loading screen into the first level, a completion into the second, and a second
// boot that resumes from saved data. GameController and Settings keep process-wide state that
// outlives a world, so the fixture resets both before and after each test.
struct BootTest : ::testing::Test {
    BootTest() {
        GameController::ResetForTests();
        Settings::ResetForTests();
    }
    ~BootTest() override {
        GameController::ResetForTests();
        Settings::ResetForTests();
    }

    engine::testing::TestWorld test;
    engine::SceneManager& scenes = test.world().System<engine::SceneManager>();

    // Answers false if the scene is not active within maxFrames, so callers assert on the result
    // before they touch the level.
    bool RunUntilScene(const std::string& name, int maxFrames = 1200) {
        return test.StepUntil([&] { return scenes.ActiveSceneName() == name; }, maxFrames);
    }
};

TEST_F(BootTest, FreshPreferencesBootToTheFirstLevelBehindTheBar) {
    ASSERT_TRUE(Startup::Boot(test.world()));
    engine::ui::Slider* bar = test.world().FindObjectOfType<engine::ui::Slider>();
    ASSERT_NE(bar, nullptr);
    std::vector<float> values;
    // The cap of 1200 samples ends the loop if loading never finishes; the scene check after it
    // then fails.
    while (scenes.ActiveSceneName() == "Loading" && values.size() < 1200) {
        test.Frame();
        // The frame just run may have changed the scene and taken the bar with it, so the scene is
        // checked again before the pointer is read.
        if (bar && scenes.ActiveSceneName() == "Loading") values.push_back(bar->Value());
    }
    ASSERT_EQ(scenes.ActiveSceneName(), "Level_01");
    EXPECT_GE(test.clock().Time(), 3.0);  // no earlier than m_MinDelay
    for (float value : values) {
        EXPECT_GE(value, 0.2f);
        EXPECT_LE(value, 1.0f);
    }
    const auto& log = test.log();
    int at = 0;
    // Each search starts where the previous line was found, so the lines must come in this order,
    // with others allowed between them. A missing line leaves the start where it was, and the rest
    // are still checked.
    for (const char* line :
         {"Game Controller Awake", "GameController Start", "GameStarter Start",
          "Started Initializing", "Initialization Completed", "Level Manager OnEnable",
          "LevelManager Initialized", "Singleton Initialized : LevelManager", "Updating Config",
          "levelCollectionToUse: 0", "Scene Loaded: Level_01"}) {
        const int found = log.IndexOf(line, at);
        EXPECT_GE(found, 0) << line;
        if (found >= 0) at = found;
    }
    // The companions live on; the loading screen is gone.
    ASSERT_NE(SceneLoader::Instance(), nullptr);
    ASSERT_NE(UI::SceneTransition::Instance(), nullptr);
    // Belonging to the persistent scene is what lets the loader outlast the loading screen.
    EXPECT_EQ(SceneLoader::Instance()->gameObject().SceneId(), engine::World::kPersistentScene);
    EXPECT_NE(GameController::Instance(), nullptr);
    EXPECT_EQ(test.world().FindObjectOfType<GameStarter>(true), nullptr);
    // The wipe opens and its overlay goes.
    test.StepScaledSeconds(0.6);
    EXPECT_FLOAT_EQ(UI::SceneTransition::Instance()->Radius(), 1.0f);
    EXPECT_FALSE(UI::SceneTransition::Instance()->m_Canvas->gameObject().ActiveSelf());
    // The fresh install re-mapped level 1 and stored the version.
    EXPECT_EQ(engine::Prefs::GetString(LevelManagement::SessionKeys::LAST_VERSION_PLAYED), "1.0.0");
    // The whole boot may write the preferences to storage only once.
    EXPECT_EQ(test.services().prefs().SaveCount(), 1);
    EXPECT_EQ(LevelManager::Instance()->CurrentLevelData()->PlayType, PlayType::Fresh);
}

TEST_F(BootTest, ACompletionLoadsTheNextLevelAndTheOldLevelsCallsDie) {
    ASSERT_TRUE(Startup::Boot(test.world()));
    ASSERT_TRUE(RunUntilScene("Level_01"));
    bool fired = false;
    // Due one second into the first level, which is left before the wait below ends.
    engine::Schedule::After(1.0, [&fired] { fired = true; });
    LevelManager& levels = *LevelManager::Instance();
    levels.LevelStarted();
    levels.LevelCompleteWithSuccess();
    levels.LoadFollowingLevel();
    ASSERT_TRUE(RunUntilScene("Level_02"));
    // Two seconds are well past the delay, so a call that had survived the scene change would have
    // fired by now.
    test.StepRealSeconds(2);
    EXPECT_FALSE(fired);
    EXPECT_EQ(levels.CurrentLevelData()->LevelNumber, 2);
    EXPECT_EQ(levels.CurrentLevelData()->PlayType, PlayType::Fresh);
}

TEST_F(BootTest, ASecondBootResumesWhereTheFirstLeft) {
    {
        // This inner world plays the first process. The fixture's own world, with its separate
        // preferences, plays the next one.
        engine::testing::TestWorld first;
        ASSERT_TRUE(Startup::Boot(first.world()));
        auto& firstScenes = first.world().System<engine::SceneManager>();
        ASSERT_TRUE(
            first.StepUntil([&] { return firstScenes.ActiveSceneName() == "Level_01"; }, 1200));
        LevelManager& levels = *LevelManager::Instance();
        levels.LevelStarted();
        levels.LevelCompleteWithSuccess();
        // The next process starts from the same saved data.
        for (const char* key : {"CurrentLevelIndex", "TotalLevelsCompleted", "TotalWorldCompletes",
                                "LastPlayedLevelIndexInMission"}) {
            // A key the first run never wrote is copied as 0.
            test.services().prefs().SetInt(key, first.services().prefs().GetInt(key, 0));
        }
        // Version "1.0.0" is what a fresh boot stores, as the first test shows, and 0 is the
        // collection it uses. Both are set by hand to stand for that earlier run.
        test.services().prefs().SetString("last_version_played", "1.0.0");
        test.services().prefs().SetInt("CurrentLevelCollection", 0);
        // Drops the first run's controller state so that the second boot starts with its own.
        GameController::ResetForTests();
    }
    // The inner world was the current one while it lived, so the fixture's world has to be made
    // current again before it boots.
    test.world().MakeCurrent();
    ASSERT_TRUE(Startup::Boot(test.world()));
    // Fresh preferences would stop at Level_01, and nothing completes a level in this run, so
    // reaching Level_02 shows that the saved progress was used.
    ASSERT_TRUE(RunUntilScene("Level_02"));
    EXPECT_EQ(LevelManager::Instance()->CurrentLevelData()->LevelNumber, 2);
}

}  // namespace
}  // namespace Corvale::Managers
