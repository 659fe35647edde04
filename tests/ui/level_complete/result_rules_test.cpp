// The rules of the result screens that do not need the characters: the
// mission reward, the reward tags and placements, the buttons the failure
// screen offers, and the bonus shop's hand-off; each on a bare level.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/ui/level_complete/result_world.h"
#include "ui/level_complete/reward_presentation.h"

namespace Corvale::UI::resulttest {
namespace {

TEST(MissionReward, FollowsTheMissionLengthAndTheWallet) {
    struct Case {
        int levels;
        int balance;
        LevelType type;
        int reward;
    };
    // The regular rows fit 40 gems a level for balances from 400 to 1500 and 30 above, held
    // between 200 and 400: 12 x 40 = 480 pays 400, and 5 x 30 = 150 pays 200. Below 400 gems the
    // reward is 400 at either length, and a tutorial pays 250 throughout.
    const Case cases[] = {
        {8, 1000, LevelType::Regular, 320},  {8, 2000, LevelType::Regular, 240},
        {12, 1000, LevelType::Regular, 400}, {5, 2000, LevelType::Regular, 200},
        {3, 300, LevelType::Regular, 400},   {12, 300, LevelType::Regular, 400},
        {8, 1500, LevelType::Regular, 320},  {8, 1501, LevelType::Regular, 240},
        {8, 400, LevelType::Regular, 320},   {8, 399, LevelType::Regular, 400},
        {8, 1000, LevelType::Tutorial, 250}, {2, 5000, LevelType::Tutorial, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels, " + std::to_string(c.balance) + " gems");
        // Each case needs a new world, because the screen keeps the first reward it computes.
        ResultWorld w({c.levels});
        w.GoToLevel(1, c.type);
        w.BuildBareLevel();
        w.SetBalance(c.balance);
        EXPECT_EQ(w.Complete().GetRewardAmount(), c.reward);
        // Kept once computed, whatever the wallet does next.
        w.SetBalance(c.balance > 1500 ? 100 : 3000);
        // The new balance lies in another band, so recomputing would show in the regular rows: 8
        // levels at 1000 gems pay 320, but at 3000 they would pay 240.
        EXPECT_EQ(w.Complete().GetRewardAmount(), c.reward);
    }
}

TEST(RewardTags, ByMultiplier) {
    struct Case {
        int multiplier;
        std::string tag;
        std::string placement;
    };
    // Multipliers 2, 5 and 10 have a placement of their own; the others, 1 among them, return the
    // placement passed in.
    const Case cases[] = {
        {1, "level_earn", "kept"},
        {2, "level_earn_2x", "ad_rewarded_collect_2x"},
        {3, "", "kept"},
        {5, "level_earn_5x", "ad_rewarded_collect_5x"},
        {10, "level_earn_10x", "ad_rewarded_collect_10x"},
        {0, "", "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        EXPECT_EQ(RewardPresentation::SourceTag(c.multiplier), c.tag);
        EXPECT_EQ(MissionLevelCompletedUI::PlacementFor(c.multiplier, "kept"), c.placement);
    }
    EXPECT_EQ(RewardPresentation::CountText(14), "+14<sprite=0>");
}

// The failure screen's buttons once it has fully shown, by level and switches.
TEST(FailureButtons, ByLevelAndSwitches) {
    struct Case {
        const char* name;
        int level;  // of two missions of three levels
        LevelType type;
        bool nonPersistentHealth;
        bool metaSimplified;
        bool missionSimplified;
        // True when the revive button is offered. Restart is its exact opposite, and the
        // lose-progress button appears only along with it.
        bool retry;
        bool skip;
    };
    // Revive needs a regular level that is not its mission's first, health that is kept, and
    // neither simplified switch. Either simplified switch brings the skip button instead. Level 4
    // counts as a first level because each mission has three.
    const Case cases[] = {
        {"second level, health kept", 2, LevelType::Regular, false, false, false, true, false},
        {"first level of a mission", 4, LevelType::Regular, false, false, false, false, false},
        {"tutorial", 2, LevelType::Tutorial, false, false, false, false, false},
        {"health not kept (the boot's)", 2, LevelType::Regular, true, false, false, false, false},
        {"meta simplified", 2, LevelType::Regular, false, true, false, false, true},
        {"missions simplified", 3, LevelType::Regular, true, false, true, false, true},
        {"first level, missions simplified", 1, LevelType::Regular, true, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultWorld w({3, 3});
        w.config->nonPersistentHealth = c.nonPersistentHealth;
        w.config->isMetaSimplified = c.metaSimplified;
        w.config->isMissionSimplified = c.missionSimplified;
        // With no interstitial ready, the wait below needs to cover only the show delay, the
        // animation and a margin.
        w.test.services().publisher().Advert("ad_interstitial_level_failed").ready = false;
        w.GoToLevel(c.level, c.type);
        w.BuildBareLevel();
        w.Ready(GameModes::Imposter);
        w.Start();
        w.Referee().EndLevel(false);
        LevelFailedUI& screen = w.Failed();
        // The extra 0.6 s lets the buttons finish appearing, yet stays short of the lose-progress
        // button's own delay.
        w.test.StepRealSeconds(screen.m_ShowDelay + screen.m_AnimateInDuration + 0.6);
        EXPECT_TRUE(ResultWorld::CanvasOn(screen));
        EXPECT_EQ(ResultWorld::Shown(screen.m_ReviveButton.Get()), c.retry);
        EXPECT_EQ(ResultWorld::Shown(screen.m_RestartButton.Get()), !c.retry);
        EXPECT_EQ(ResultWorld::Shown(screen.m_SkipButton.Get()), c.skip);
        // The lose-progress button follows the revive button 2 s later.
        EXPECT_FALSE(ResultWorld::Shown(screen.m_LoseProgressButton.Get()));
        w.test.StepRealSeconds(screen.m_LoseProgressButtonDelay);
        EXPECT_EQ(ResultWorld::Shown(screen.m_LoseProgressButton.Get()), c.retry);
        // The rewarded offer is reported once, with the revive button; where only restart or skip
        // is shown, none is sent.
        EXPECT_EQ(w.Texts("publisher", "ReportRewardedOffer").size(), c.retry ? 1u : 0u);
    }
}

TEST(FailureButtons, LoseProgressRestartsTheMission) {
    ResultWorld w({3, 3});
    // Kept health is what makes the screen offer revive and, after its delay, the lose-progress
    // button tapped here.
    w.config->nonPersistentHealth = false;
    w.GoToLevel(3);
    w.BuildBareLevel();
    w.Ready(GameModes::Imposter);
    w.Start();
    w.Referee().EndLevel(false);
    LevelFailedUI& screen = w.Failed();
    w.test.StepRealSeconds(screen.m_ShowDelay + screen.m_AnimateInDuration + 0.5 +
                           screen.m_LoseProgressButtonDelay);
    engine::ui::Button* loseProgress = screen.m_LoseProgressButton.Get();
    ASSERT_TRUE(w.Tap(loseProgress));
    ASSERT_TRUE(w.test.StepUntil([&] { return !w.loaded.empty(); }, 600));
    // Failing on level 3 sends the player back to the first level of the same mission: number 1
    // counts from one, index 0 from zero.
    EXPECT_EQ(LevelManager::CurrentLevelNumber(), 1);
    EXPECT_EQ(w.Levels().CurrentLevelIndex(), 0);
}

TEST(FailureScreen, AnUnusedInstantReviveShowsNothingAndReportsNothing) {
    ResultWorld w;
    // This hook is shared and not part of w; here it answers that a revive is still unused when
    // the level ends.
    ResultCompanions::HasUnconsumedInstantRevive = [] { return true; };
    w.GoToLevel(2);
    w.BuildBareLevel();
    w.Ready(GameModes::Imposter);
    w.Start();
    w.Referee().EndLevel(false);
    w.test.StepRealSeconds(4);
    EXPECT_FALSE(ResultWorld::CanvasOn(w.Failed()));
    EXPECT_TRUE(w.Texts("publisher", "LevelFailed").empty());
    // Level 2 has index 1, and that is still what is saved: the failure has not moved the progress
    // back to the mission's start.
    EXPECT_EQ(engine::Prefs::GetInt("CurrentLevelIndex", -1), 1);
}

// A bonus level waits for the bonus shop; a shop closing after a lost bonus
// level hands nothing on.
TEST(BonusLevel, TheShopClosingHandsOnOnlyAWin) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        ResultWorld w;
        std::vector<ResultCompanions::Done> listeners;
        // Stores the callback instead of calling it, so the test decides when the shop closes. It
        // must be in place before the level is built, since the listener is registered during that
        // build.
        ResultCompanions::ListenToBonusShopClosed = [&](const engine::Object&,
                                                        ResultCompanions::Done closed) {
            listeners.push_back(std::move(closed));
        };
        w.GoToLevel(1, LevelType::Bonus);
        w.BuildBareLevel(true);
        ASSERT_EQ(listeners.size(), 1u);
        w.Ready(GameModes::Imposter);
        w.Start();
        w.Referee().EndLevel(won);
        w.test.StepRealSeconds(4);
        // Four seconds after the end, a win shows nothing either: it is still waiting for the
        // shop.
        EXPECT_FALSE(ResultWorld::CanvasOn(w.PerLevel()));
        for (const auto& closed : listeners) closed();
        w.test.StepRealSeconds(3);
        // The same closing signal opens the per-level screen after a win and leaves it closed
        // after a loss.
        EXPECT_EQ(ResultWorld::CanvasOn(w.PerLevel()), won);
    }
}

}  // namespace
}  // namespace Corvale::UI::resulttest
