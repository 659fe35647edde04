// The start gate: closed until the role is set, armed after it, spent after
// the first drag; the hint on real time; the power-up level that starts by
// itself; the bonus level that waits for its advert gate.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/managers/game_controller.h"
#include "core/seams/role_picker_seam.h"
#include "tests/ui/start_gate/level_ui_scene.h"
#include "ui/bonus/bonus_level_ads_play_ui.h"

namespace Corvale::UI::Testing {
namespace {

using ::testing::ElementsAre;

class LevelStartListenerTest : public LevelUiTest {
protected:
    // The level built with its gate, a listener that records the level state
    // at each LevelStarted, and the role set as the referee pre-selects it.
    void BuildAndPick(const LevelSetup& setup = {}) {
        BuildLevel(setup);
        gate->LevelStarted.Add([this] { statesAtStart.push_back(State()); });
        Seams::RolePickerSeam::PreSelectModeAndHide(GameModes::Imposter);
    }
    bool CanvasOn() const { return gate->m_Canvas->gameObject().ActiveSelf(); }
    bool RegionTakesTouches() const { return region->m_RaycastTarget; }
    float HintAlpha() const { return gate->m_Panel->Alpha(); }

    std::vector<LevelStates> statesAtStart;
};

TEST_F(LevelStartListenerTest, StaysClosedUntilTheRoleIsSet) {
    GoToLevel(2);
    BuildLevel();
    gate->LevelStarted.Add([this] { statesAtStart.push_back(State()); });
    EXPECT_FALSE(CanvasOn());
    EXPECT_FALSE(RegionTakesTouches());
    EXPECT_EQ(region->Alpha(), 0);
    EXPECT_FALSE(hand->Enabled());
    EXPECT_FALSE(gate->IsArmed());
    Drag();
    test.StepRealSeconds(3);
    EXPECT_TRUE(statesAtStart.empty());
    EXPECT_NE(State(), LevelStates::LevelStarted);
}

TEST_F(LevelStartListenerTest, ThePickArmsTheRegionAtOnceAndTheHintFollowsOnRealTime) {
    GoToLevel(2);
    BuildAndPick();
    EXPECT_TRUE(gate->IsArmed());
    EXPECT_TRUE(CanvasOn());
    EXPECT_TRUE(RegionTakesTouches());
    // The game is frozen: the hint still comes after m_TutorialDelay of real time.
    Managers::GameController::PauseGame();
    test.StepRealSeconds(kTutorialDelay - 0.1);
    EXPECT_FALSE(hand->Enabled());
    EXPECT_FALSE(gate->IsHintShowing());
    EXPECT_EQ(HintAlpha(), 0);
    test.StepRealSeconds(0.15);
    EXPECT_TRUE(hand->Enabled());
    EXPECT_TRUE(gate->IsHintShowing());
    EXPECT_EQ(HintAlpha(), 1);
    // The text blinks between its low and high alpha, once per blink duration.
    float low = 1;
    float high = 0;
    for (int frame = 0; frame < 2 * 60 * kBlink; ++frame) {
        test.Frame();
        low = std::min(low, dragText->Alpha());
        high = std::max(high, dragText->Alpha());
    }
    EXPECT_LT(low, 0.1f);
    EXPECT_GT(high, 0.7f);
    EXPECT_LE(high, 0.8f + 1e-4f);
    EXPECT_NE(State(), LevelStates::LevelStarted);
}

TEST_F(LevelStartListenerTest, TheFirstDragRaisesLevelStartedBeforeTheStateAndSpendsTheGate) {
    GoToLevel(2);
    BuildAndPick();
    test.StepRealSeconds(kTutorialDelay + 0.5);
    ASSERT_TRUE(gate->IsHintShowing());
    Drag();
    EXPECT_THAT(statesAtStart, ElementsAre(LevelStates::GameModeSet));
    EXPECT_EQ(State(), LevelStates::LevelStarted);
    EXPECT_TRUE(gate->IsSpent());
    EXPECT_FALSE(gate->IsArmed());
    EXPECT_FALSE(gate->IsHintShowing());
    EXPECT_FALSE(hand->Enabled());
    // The hint fades out over 0.1 s, then the panel hides.
    test.StepRealSeconds(0.1 + kOut + 0.05);
    EXPECT_NEAR(HintAlpha(), 0, 1e-4);
    EXPECT_FALSE(gate->m_Canvas->IsShown());
    // Later drags and starts change nothing.
    Drag();
    gate->StartLevel();
    gate->ShowWithDelay(0);
    test.StepRealSeconds(2);
    EXPECT_EQ(statesAtStart.size(), 1u);
    EXPECT_FALSE(gate->IsArmed());
    EXPECT_FALSE(hand->Enabled());
}

TEST_F(LevelStartListenerTest, ADragBeforeTheHintStartsTheLevelAndCancelsTheHint) {
    GoToLevel(2);
    BuildAndPick();
    test.StepRealSeconds(kTutorialDelay / 2);
    Drag();
    EXPECT_EQ(State(), LevelStates::LevelStarted);
    const float textAlpha = dragText->Alpha();
    test.StepRealSeconds(kTutorialDelay * 2);
    EXPECT_FALSE(hand->Enabled());
    EXPECT_FALSE(gate->IsHintShowing());
    EXPECT_EQ(dragText->Alpha(), textAlpha);
    EXPECT_EQ(statesAtStart.size(), 1u);
}

TEST_F(LevelStartListenerTest, APowerUpLevelStartsByItselfTwoSecondsOfRealTimeAfterThePick) {
    GoToLevel(2, LevelType::PowerUp);
    BuildAndPick();
    EXPECT_FALSE(gate->IsArmed());
    EXPECT_FALSE(CanvasOn());
    Managers::GameController::PauseGame();  // real time: the start does not wait for the game
    test.StepRealSeconds(1);
    Drag();  // no region is armed
    test.StepRealSeconds(0.9 - 3 * test.RealDelta());
    EXPECT_TRUE(statesAtStart.empty());
    test.StepRealSeconds(0.1 + test.RealDelta());
    EXPECT_THAT(statesAtStart, ElementsAre(LevelStates::GameModeSet));
    EXPECT_EQ(State(), LevelStates::LevelStarted);
    EXPECT_FALSE(hand->Enabled());
    EXPECT_FALSE(CanvasOn());
    test.StepRealSeconds(3);
    EXPECT_EQ(statesAtStart.size(), 1u);
}

TEST_F(LevelStartListenerTest, ADeactivatedGateNoLongerHearsThePick) {
    GoToLevel(2);
    BuildLevel();
    gate->gameObject().SetActive(false);
    gate->gameObject().SetActive(true);
    Seams::RolePickerSeam::PreSelectModeAndHide(GameModes::Crewmate);
    EXPECT_FALSE(gate->IsArmed());
    EXPECT_FALSE(CanvasOn());
}

// The bonus level's advert gate: its question, and what the start gate does
// with the answer.
TEST_F(LevelStartListenerTest, ABonusLevelThatNeedsItsAdvertArmsNothingUntilTheAdvertGateCalls) {
    struct Case {
        const char* name;
        bool bonusRV;
        bool bonusScene;
        bool untracked;
        LevelManagement::PlayType playType;
        bool needsAdvert;
    };
    using LevelManagement::PlayType;
    const Case cases[] = {
        {"fresh bonus level with bonus adverts", true, true, false, PlayType::Fresh, true},
        {"bonus adverts off", false, true, false, PlayType::Fresh, false},
        {"not a bonus level", true, false, false, PlayType::Fresh, false},
        {"the untracked extra level", true, true, true, PlayType::Fresh, false},
        {"a replay", true, true, false, PlayType::Retry, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config->isBonusLevelRV = c.bonusRV;
        LevelManagement::LevelManager::SetPlayingUntrackedLevel(c.untracked);
        GoToLevel(2, c.bonusScene ? LevelType::Bonus : LevelType::Regular);
        levels->CurrentLevelData()->PlayType = c.playType;
        LevelSetup setup;
        setup.bonus = c.bonusScene;
        statesAtStart.clear();
        BuildAndPick(setup);
        EXPECT_EQ(BonusLevelAdsPlayUI::DoNeedToWatchAdsToPlay(), c.needsAdvert);
        EXPECT_EQ(gate->IsArmed(), !c.needsAdvert);
        if (c.needsAdvert) {
            Drag();
            test.StepRealSeconds(kTutorialDelay + 0.5);
            EXPECT_TRUE(statesAtStart.empty());
            EXPECT_FALSE(hand->Enabled());
            // The advert is done: armed at once, the hint with no delay.
            gate->ShowWithDelay(0);
            EXPECT_TRUE(gate->IsArmed());
            EXPECT_TRUE(RegionTakesTouches());
            test.Frame();
            EXPECT_TRUE(hand->Enabled());
        }
        Drag();
        EXPECT_THAT(statesAtStart, ElementsAre(LevelStates::GameModeSet));
    }
}

TEST_F(LevelStartListenerTest, WithoutLevelSettingsNoLevelWaitsForABonusAdvert) {
    config->isBonusLevelRV = true;
    GoToLevel(2, LevelType::Bonus);
    EXPECT_EQ(Environment::LevelSpecifics::Instance(), nullptr);
    EXPECT_FALSE(BonusLevelAdsPlayUI::DoNeedToWatchAdsToPlay());
}

}  // namespace
}  // namespace Corvale::UI::Testing
