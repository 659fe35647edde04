// The level descriptions sent with the level started, completed and failed
// reports, byte for byte.
#include <gtest/gtest.h>

#include "characters/abilities/character_health.h"
#include "core/level_management/crewmate_player_facts.h"
#include "core/level_management/level_analytics.h"
#include "core/managers/level_controller.h"
#include "engine/testing/test_world.h"
#include "tests/core/records/character_scene.h"

namespace Corvale::LevelManagement {
namespace {

using Managers::GameModes;
using Managers::LevelController;

LevelData Level(LevelType type, GameModes mode, PlayType play) {
    LevelData level;
    level.m_LevelType = type;
    level.PlayedMode = mode;
    level.PlayType = play;
    return level;
}

struct LevelRecordsTest : ::testing::Test {
    LevelRecordsTest() { CrewmatePlayerFacts::Clear(); }
    ~LevelRecordsTest() override { CrewmatePlayerFacts::Clear(); }
};

TEST_F(LevelRecordsTest, StartedLevelNamesTheButtonThatChoseTheRole) {
    struct Case {
        LevelData level;
        std::string_view button;
        std::string_view json;
    };
    const Case cases[] = {
        {Level(LevelType::Regular, GameModes::Imposter, PlayType::Fresh), "Random",
         R"({"LevelType":"Regular","PlayMode":"Imposter","PlayType":"Fresh","ButtonPress":"Random"})"},
        {Level(LevelType::Tutorial, GameModes::Crewmate, PlayType::Retry), "Crewmate",
         R"({"LevelType":"Tutorial","PlayMode":"Crewmate","PlayType":"Retry","ButtonPress":"Crewmate"})"},
        {Level(LevelType::Bonus, GameModes::Imposter, PlayType::Replay), "Imposter",
         R"({"LevelType":"Bonus","PlayMode":"Imposter","PlayType":"Replay","ButtonPress":"Imposter"})"},
        // The failure screen of an imposter player sends no button.
        {Level(LevelType::PowerUp, GameModes::UnSet, PlayType::Fresh), "",
         R"({"LevelType":"PowerUp","PlayMode":"UnSet","PlayType":"Fresh","ButtonPress":""})"},
        {Level(LevelType::Regular, GameModes::Crewmate, PlayType::Fresh), "say \"hi\"",
         R"({"LevelType":"Regular","PlayMode":"Crewmate","PlayType":"Fresh","ButtonPress":"say \"hi\""})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetJsonData(c.level, c.button), c.json);
    }
}

TEST_F(LevelRecordsTest, CompletionIsSuccessOnlyForALevelTheRefereeEndedWon) {
    const LevelData level = Level(LevelType::Regular, GameModes::Imposter, PlayType::Retry);
    const std::string prefix =
        R"({"LevelType":"Regular","PlayMode":"Imposter","PlayType":"Retry","ButtonPress":"",)";
    const std::string success = prefix + R"("CompletionType":"Success"})";
    const std::string skip = prefix + R"("CompletionType":"Skip"})";

    // No referee (a skip from a screen outside a level).
    EXPECT_EQ(GetLevelCompletedJsonData(level), skip);

    // One level's referee through a loss, a revive and a win.
    engine::testing::TestWorld test;
    LevelController& referee = test.Create("LevelController").AddComponent<LevelController>();
    EXPECT_EQ(GetLevelCompletedJsonData(level), skip);  // still playing
    referee.EndLevel(false);
    EXPECT_EQ(GetLevelCompletedJsonData(level), skip);  // the failure screen's skip
    referee.RevivePlayer();
    EXPECT_EQ(GetLevelCompletedJsonData(level), skip);  // open again
    referee.EndLevel(true);
    EXPECT_EQ(GetLevelCompletedJsonData(level), success);
}

// The crewmate player on a level scene with `totalNpc` NPCs (one is the
// imposter), the chase facts as a chase controller would register them.
struct CrewmateLevel {
    explicit CrewmateLevel(int totalNpc) {
        scene.Build(totalNpc);
        scene.Ready(GameModes::Crewmate);
        scene.test.Frame();
    }
    static void Chase(bool chasing, int chaseLost) {
        CrewmatePlayerFacts::IsChasing = [=] { return chasing; };
        CrewmatePlayerFacts::ChaseLostCount = [=] { return chaseLost; };
    }
    Testing::CharacterScene scene;
};

TEST_F(LevelRecordsTest, CrewmateWinTellsHowItWasWon) {
    const LevelData level = Level(LevelType::Regular, GameModes::Crewmate, PlayType::Fresh);
    struct Case {
        int totalNpc;  // the imposter and totalNpc - 1 crewmates, besides the player
        bool chasing;
        int chaseLost;
        int health;
        std::string_view json;
    };
    const Case cases[] = {
        {2, true, 0, 100,
         R"({"LevelType":"Regular","PlayMode":"Crewmate","PlayType":"Fresh","ButtonPress":"","CompletionType":"Success","ChaseLost":0,"CrewmateLeft":2,"WonMethod":"Chase","health":100})"},
        // Only the player is left: the final chase ran out the imposter's time.
        {1, true, 2, 49,
         R"({"LevelType":"Regular","PlayMode":"Crewmate","PlayType":"Fresh","ButtonPress":"","CompletionType":"Success","ChaseLost":2,"CrewmateLeft":1,"WonMethod":"TimeoutChase","health":49})"},
        {3, false, 1, 70,
         R"({"LevelType":"Regular","PlayMode":"Crewmate","PlayType":"Fresh","ButtonPress":"","CompletionType":"Success","ChaseLost":1,"CrewmateLeft":3,"WonMethod":"Suspect","health":70})"},
        {1, false, 0, 5,
         R"({"LevelType":"Regular","PlayMode":"Crewmate","PlayType":"Fresh","ButtonPress":"","CompletionType":"Success","ChaseLost":0,"CrewmateLeft":1,"WonMethod":"Suspect","health":5})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        CrewmateLevel crewmate(c.totalNpc);
        ASSERT_TRUE(crewmate.scene.player->HealthBar);
        crewmate.scene.player->HealthBar->SetHealth(c.health, false, false);
        CrewmateLevel::Chase(c.chasing, c.chaseLost);
        EXPECT_EQ(GetCrewmateWonJsonData(level), c.json);
    }
}

TEST_F(LevelRecordsTest, CrewmateLossTellsWhetherThePlayerWasKilled) {
    const LevelData level = Level(LevelType::Tutorial, GameModes::Crewmate, PlayType::Retry);
    const std::string prefix =
        R"({"LevelType":"Tutorial","PlayMode":"Crewmate","PlayType":"Retry","ButtonPress":"",)";
    {
        // Burnt down to no health: the body dies and the level is lost.
        CrewmateLevel crewmate(2);
        crewmate.scene.player->HealthBar->SetHealth(0, false, false);
        crewmate.scene.test.Frame();
        EXPECT_TRUE(crewmate.scene.referee->IsCompleted());
        EXPECT_FALSE(crewmate.scene.referee->IsSuccess());
        EXPECT_EQ(GetCrewmateLostJsonData(level), prefix + R"("LostMethod":"Killed"})");
    }
    {
        // The imposter got away from a living player.
        CrewmateLevel crewmate(2);
        crewmate.scene.referee->ImposterGotAway();
        EXPECT_TRUE(crewmate.scene.referee->IsCompleted());
        EXPECT_EQ(GetCrewmateLostJsonData(level), prefix + R"("LostMethod":"Timeout"})");
    }
}

TEST_F(LevelRecordsTest, WithoutTheCharactersTheCrewmateFactsKeepTheirDefaults) {
    engine::testing::TestWorld test;
    const LevelData level = Level(LevelType::Regular, GameModes::Crewmate, PlayType::Fresh);
    EXPECT_EQ(
        GetCrewmateWonJsonData(level),
        R"({"LevelType":"Regular","PlayMode":"Crewmate","PlayType":"Fresh","ButtonPress":"","CompletionType":"Success","ChaseLost":0,"CrewmateLeft":0,"WonMethod":"Suspect","health":0})");
    EXPECT_EQ(
        GetCrewmateLostJsonData(level),
        R"({"LevelType":"Regular","PlayMode":"Crewmate","PlayType":"Fresh","ButtonPress":"","LostMethod":"Timeout"})");
    // The missing chase controller is reported once, however often it is read.
    GetCrewmateWonJsonData(level);
    int warnings = 0;
    for (const std::string& line : test.log().Texts(engine::LogLevel::Warning)) {
        if (line.find("no player chase controller") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace Corvale::LevelManagement
