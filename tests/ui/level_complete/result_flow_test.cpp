// The result screens on the sample level, driven frame by frame from the
// referee's announcement to the next level's load or the restart: a win on a
// mission's first level (the per-level screen), a win on a mission's last
// level (the mission reward) and a crewmate burnt by a laser fence on a
// mission's second level (the failure screen and its restart).
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "characters/abilities/character_health.h"
#include "core/environment/laser_grid.h"
#include "core/level_management/session_keys.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/line_renderer.h"
#include "engine/services/service_arg.h"
#include "engine/time/time.h"
#include "foundation/utilities/trigger_event_launcher.h"
#include "tests/ui/level_complete/result_world.h"

namespace Corvale::UI::resulttest {
namespace {

using Character::Controllers::PlayerController;
using LevelManagement::SessionKeys;

constexpr double kFrame = engine::testing::TestWorld::kDefaultRealDelta;

class ResultFlow : public ::testing::Test {
protected:
    // Plays level `number` of two missions of two levels as `role`, with
    // `collected` gems gathered in the level, up to its start.
    void Play(int number, GameModes role, int collected) {
        w.GoToLevel(number);
        // The role the mission's first level chose, as the role picker stores it.
        w.Levels().CurrentMissionData()->SetPlayedMode(role);
        w.FollowExits();
        w.LoadSampleLevel();
        w.Ready(role);
        w.Start();
        ASSERT_TRUE(w.Referee().IsStarted());
        w.Wallet().SetCollectedGemCount(collected);
        // The screens load cleanly.
        EXPECT_EQ(w.ScreenErrors(), std::vector<std::string>{});
        w.test.services().calls().Clear();
    }

    // A button's pop (0.25 s, out-back) has ended and its action is attached.
    void Settle() { w.test.StepRealSeconds(0.3); }

    // Steps until `done`; the real time it held at, or -1 on a time-out.
    double Until(const std::function<bool()>& done, int maxFrames = 1200) {
        return w.test.StepUntil(done, maxFrames) ? w.RealTime() : -1;
    }

    // The services calls from the announcement on, of the kinds a level end sends.
    std::vector<std::string> ReportTexts() {
        std::vector<std::string> texts;
        for (const auto& record : w.test.services().calls().Records()) {
            static const std::vector<std::string> kinds = {"ProgressionEvent", "LevelCompleted",
                                                           "LevelFailed",      "TagEvent",
                                                           "DesignEvent",      "CustomEvent"};
            // The player's own health report goes out at the end too; it is not one of the
            // completion reports.
            if (record.Text().starts_with(R"(publisher.CustomEvent("health")")) continue;
            if (std::find(kinds.begin(), kinds.end(), record.name) != kinds.end()) {
                texts.push_back(record.Text());
            }
        }
        return texts;
    }

    ResultWorld w{{2, 2}};
};

TEST_F(ResultFlow, AnImposterWinOnAMissionsFirstLevelPaysTheDoubledLevelGems) {
    Play(1, GameModes::Imposter, 60);
    const std::string json =
        engine::ServiceArg(
            std::string(R"({"LevelType":"Regular","PlayMode":"UnSet","PlayType":"Fresh",)"
                        R"("ButtonPress":"","CompletionType":"Success"})"))
            .Text();

    w.Referee().EndLevel(true);
    const double end = w.RealTime();
    // Counted, saved and reported at once, in order.
    EXPECT_EQ(engine::Prefs::GetInt(SessionKeys::CurrentLevelIndexKey, -1), 1);
    EXPECT_EQ(w.Levels().TotalLevelCompletes(), 1);
    EXPECT_EQ(ReportTexts(), (std::vector<std::string>{
                                 R"(analytics.ProgressionEvent("Complete", "1"))",
                                 R"(publisher.LevelCompleted("1", 1, 0, "", 0, )" + json + ")",
                                 R"(analytics.DesignEvent("Level_Completed_0"))"}));
    EXPECT_TRUE(w.test.log().Contains("Game has completed"));

    // m_ShowDelay later the interstitial runs with the game stopped.
    const double stopped = Until([] { return engine::Time::TimeScale() == 0; });
    EXPECT_NEAR(stopped - end, w.Complete().m_ShowDelay, 2 * kFrame);
    EXPECT_THAT(w.Texts("publisher", "ShowInterstitial"),
                ::testing::ElementsAre(::testing::HasSubstr("ad_interstitial_level_completed")));
    const double closed = Until([] { return engine::Time::TimeScale() == 1; });
    EXPECT_NEAR(closed - stopped, 1.0, 2 * kFrame);

    // The per-level screen 0.75 + 1 s after the close, the player's exit 0.4 s later.
    const double shown = Until([&] { return ResultWorld::CanvasOn(w.PerLevel()); });
    EXPECT_NEAR(shown - closed, 1.75, 2 * kFrame);
    ASSERT_TRUE(w.test.StepUntil([&] { return !w.exits.empty(); }, 120));
    EXPECT_NEAR(w.exits[0] - shown, 0.4, 2 * kFrame);
    EXPECT_EQ(w.PerLevel().GemAmount(), 60);
    EXPECT_EQ(w.PerLevel().m_GemCountText->GetText(), "+60<sprite=0>");

    // The claim pops in; its advert doubles the level's gems in one credit.
    engine::ui::Button* claim = w.PerLevel().m_ClaimButton.Get();
    ASSERT_GE(Until([&] { return ResultWorld::Shown(claim); }), 0);
    EXPECT_THAT(w.Texts("publisher", "ReportRewardedOffer"),
                ::testing::ElementsAre(::testing::HasSubstr("ad_rewarded_collect_2x")));
    ASSERT_TRUE(w.Tap(claim));
    ASSERT_GE(Until([&] { return !w.Credits().empty(); }), 0);
    EXPECT_EQ(w.Credits(), (std::vector<Credit>{{120, "level_earn_2x"}}));
    EXPECT_EQ(w.PerLevel().m_GemCountText->GetText(), "+120<sprite=0>");

    // Then the next level loads.
    ASSERT_GE(Until([&] { return !w.loaded.empty(); }, 600), 0);
    EXPECT_EQ(w.loaded, std::vector<std::string>{"Level_02"});
    EXPECT_EQ(LevelManager::CurrentLevelNumber(), 2);
    EXPECT_EQ(w.Credits().size(), 1u);
}

TEST_F(ResultFlow, TheLastLevelOfAMissionPaysOnlyTheMissionReward) {
    Play(2, GameModes::Imposter, 35);
    w.SetBalance(220);
    w.Referee().EndLevel(true);
    EXPECT_THAT(w.Texts("publisher", "TagEvent"),
                ::testing::ElementsAre(
                    ::testing::StartsWith(R"(publisher.TagEvent("mission_completed", 2, 0, )")));
    EXPECT_TRUE(w.test.log().Contains("Mission Completed"));

    LevelCompleteUI& screen = w.Complete();
    const double closed = Until([] { return engine::Time::TimeScale() == 0; }) >= 0
                              ? Until([] { return engine::Time::TimeScale() == 1; })
                              : -1;
    ASSERT_GE(closed, 0);
    const double opened = Until([&] { return ResultWorld::CanvasOn(screen); });
    EXPECT_NEAR(opened - closed, 1.25, 2 * kFrame);
    EXPECT_FALSE(ResultWorld::CanvasOn(w.PerLevel()));
    EXPECT_EQ(screen.m_Collect3xButtonText->GetText(), "Collect 2X<sprite=0>");

    // The reward pops in, pulses, and the collect button follows.
    engine::ui::Button* collect = screen.m_Collect3xButton.Get();
    ASSERT_GE(Until([&] { return ResultWorld::Shown(collect); }), 0);
    EXPECT_EQ(screen.m_LevelCompletedText->GetText(), "Mission 1 Completed!");
    EXPECT_EQ(screen.GetRewardAmount(), 400);
    EXPECT_EQ(screen.m_GemCountText->GetText(), "+400<sprite=0>");
    EXPECT_FALSE(ResultWorld::Shown(screen.m_Collect2xButton.Get()));
    EXPECT_FALSE(ResultWorld::Shown(screen.m_ReplayOtherModeButton.Get()));
    Settle();
    ASSERT_TRUE(w.Tap(collect));
    ASSERT_GE(Until([&] { return !w.Credits().empty(); }), 0);
    EXPECT_EQ(w.Credits(), (std::vector<Credit>{{800, "level_earn_2x"}}));
    EXPECT_EQ(screen.m_GemCountText->GetText(), "+800<sprite=0>");

    // The next mission; the level's own 35 gems were never paid.
    ASSERT_GE(Until([&] { return !w.loaded.empty(); }, 600), 0);
    EXPECT_EQ(LevelManager::CurrentMissionNumber(), 2);
    EXPECT_EQ(LevelManager::CurrentLevelNumber(), 3);
    EXPECT_EQ(w.Credits().size(), 1u);
    EXPECT_EQ(w.Wallet().TotalGem(), 1020);
}

TEST_F(ResultFlow, RefusingTheMissionAdvertPaysTheRewardOnce) {
    Play(2, GameModes::Imposter, 0);
    w.SetBalance(1000);
    w.Referee().EndLevel(true);
    LevelCompleteUI& screen = w.Complete();
    engine::ui::Button* noThanks = screen.m_NoThanksButton.Get();
    ASSERT_GE(Until([&] {
                  const auto* group = noThanks->GetComponent<engine::ui::CanvasGroup>();
                  return ResultWorld::CanvasOn(screen) && group->Alpha() == 1 &&
                         group->Interactable();
              }),
              0);
    ASSERT_TRUE(w.Tap(noThanks));
    ASSERT_GE(Until([&] { return !w.loaded.empty(); }, 600), 0);
    // Two levels x 40 = 80, raised to the smallest reward.
    EXPECT_EQ(w.Credits(), (std::vector<Credit>{{200, "level_earn"}}));
    EXPECT_TRUE(w.Texts("publisher", "ShowRewarded").empty());
}

// A crewmate standing in a laser fence on a mission's second level burns
// until it dies; the failure screen restarts the level.
TEST_F(ResultFlow, ACrewmateBurntByAFenceRestartsTheLevelAsARetry) {
    Play(2, GameModes::Crewmate, 0);
    const int totalAtStart = w.Levels().TotalLevelCompletes();
    ASSERT_EQ(totalAtStart, 1);
    PlayerController& player = *PlayerController::Instance();

    // A fence around the player.
    w.test.Build([&](engine::World& world) {
        engine::GameObject& fence = world.CreateGameObject("LaserGrid");
        fence.transform().SetPosition(player.transform().Position() - engine::Vec3{1.5f, 0, 0});
        engine::GameObject& volume = world.CreateGameObject("Volume", &fence.transform());
        auto& box = volume.AddComponent<engine::BoxCollider>([](engine::BoxCollider& b) {
            b.m_IsTrigger = true;
            b.m_Size = {3, 2, 1};
            b.m_Center = {0, 1, 0};
        });
        auto& relay = volume.AddComponent<Pellbrook::Utilities::TriggerEventLauncher>();
        engine::GameObject& left = world.CreateGameObject("PillarL", &fence.transform());
        engine::GameObject& right = world.CreateGameObject("PillarR", &fence.transform());
        fence.AddComponent<Environment::LaserGrid>([&](Environment::LaserGrid& g) {
            g.m_Width = 3;
            g.m_DamageInterval = 0.5f;
            g.m_Trigger = engine::Ref<engine::BoxCollider>(&box);
            g.m_TriggerEventLauncher =
                engine::Ref<Pellbrook::Utilities::TriggerEventLauncher>(&relay);
            g.m_PillarL = engine::Ref<engine::Transform>(&left.transform());
            g.m_PillarR = engine::Ref<engine::Transform>(&right.transform());
        });
    });
    ASSERT_GE(Until([&] { return w.Referee().IsCompleted(); }, 1200), 0);
    EXPECT_FALSE(w.Referee().IsSuccess());
    EXPECT_TRUE(player.IsDead());

    // At the announcement: saved as if the mission started again.
    EXPECT_EQ(engine::Prefs::GetInt(SessionKeys::CurrentLevelIndexKey, -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt(SessionKeys::TotalLevelCompletesKey, -1), 0);

    LevelFailedUI& screen = w.Failed();
    ASSERT_GE(Until([&] { return ResultWorld::CanvasOn(screen); }), 0);
    const auto failed = w.test.services().calls().Named("publisher", "LevelFailed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0]->args.at(0).AsText(), "1");
    EXPECT_EQ(failed[0]->args.at(1).AsInt(), 2);
    EXPECT_THAT(failed[0]->args.at(5).AsText(), ::testing::HasSubstr(R"("LostMethod":"Killed")"));
    EXPECT_THAT(w.Texts("publisher", "TagEvent"),
                ::testing::ElementsAre(
                    ::testing::StartsWith(R"(publisher.TagEvent("mission_failed", 2, 1, )")));
    EXPECT_THAT(w.Texts("analytics", "DesignEvent"),
                ::testing::ElementsAre(R"(analytics.DesignEvent("Level_Failed_1"))"));

    // The boot's switches offer restart only.
    engine::ui::Button* restart = screen.m_RestartButton.Get();
    ASSERT_GE(Until([&] { return ResultWorld::Shown(restart); }), 0);
    EXPECT_FALSE(ResultWorld::Shown(screen.m_ReviveButton.Get()));
    EXPECT_FALSE(ResultWorld::Shown(screen.m_SkipButton.Get()));
    Settle();
    ASSERT_TRUE(w.Tap(restart));
    EXPECT_EQ(engine::Prefs::GetInt(SessionKeys::CurrentLevelIndexKey, -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt(SessionKeys::TotalLevelCompletesKey, -1), 1);
    EXPECT_THAT(w.Texts("analytics", "DesignEvent"),
                ::testing::Contains(R"(analytics.DesignEvent("Level_Restart2"))"));
    EXPECT_THAT(w.Texts("publisher", "CustomEvent"),
                ::testing::Contains(R"(publisher.CustomEvent("Level_Restart", 2))"));
    // A further tap starts no second load.
    w.Tap(restart);
    ASSERT_GE(Until([&] { return !w.loaded.empty(); }, 600), 0);
    w.test.StepRealSeconds(2);
    EXPECT_EQ(w.loaded, std::vector<std::string>{"Level_02"});
    EXPECT_EQ(LevelManager::CurrentLevelNumber(), 2);
    EXPECT_EQ(w.Levels().CurrentLevelData()->PlayType, LevelManagement::PlayType::Retry);
}

}  // namespace
}  // namespace Corvale::UI::resulttest
