// The advert facade over the publisher SDK: test adverts, interstitials that
// never block, the one banner and rewarded adverts asked for without a placement.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/utilities/ads_controller.h"
#include "engine/testing/test_world.h"

namespace Corvale::Utilities {
namespace {

using ::testing::ElementsAre;

// Checks AdsController against a simulated publisher. SetReady and an advert's earned flag script
// what the SDK answers, and PublisherCalls counts what actually reached it. The controller is
// static and remembers things such as the last checked placement and the banner, so the fixture
// resets it around each test. A shown advert answers later, which is why tests step real time
// before reading its callback.
struct AdsControllerTest : ::testing::Test {
    // Members are constructed before this body and destroyed after the destructor's body, so both
    // resets happen while the simulated services exist.
    AdsControllerTest() { AdsController::ResetForTests(); }
    ~AdsControllerTest() override { AdsController::ResetForTests(); }

    engine::testing::TestWorld test;

    engine::services::PublisherSimulator& publisher() { return test.services().publisher(); }
    // Counts from the start of the test, so the expected figures are running totals and not
    // differences between steps.
    size_t PublisherCalls(std::string_view name) {
        return test.services().calls().Named("publisher", name).size();
    }
    void SetReady(std::string_view placement, bool ready) {
        publisher().Advert(placement).ready = ready;
    }
};

TEST_F(AdsControllerTest, TestAdvertsExistOnlyInDevelopmentBuilds) {
    // Both settings are the reverse of what test adverts give: the missing rewarded advert must
    // still count as ready, and the ready interstitial must still be skipped.
    SetReady(AdsController::REWARDED_REVIVE, false);
    SetReady(AdsController::INTERSTITIAL_LEVEL_FAILED, true);
    AdsController::SetShowTestAds(true);
    EXPECT_EQ(AdsController::ShowTestAds(), AdsController::kTestAdsAvailable);

    const bool ready = AdsController::IsRewardedVideoReady(AdsController::REWARDED_REVIVE);
    int rewardedCalls = 0;
    bool earned = false;
    AdsController::ShowRewardedVideo(AdsController::REWARDED_REVIVE, [&](bool e) {
        ++rewardedCalls;
        earned = e;
    });
    int interstitialCalls = 0;
    AdsController::ShowInterstitial(AdsController::INTERSTITIAL_LEVEL_FAILED,
                                    [&] { ++interstitialCalls; });

    // Decided at compile time, so one build checks one branch only.
    if constexpr (AdsController::kTestAdsAvailable) {
        // Every rewarded advert is there and earned at once; interstitials are skipped.
        EXPECT_TRUE(ready);
        EXPECT_EQ(rewardedCalls, 1);
        EXPECT_TRUE(earned);
        // A skipped interstitial still runs its callback, so a caller waiting on it can go on.
        EXPECT_EQ(interstitialCalls, 1);
        EXPECT_TRUE(AdsController::IsInterstitialReady(AdsController::INTERSTITIAL_LEVEL_FAILED));
        EXPECT_TRUE(test.services().calls().Of("publisher").empty());
        EXPECT_FALSE(test.log().Contains("Showing Interstitial"));

        AdsController::SetShowTestAds(false);
        EXPECT_FALSE(AdsController::IsRewardedVideoReady(AdsController::REWARDED_REVIVE));
        // The total of 1 is the check made after the switch went off. The earlier check was
        // answered without the SDK.
        EXPECT_EQ(PublisherCalls("IsRewardedReady"), 1u);
    } else {
        // A release build refuses the switch and asks the SDK as ever.
        EXPECT_TRUE(test.log().Contains(engine::LogLevel::Warning,
                                        "Test adverts are not available in this build"));
        EXPECT_FALSE(ready);
        EXPECT_EQ(PublisherCalls("IsRewardedReady"), 1u);
        EXPECT_EQ(PublisherCalls("ShowRewarded"), 1u);
        EXPECT_EQ(PublisherCalls("ShowInterstitial"), 1u);
        // No time has been stepped since the show, so the advert has not closed yet.
        EXPECT_EQ(interstitialCalls, 0);
    }
}

// Placement and answer are stored together, and a later check overwrites both. The last check
// takes its argument from that stored placement, so it must survive the call that writes it again.
TEST_F(AdsControllerTest, RewardedCheckRemembersThePlacementAndTheAnswer) {
    SetReady(AdsController::REWARDED_GIFT_CLAIM, true);
    SetReady(AdsController::REWARDED_REVIVE, false);
    EXPECT_TRUE(AdsController::IsRewardedVideoReady(AdsController::REWARDED_GIFT_CLAIM));
    EXPECT_EQ(AdsController::LastCheckedRewardedAdsPlacement(), "ad_rewarded_gift_claim");
    EXPECT_TRUE(AdsController::LastRewardedCheckResult());
    EXPECT_FALSE(AdsController::IsRewardedVideoReady(AdsController::REWARDED_REVIVE));
    EXPECT_EQ(AdsController::LastCheckedRewardedAdsPlacement(), "ad_rewarded_revive");
    EXPECT_FALSE(AdsController::LastRewardedCheckResult());
    // Asking again for the remembered placement itself.
    EXPECT_FALSE(
        AdsController::IsRewardedVideoReady(AdsController::LastCheckedRewardedAdsPlacement()));
    EXPECT_EQ(AdsController::LastCheckedRewardedAdsPlacement(), "ad_rewarded_revive");
}

TEST_F(AdsControllerTest, RewardedAdvertReportsTheRewardWhenItCloses) {
    struct Case {
        bool earnedScript;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.earnedScript);
        publisher().Advert(AdsController::REWARDED_COLLECT_2X).earned = c.earnedScript;
        // Without this the second pass would find the first pass's log line and prove nothing.
        test.log().Clear();
        std::vector<bool> closes;
        AdsController::ShowRewardedVideo(AdsController::REWARDED_COLLECT_2X,
                                         [&](bool earned) { closes.push_back(earned); });
        EXPECT_TRUE(
            test.log().Contains(engine::LogLevel::Info, "Showing Reward: ad_rewarded_collect_2x"));
        EXPECT_TRUE(closes.empty());  // the SDK answers when the advert closes
        // The callback holds closes by reference, so the advert has to close before this pass ends
        // and the vector goes away.
        test.StepRealSeconds(1.5);
        EXPECT_THAT(closes, ElementsAre(c.earnedScript));
    }
}

TEST_F(AdsControllerTest, InterstitialCallbackRunsAtOnceWhenNoneIsReady) {
    SetReady(AdsController::INTERSTITIAL_LEVEL_FAILED, false);
    int closed = 0;
    AdsController::ShowInterstitial(AdsController::INTERSTITIAL_LEVEL_FAILED, [&] { ++closed; });
    // No frame has been stepped, so the callback must have run inside ShowInterstitial itself.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(PublisherCalls("ShowInterstitial"), 0u);
    EXPECT_FALSE(test.log().Contains("Showing Interstitial"));
    // Without a callback nothing happens at all.
    AdsController::ShowInterstitial(AdsController::INTERSTITIAL_LEVEL_FAILED, nullptr);
    // Gives a late callback time to show up before the count is read again.
    test.Frames(3);
    EXPECT_EQ(closed, 1);

    // With one ready the callback waits for the advert to close.
    SetReady(AdsController::INTERSTITIAL_LEVEL_FAILED, true);
    EXPECT_TRUE(AdsController::IsInterstitialReady(AdsController::INTERSTITIAL_LEVEL_FAILED));
    AdsController::ShowInterstitial(AdsController::INTERSTITIAL_LEVEL_FAILED, [&] { ++closed; });
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Info,
                                    "Showing Interstitial: ad_interstitial_level_failed"));
    EXPECT_EQ(PublisherCalls("ShowInterstitial"), 1u);
    // Still the 1 from the unready call. The ready advert adds its own only after closing, which
    // makes 2.
    EXPECT_EQ(closed, 1);
    test.StepRealSeconds(1.5);
    EXPECT_EQ(closed, 2);
}

// While the banner is up a second show is dropped, so two requests give one SDK call. Hiding
// clears that state, and the third request brings the total to 2.
TEST_F(AdsControllerTest, BannerIsAskedForOnceUntilHidden) {
    AdsController::ShowBanner();
    AdsController::ShowBanner();
    EXPECT_EQ(PublisherCalls("ShowBanner"), 1u);
    EXPECT_TRUE(AdsController::IsBannerShowing());
    EXPECT_TRUE(publisher().IsBannerShowing());

    AdsController::HideBanner();
    EXPECT_FALSE(AdsController::IsBannerShowing());
    EXPECT_FALSE(publisher().IsBannerShowing());
    AdsController::ShowBanner();
    EXPECT_EQ(PublisherCalls("ShowBanner"), 2u);
    EXPECT_EQ(PublisherCalls("HideBanner"), 1u);
}

TEST_F(AdsControllerTest, EmptyPlacementIsReportedAndStillPassedOn) {
    std::vector<bool> closes;
    AdsController::ShowRewardedVideo("", [&](bool earned) { closes.push_back(earned); });

    // Reported once to analytics and once to the error log. ShowRewardedVideo does not stop there,
    // as the SDK call recorded with the empty placement shows.
    EXPECT_THAT(test.services().calls().Texts("analytics"),
                ElementsAre(R"(analytics.ErrorEvent("Critical", "Ads placement is not set"))"));
    EXPECT_THAT(test.log().Texts(engine::LogLevel::Error), ElementsAre("Ads placement is not set"));
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Info, "Showing Reward: "));
    EXPECT_THAT(test.services().calls().Texts("publisher"),
                ElementsAre(R"(publisher.ShowRewarded(""))"));
    test.StepRealSeconds(1.5);
    EXPECT_EQ(closes.size(), 1u);  // the SDK's answer still arrives
}

}  // namespace
}  // namespace Corvale::Utilities
