// The "trying" spinner of a rewarded-advert button, clicked through the
// interface as a player would, while the SDK has no advert to show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "core/utilities/ads_controller.h"
#include "core/utilities/ads_loaded_indicator.h"
#include "engine/core/transform.h"
#include "engine/testing/test_world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Corvale::Utilities {
namespace {

constexpr std::string_view kPlacement = AdsController::REWARDED_REVIVE;

struct SpinnerTest : ::testing::Test {
    // Frames of a quarter second keep the clock exact.
    static constexpr double kFrame = 0.25;
    engine::testing::TestWorld test{kFrame};
    engine::GameObject* buttonObject = nullptr;
    engine::ui::RectTransform* buttonRect = nullptr;
    engine::GameObject* adsIcon = nullptr;
    engine::GameObject* tryingIcon = nullptr;
    AdsLoadedIndicator* indicator = nullptr;

    SpinnerTest() {
        AdsController::ResetForTests();
        test.input().SetScreen(1000, 1000, 160);
        test.Build([&](engine::World&) {
            engine::GameObject& canvas = test.Create("Canvas");
            canvas.AddComponent<engine::ui::Canvas>();
            buttonObject = &test.Create("ReviveButton", &canvas.transform());
            buttonRect = &buttonObject->AddComponent<engine::ui::RectTransform>(
                [](engine::ui::RectTransform& rect) {
                    rect.m_AnchorMin = engine::Vec2::Zero();
                    rect.m_AnchorMax = engine::Vec2::Zero();
                    rect.m_Pivot = engine::Vec2::Zero();
                    rect.m_AnchoredPosition = {400, 400};
                    rect.m_SizeDelta = {200, 100};
                });
            buttonObject->AddComponent<engine::ui::Image>();
            buttonObject->AddComponent<engine::ui::Button>();
            engine::GameObject& holder = test.Create("AdsIndicator", &buttonObject->transform());
            adsIcon = &test.Create("AdsIcon", &holder.transform());
            tryingIcon = &test.Create("TryingIcon", &holder.transform());
            tryingIcon->SetActive(false);
            indicator = &holder.AddComponent<AdsLoadedIndicator>([&](AdsLoadedIndicator& i) {
                i.m_AdsIcon = engine::Ref<engine::GameObject>(adsIcon);
                i.m_TryingIcon = engine::Ref<engine::GameObject>(tryingIcon);
            });
        });
        test.services().publisher().Advert(kPlacement).ready = false;
        // The screen asked before offering the advert: not ready.
        EXPECT_FALSE(AdsController::IsRewardedVideoReady(kPlacement));
        test.Frame();
    }
    ~SpinnerTest() override { AdsController::ResetForTests(); }

    // The scaled time of every availability check the spinner made.
    std::vector<double> checks;

    void Click() {
        ASSERT_TRUE(test.Click(*buttonRect));
        NoteChecks();
    }
    // Runs whole frames for `seconds` of real time.
    void Step(double seconds) {
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds / kFrame)); ++frame) {
            test.Frame();
            NoteChecks();
        }
    }
    double Now() const { return test.clock().Time(); }
    bool Spinning() const {
        return indicator->IsRoutineRunning() && tryingIcon->ActiveSelf() &&
               !adsIcon->ActiveSelf() && engine::Tweens::IsTweening(tryingIcon->transform());
    }
    bool Resting() const {
        return !indicator->IsRoutineRunning() && !tryingIcon->ActiveSelf() &&
               adsIcon->ActiveSelf() && !engine::Tweens::IsTweening(tryingIcon->transform());
    }
    // Steps until the spinner rests; the scaled time it took from `from`, or -1.
    double SecondsUntilResting(double from) {
        for (int frame = 0; frame < 400 && !Resting(); ++frame) Step(kFrame);
        return Resting() ? Now() - from : -1;
    }

private:
    // Checks are noted with the frame they happened in.
    void NoteChecks() {
        const size_t made = test.services().calls().Named("publisher", "IsRewardedReady").size();
        while (_checksSeen < made) {
            ++_checksSeen;
            checks.push_back(Now());
        }
    }
    size_t _checksSeen = 1;  // the screen's own question
};

TEST_F(SpinnerTest, TenChecksOneSecondApartThenRests) {
    Click();
    ASSERT_TRUE(Spinning());
    ASSERT_EQ(checks.size(), 1u);  // the first check comes with the click
    const double clickedAt = checks[0];
    // It spins about its depth axis: half a turn in 0.75 s.
    Step(0.75);
    EXPECT_NEAR(std::fabs(tryingIcon->transform().LocalEulerAngles().z), 180, 0.5);

    EXPECT_DOUBLE_EQ(SecondsUntilResting(clickedAt), 10);
    ASSERT_EQ(checks.size(), 10u);
    for (size_t i = 0; i < checks.size(); ++i) EXPECT_DOUBLE_EQ(checks[i] - clickedAt, i);
    EXPECT_EQ(AdsController::LastCheckedRewardedAdsPlacement(), kPlacement);
    Step(3);
    EXPECT_EQ(checks.size(), 10u);
}

TEST_F(SpinnerTest, StopsAtTheFirstCheckThatFindsTheAdvert) {
    Click();
    const double clickedAt = checks.at(0);
    Step(2.5);
    ASSERT_TRUE(Spinning());
    test.services().publisher().Advert(kPlacement).ready = true;
    EXPECT_DOUBLE_EQ(SecondsUntilResting(clickedAt), 3);
    EXPECT_EQ(checks.size(), 4u);  // 0, 1 and 2 s without, 3 s with the advert
    EXPECT_TRUE(AdsController::LastRewardedCheckResult());

    // With the last answer "ready" a click leaves the icons alone.
    Click();
    EXPECT_TRUE(Resting());
    Step(2);
    EXPECT_EQ(checks.size(), 4u);
}

TEST_F(SpinnerTest, AClickWhileSpinningGivesTenMoreChecks) {
    Click();
    const double clickedAt = checks.at(0);
    Step(4.25);
    ASSERT_EQ(checks.size(), 5u);  // 0 to 4 s
    Click();                       // lands at 4.75 s
    EXPECT_DOUBLE_EQ(SecondsUntilResting(clickedAt), 15);
    EXPECT_EQ(checks.size(), 5u + 10u);
}

TEST_F(SpinnerTest, HidingTheButtonMidLoopRestsTheSpinnerAndTheNextClickRetries) {
    Click();
    Step(2);
    ASSERT_TRUE(Spinning());
    buttonObject->SetActive(false);
    EXPECT_TRUE(Resting());
    const size_t checksBeforeHiding = checks.size();
    Step(12);
    EXPECT_EQ(checks.size(), checksBeforeHiding);

    buttonObject->SetActive(true);
    Step(kFrame);
    EXPECT_TRUE(Resting());
    Click();
    EXPECT_TRUE(Spinning());
    ASSERT_EQ(checks.size(), checksBeforeHiding + 1);
    EXPECT_DOUBLE_EQ(SecondsUntilResting(checks.back()), 10);
    EXPECT_EQ(checks.size(), checksBeforeHiding + 10);
}

TEST_F(SpinnerTest, ChecksWaitOnScaledTime) {
    Click();
    test.world().clock().SetTimeScale(0);
    Step(5);
    EXPECT_EQ(checks.size(), 1u);
    EXPECT_TRUE(Spinning());
    test.world().clock().SetTimeScale(1);
    Step(1);
    EXPECT_EQ(checks.size(), 2u);
}

}  // namespace
}  // namespace Corvale::Utilities
