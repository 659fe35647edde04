// The publisher SDK simulator: start-up over real time, scripted adverts, the
// banner, the rating prompt and the reports in the call log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/services/publisher.h"
#include "engine/services/services.h"
#include "engine/testing/test_world.h"

namespace engine::services {
namespace {

using engine::testing::TestWorld;
using ::testing::ElementsAre;

// A test world whose frames drive a fresh set of services.
struct PublisherTest : ::testing::Test {
    static ServicesConfig Config() {
        ServicesConfig config;
        // In real seconds, long enough for the start-up test to stop halfway.
        config.publisher.initDelay = 2;
        // Applies to each advert id that gets no script of its own.
        config.publisher.defaultAdvert.duration = 0.5;
        return config;
    }
    // A frame is 0.1 seconds, so "the next frame" in these tests means 0.1 later and an advert of
    // 0.5 takes five frames.
    TestWorld test{0.1};
    // The order of the members matters: the services are given the world above them, and the
    // reference below points into the services.
    ScopedServices services{Config(), test.world()};
    PublisherSimulator& publisher = services->publisher();
};

TEST_F(PublisherTest, StartUpRunsOnRealTimeEvenWhenTheGameIsPaused) {
    // Stops game time only; StepRealSeconds still advances the unscaled clock that start-up
    // follows.
    test.world().clock().SetTimeScale(0);
    EXPECT_FALSE(Publisher().IsInitialized());
    EXPECT_FLOAT_EQ(Publisher().InitializationProgress(), 0);
    test.StepRealSeconds(1);
    // 1 of 2 seconds. The tolerance allows for the rounding of ten added steps of 0.1.
    EXPECT_NEAR(Publisher().InitializationProgress(), 0.5, 1e-5);
    test.StepRealSeconds(0.9);
    EXPECT_FALSE(Publisher().IsInitialized());
    // The total goes from 1.9 to 2.0 seconds, so start-up finishes in this very frame.
    test.StepRealSeconds(0.1);
    EXPECT_TRUE(Publisher().IsInitialized());
    EXPECT_FLOAT_EQ(Publisher().InitializationProgress(), 1);
    // After 7 of 2 seconds a plain ratio would be 3.5; the progress stays at 1.
    test.StepRealSeconds(5);
    EXPECT_FLOAT_EQ(Publisher().InitializationProgress(), 1);

    ScopedServices instant;  // a delay of 0: ready at once, without a frame
    // Set after the services were built and still honoured, so the delay is looked up when the
    // question is asked.
    instant->publisher().config().initDelay = 0;
    EXPECT_TRUE(instant->publisher().IsInitialized());
    EXPECT_FLOAT_EQ(instant->publisher().InitializationProgress(), 1);
}

// What a rewarded advert's close callback reported, and when.
struct Closed {
    // Empty until the callback runs, which tells "not called yet" from "called with false".
    std::optional<bool> earned;
    double at = -1;
};

TEST_F(PublisherTest, RewardedAdvertsAnswerAsScriptedAndCloseOnRealTime) {
    struct Case {
        std::string name;
        AdvertScript script;
        bool ready;
        bool earned;
        double closesAfter;  // real seconds after the show
    };
    // A script lists ready, readyAfter, earned and duration. The "not ready" case is scripted as
    // earned, yet must report false, because an advert that never showed earns nothing.
    const Case cases[] = {
        {"ready and earned", {true, 0, true, 0.5}, true, true, 0.5},
        {"not earned", {true, 0, false, 0.5}, true, false, 0.5},
        {"not ready", {false, 0, true, 0.5}, false, false, 0.1},  // closes at the next frame
        {"long advert", {true, 0, true, 3}, true, true, 3},
    };
    test.world().clock().SetTimeScale(0);  // a paused game still sees adverts close
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as the advert id, so no case sees the script of another.
        publisher.Advert(c.name) = c.script;
        EXPECT_EQ(Publisher().IsRewardedReady(c.name), c.ready);
        Closed closed;
        const double shownAt = test.clock().UnscaledTime();
        Publisher().ShowRewarded(c.name, [&](bool earned) {
            closed.earned = earned;
            closed.at = test.clock().UnscaledTime();
        });
        // Asks whether the optional is empty, not whether the answer was false.
        EXPECT_FALSE(closed.earned) << "never inside the call";
        EXPECT_EQ(publisher.ShowingAdvert(), c.ready ? c.name : "");
        // Stops one frame short of the close: after 0.4 seconds for an advert of 0.5, and after
        // none for the one that is not ready. The single frame that follows must then bring the
        // answer.
        test.StepRealSeconds(c.closesAfter - 0.1);
        EXPECT_FALSE(closed.earned) << "too early";
        test.Frame();
        ASSERT_TRUE(closed.earned);
        EXPECT_EQ(*closed.earned, c.earned);
        EXPECT_NEAR(closed.at - shownAt, c.closesAfter, 1e-6);
        EXPECT_EQ(publisher.ShowingAdvert(), "");
    }
    // Game time never moved, so every close above was timed by the real clock.
    EXPECT_EQ(test.clock().Time(), 0);
}

TEST_F(PublisherTest, ReadinessCanComeLaterAndOneAdvertShowsAtATime) {
    // Holds back this one id for a second; the others keep the default script.
    publisher.Advert("ad_rewarded_revive").readyAfter = 1;
    EXPECT_FALSE(Publisher().IsRewardedReady("ad_rewarded_revive"));
    EXPECT_TRUE(Publisher().IsRewardedReady("ad_rewarded_other"));  // the default script
    test.StepRealSeconds(1);
    EXPECT_TRUE(Publisher().IsRewardedReady("ad_rewarded_revive"));

    std::vector<std::string> order;
    Publisher().ShowRewarded("ad_rewarded_revive", [&](bool earned) {
        order.push_back(earned ? "revive earned" : "revive unearned");
    });
    // The revive advert is on screen, so this request and the next are turned down and answered at
    // the next frame, in the order asked. The revive advert closes after its 0.5 seconds and so
    // comes last, and the 0.6 seconds stepped below cover all three.
    Publisher().ShowInterstitial("ad_interstitial_level_failed",
                                 [&] { order.push_back("interstitial closed"); });
    Publisher().ShowRewarded("ad_rewarded_level_skip", [&](bool earned) {
        order.push_back(earned ? "skip earned" : "skip unearned");
    });
    test.StepRealSeconds(0.6);
    EXPECT_THAT(order, ElementsAre("interstitial closed", "skip unearned", "revive earned"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning,
                                    "'ad_rewarded_level_skip' asked for while "
                                    "'ad_rewarded_revive' is on screen"));
}

TEST_F(PublisherTest, ACloseCallbackThatThrowsIsLoggedAndTheOthersRun) {
    bool second = false;
    Publisher().ShowInterstitial("a", [] { throw std::runtime_error("screen is gone"); });
    publisher.Advert("b").ready = false;
    Publisher().ShowInterstitial("b", [&] { second = true; });
    // The exception must not leave the frame loop; it ends in the log with the advert's id and its
    // message.
    test.StepRealSeconds(1);
    EXPECT_TRUE(second);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "interstitial 'a' threw: screen is gone"));
}

TEST_F(PublisherTest, BannerAndRatingPrompt) {
    EXPECT_FALSE(publisher.IsBannerShowing());
    Publisher().ShowBanner();
    EXPECT_TRUE(publisher.IsBannerShowing());
    Publisher().HideBanner();
    EXPECT_FALSE(publisher.IsBannerShowing());

    std::vector<bool> answers;
    Publisher().ShowRatingPrompt([&](bool shown) { answers.push_back(shown); });
    // Changed while the first answer is still pending. The first caller nevertheless gets true and
    // the second false, so each answer is settled when the prompt is asked for and only delivered
    // later.
    publisher.config().ratingPromptShown = false;
    Publisher().ShowRatingPrompt([&](bool shown) { answers.push_back(shown); });
    EXPECT_TRUE(answers.empty());
    // One frame delivers both answers, in the order of the requests.
    test.Frame();
    EXPECT_THAT(answers, ElementsAre(true, false));
}

TEST_F(PublisherTest, EveryCallIsRecordedInOrderWithItsArguments) {
    publisher.config().buildVersion = "2.4.1";
    publisher.config().remote.segment = 3;
    // The log shows GameConfig as "freeRole=1" only, without the fields left at 0.
    publisher.config().remote.config.freeRole = 1;
    Publisher().BuildVersion();
    Publisher().Segment();
    Publisher().GameConfig();
    Publisher().ReportRewardedOffer("ad_rewarded_powerup_earn");
    Publisher().LevelStarted("2", 7, 0, R"({"LevelType":"Normal"})");
    Publisher().LevelCompleted("2", 7, 0, "", 0, "{}");
    Publisher().LevelFailed("2", 8, 0, "", 0, "{}");
    Publisher().TagEvent("mission_completed", 5, 0, "{}", "");
    // The braced parameters are recorded as separate arguments: three here, and none for the empty
    // list in the next call.
    Publisher().CustomEvent("Gem_Claimed", {7, 50, ""});
    Publisher().CustomEvent("shop_open_button", {});
    Publisher().ItemEvent("Ninja", 3, ItemSource::Advert, R"({"type":"skin","source":"shop"})");
    Publisher().SoftCurrencyIncome(50, 100, "level_earn");
    Publisher().SoftCurrencyOutcome(30, 150, "shop_buy");
    Publisher().CurrentLanguage();
    // Compares the whole list, so a missing, extra or misplaced record fails too. Quotes inside
    // the JSON arguments appear escaped in this text form, and the advert source appears by its
    // name.
    EXPECT_THAT(
        services->calls().Texts("publisher"),
        ElementsAre(
            R"(publisher.BuildVersion() -> "2.4.1")", "publisher.Segment() -> 3",
            R"(publisher.GameConfig() -> "freeRole=1")",
            R"(publisher.ReportRewardedOffer("ad_rewarded_powerup_earn"))",
            R"(publisher.LevelStarted("2", 7, 0, "{\"LevelType\":\"Normal\"}"))",
            R"(publisher.LevelCompleted("2", 7, 0, "", 0, "{}"))",
            R"(publisher.LevelFailed("2", 8, 0, "", 0, "{}"))",
            R"(publisher.TagEvent("mission_completed", 5, 0, "{}", ""))",
            R"(publisher.CustomEvent("Gem_Claimed", 7, 50, ""))",
            R"(publisher.CustomEvent("shop_open_button"))",
            R"(publisher.ItemEvent("Ninja", 3, "Advert", "{\"type\":\"skin\",\"source\":\"shop\"}"))",
            R"(publisher.SoftCurrencyIncome(50, 100, "level_earn"))",
            R"(publisher.SoftCurrencyOutcome(30, 150, "shop_buy"))",
            R"(publisher.CurrentLanguage() -> "English")"));

    // The typed record of the same calls.
    const auto completed = services->calls().Named("publisher", "LevelCompleted");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0]->args[0].AsText(), "2");
    EXPECT_EQ(completed[0]->args[1].AsInt(), 7);
    // The sixth argument, after the level texts and numbers and the empty string.
    EXPECT_EQ(completed[0]->args[5].AsText(), "{}");
    const auto& records = services->calls().Records();
    // Starts at 1 so that each record has one before it. The numbers must rise strictly, without
    // repeats, over the records of all services.
    for (size_t i = 1; i < records.size(); ++i) {
        EXPECT_LT(records[i - 1].sequence, records[i].sequence);
    }
}

TEST_F(PublisherTest, AdvertOutcomesAreRecordedWhenTheyArrive) {
    publisher.Advert("ad_rewarded_gift_claim").earned = false;
    Publisher().IsRewardedReady("ad_rewarded_gift_claim");
    // No callback is given; the outcome is recorded all the same.
    Publisher().ShowRewarded("ad_rewarded_gift_claim", nullptr);
    // Answers true even though the rewarded advert is on screen at that moment: readiness does not
    // depend on what is showing.
    Publisher().IsInterstitialReady("ad_interstitial_level_completed");
    test.StepRealSeconds(0.5);
    EXPECT_THAT(
        services->calls().Texts("publisher"),
        ElementsAre(R"(publisher.IsRewardedReady("ad_rewarded_gift_claim") -> true)",
                    R"(publisher.ShowRewarded("ad_rewarded_gift_claim"))",
                    R"(publisher.IsInterstitialReady("ad_interstitial_level_completed") -> true)",
                    R"(publisher.RewardedClosed("ad_rewarded_gift_claim", false))"));
    // The closing record carries the time of the close, 0.5 seconds in, not the time of the show.
    EXPECT_NEAR(services->calls().Records().back().realTime, 0.5, 1e-6);
}

}  // namespace
}  // namespace engine::services
