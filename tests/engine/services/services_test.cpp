// Setting every service up from one configuration, the current set, the
// world that drives their time and the trace of every call.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/analytics.h"
#include "engine/services/device.h"
#include "engine/services/prefs.h"
#include "engine/services/publisher.h"
#include "engine/services/services.h"
#include "engine/testing/test_world.h"
#include "engine/time/frame_loop.h"
#include "temp_folder.h"

namespace engine::services {
namespace {

using engine::testing::TempFolder;
using engine::testing::TestWorld;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The folder is declared before the services, so it is destroyed after them and the preferences
// keep their directory for as long as they live.
TEST(ServicesTest, OneJsonConfigurationScriptsEveryService) {
    TempFolder folder;
    ServicesConfig config;
    // The text passes through fmt::format, so JSON braces are doubled and the single {} takes the
    // folder path. The path goes in unescaped, which works as long as it holds no quote or
    // backslash.
    const auto errors = config.Read(Json::parse(fmt::format(R"({{
        "prefs": {{ "folder": "{}" }},
        "publisher": {{
            "initDelay": 3, "buildVersion": "9.9.9", "language": "test-English",
            "ratingPromptShown": false,
            "remoteConfig": {{ "freeGift": 1, "segment": 5 }},
            "adverts": {{
                "default": {{ "duration": 2 }},
                "ad_rewarded_revive": {{ "earned": false }},
                "ad_interstitial_level_failed": {{ "ready": false, "readyAfter": 4 }}
            }}
        }},
        "os": {{ "apiLevel": 25, "hasVibrator": false,
                 "failures": {{ "vibrate": {{ "count": 2, "message": "busy" }} }} }},
        "device": {{ "profile": "weak", "applicationVersion": "3.1.0", "dpi": 0 }}
    }})",
                                                            folder.path().string())),
                                    "test-config");
    // An empty ElementsAre demands an empty list and, unlike a check on the size, prints the
    // unexpected messages when it fails.
    EXPECT_THAT(errors, ElementsAre());

    EXPECT_EQ(config.prefs.folder, folder.path());
    EXPECT_EQ(config.publisher.initDelay, 3);
    EXPECT_EQ(config.publisher.buildVersion, "9.9.9");
    EXPECT_FALSE(config.publisher.ratingPromptShown);
    EXPECT_EQ(config.publisher.remote.config.freeGift, 1);
    EXPECT_EQ(config.publisher.remote.segment, 5);
    // Named adverts start from the "default" entry and replace just the fields they give. The
    // default sets duration 2, so the revive advert becomes {true, 0, false, 2} by changing
    // earned, and the level-failed one {false, 4, true, 2} by changing ready and readyAfter.
    EXPECT_EQ(config.publisher.defaultAdvert, (AdvertScript{true, 0, true, 2}));
    EXPECT_EQ(config.publisher.adverts.at("ad_rewarded_revive"), (AdvertScript{true, 0, false, 2}));
    EXPECT_EQ(config.publisher.adverts.at("ad_interstitial_level_failed"),
              (AdvertScript{false, 4, true, 2}));
    EXPECT_EQ(config.os.apiLevel, 25);
    EXPECT_FALSE(config.os.hasVibrator);
    EXPECT_EQ(config.os.failures.at("vibrate").count, 2);
    EXPECT_EQ(config.os.failures.at("vibrate").message, "busy");
    EXPECT_EQ(config.device.applicationVersion, "3.1.0");
    // The profile name picks a whole set of device values, and the fields written beside it, such
    // as dpi, are laid over that set.
    EXPECT_EQ(config.device.profile.deviceModel, "Simulated Budget Phone");
    EXPECT_EQ(config.device.profile.dpi, 0);

    ScopedServices services(config);
    EXPECT_TRUE(services->prefs().IsPersistent());
    EXPECT_EQ(Publisher().LocalizedString("greeting", {}), "Hello");
    EXPECT_EQ(Device().ApplicationVersion(), "3.1.0");
    // The configured dpi stays 0 in the profile, as checked above, but the device answers 160 in
    // its place, so callers that divide by it don't meet a zero.
    EXPECT_FLOAT_EQ(Device().Dpi(), 160);
}

// A bad field costs no more than itself: its siblings in the same object still apply, and each
// error names the path down to the field.
TEST(ServicesTest, PartsThatCannotBeReadAreReportedAndTheRestApplies) {
    ServicesConfig config;
    const auto errors = config.Read(Json::parse(R"({
        "publisher": { "initDelay": "soon", "buildVersion": "2.0",
                       "remoteConfig": { "freeRole": 1.5 },
                       "adverts": { "ad_x": { "earnd": false } } },
        "os": [],
        "device": { "profile": "no-such-phone", "processorCount": 2 },
        "extra": 1
    })"),
                                    "bad.json");
    // ElementsAre fixes the number and the order of the errors, while HasSubstr leaves the end of
    // each message free to change.
    EXPECT_THAT(errors,
                ElementsAre(HasSubstr("bad.json: publisher: 'initDelay' must be a number"),
                            HasSubstr("bad.json: publisher: remoteConfig: 'freeRole' must be"),
                            HasSubstr("bad.json: publisher: adverts: ad_x: 'earnd' is not a"),
                            HasSubstr("bad.json: 'os' must be a JSON object"),
                            HasSubstr("bad.json: device: no device profile 'no-such-phone'"),
                            HasSubstr("bad.json: 'extra' is not a known field")));
    // "soon" was refused, so the delay keeps its default of 1. The fractional freeRole likewise
    // leaves 0 and isn't cut down to 1.
    EXPECT_EQ(config.publisher.initDelay, 1);
    EXPECT_EQ(config.publisher.buildVersion, "2.0");
    EXPECT_EQ(config.publisher.remote.config.freeRole, 0);
    // The unknown profile name doesn't stop the processorCount that stands next to it from being
    // applied.
    EXPECT_EQ(config.device.profile.processorCount, 2);

    // An unreadable file comes back as an entry in the error list, in the same form as a bad
    // field, and not as an exception.
    const auto missing = config.LoadFile("/nonexistent/services.json");
    EXPECT_THAT(missing, ElementsAre(HasSubstr("/nonexistent/services.json: cannot read")));
}

TEST(ServicesTest, ScopesNestAndTheDefaultSetAnswersOutsideThem) {
    // The reference is kept so that the addresses can be compared after the scopes end: the same
    // set must come back, not an equal one.
    Services& fallback = Services::Current();
    Prefs::SetInt("outside", 1);
    {
        ScopedServices outer;
        EXPECT_NE(&Services::Current(), &fallback);
        // A scope has preferences of its own, so a key written to the default set is not visible
        // inside it.
        EXPECT_FALSE(Prefs::HasKey("outside"));
        {
            ScopedServices inner;
            EXPECT_EQ(&Services::Current(), &*inner);
        }
        EXPECT_EQ(&Services::Current(), &*outer);
    }
    EXPECT_EQ(&Services::Current(), &fallback);
    EXPECT_EQ(Prefs::GetInt("outside"), 1);
    // No scope owns the default set, so its key has to be removed by hand or it would still be
    // there for tests that run later in this process.
    fallback.prefs().DeleteAll();
}

TEST(ServicesTest, TheWorldDrivesRealTimeOnceItTalksToThePublisher) {
    // A bare world (the test world attaches its services from the start).
    World world;
    ScopedServices services;
    for (int i = 0; i < 4; ++i) RunFrame(world, 0.25);
    EXPECT_EQ(services->clock().Now(), 0);  // nothing asked yet: not driven
    // The answer doesn't matter here; the call itself ties the services to the world, and from
    // then on its frames move their clock.
    Publisher().IsInitialized();
    // With a time scale of 0 the scaled time stands still, so a service clock that moves must be
    // following real time.
    world.clock().SetTimeScale(0);
    for (int i = 0; i < 4; ++i) RunFrame(world, 0.25);
    // Four frames of 0.25 give 1.0. The second that passed before the first call isn't made up, or
    // this would read 2.0.
    EXPECT_DOUBLE_EQ(services->clock().Now(), 1.0);
    // The default initDelay is 1, so the publisher counts as initialized as soon as the clock
    // reaches the delay, not just after it.
    EXPECT_TRUE(Publisher().IsInitialized());

    // An advert shown during a frame's hooks closes exactly its duration of
    // the world's real time later, at the start of a frame.
    TestWorld other(0.1);
    ScopedServices attached(ServicesConfig{}, other.world());
    other.Frames(3);
    // The -1 stands for "not closed": if the callback didn't run, the difference below would be
    // negative and the check would fail.
    double closedAt = -1;
    const double shownAt = other.clock().UnscaledTime();
    Publisher().ShowInterstitial("ad_interstitial_level_completed",
                                 [&] { closedAt = other.clock().UnscaledTime(); });
    // Two seconds is longer than the advert lasts, so the callback has to run partway through the
    // step and read the time of its own frame, not the time at the end.
    other.StepRealSeconds(2);
    // The tolerance is needed because 0.1 has no exact binary form, so sums of such frames drift
    // slightly.
    EXPECT_NEAR(closedAt - shownAt, 1.0, 1e-9);
}

TEST(ServicesTest, TheTracePrintsEveryCallOfEveryServiceInOrder) {
    ServicesConfig config;
    config.publisher.initDelay = 0.5;
    ScopedServices services(config);
    // The calls fall at 0, 0.25 and 0.5. With a delay of 0.5 the first two answer false and fold
    // into one trace line, and the third answers true and gets its own. The loop leaves the clock
    // at 0.75, the time stamped on the calls that follow.
    for (int frame = 0; frame < 3; ++frame) {
        Publisher().IsInitialized();
        services->Advance(0.25);
    }
    Analytics().Initialize();
    Analytics().ProgressionEvent(ProgressionStatus::Start, "12");
    Analytics().DesignEvent("Level_Started_12");
    Analytics().DesignEvent("play_other_mode_Imposter", 12.0f);
    Analytics().ErrorEvent(ErrorSeverity::Critical, "Ads placement is not set");
    Device().SetTargetFrameRate(60);
    // The failed lookup throws, and the catch lets the test go on to check that the trace recorded
    // the call with its error.
    try {
        OsClass("android.os.NoSuchClass");
    } catch (const BridgeError&) {
    }
    Publisher().ShowRewarded("ad_rewarded_revive", [](bool) {});
    // The advert shown at 0.750 lasts the default second, so this step closes it at 1.750 and adds
    // the RewardedClosed entry.
    services->Advance(1);

    // The header counts 12 calls although 11 lines follow, because the folded line stands for two.
    // Repeats fold when the call and its answer are the same.
    EXPECT_EQ(services->TraceText(),
              "services trace: 12 calls\n"
              "    0.000 publisher.IsInitialized() -> false  (x2, last at 0.250)\n"
              "    0.500 publisher.IsInitialized() -> true\n"
              "    0.750 analytics.Initialize()\n"
              "    0.750 analytics.ProgressionEvent(\"Start\", \"12\")\n"
              "    0.750 analytics.DesignEvent(\"Level_Started_12\")\n"
              "    0.750 analytics.DesignEvent(\"play_other_mode_Imposter\", 12)\n"
              "    0.750 analytics.ErrorEvent(\"Critical\", \"Ads placement is not set\")\n"
              "    0.750 device.SetTargetFrameRate(60)\n"
              "    0.750 os.FindClass(\"android.os.NoSuchClass\") -> error: no class "
              "android.os.NoSuchClass at API level 30\n"
              "    0.750 publisher.ShowRewarded(\"ad_rewarded_revive\")\n"
              "    1.750 publisher.RewardedClosed(\"ad_rewarded_revive\", true)\n");
    EXPECT_EQ(services->analytics().InitializeCount(), 1);
    EXPECT_EQ(services->analytics().EventsBeforeInitialize(), 0);
    // This scope becomes the current set while the outer one is still alive. Its analytics start
    // uninitialized, so the event counts as early even though the outer set was initialized.
    ScopedServices early;
    Analytics().DesignEvent("Level_Restart_3");
    EXPECT_FALSE(Analytics().IsInitialized());
    EXPECT_EQ(early->analytics().EventsBeforeInitialize(), 1);

    TempFolder folder;
    const auto file = folder / "trace.txt";
    {
        std::FILE* out = std::fopen(file.c_str(), "w");
        // ASSERT leaves the test here if the file didn't open, so a null stream doesn't reach
        // PrintTrace or fclose.
        ASSERT_TRUE(out);
        services->PrintTrace(out);
        // Closing the stream flushes it; without that the text could still sit in the buffer when
        // the file is read below.
        std::fclose(out);
    }
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "services trace: 12 calls");
}

}  // namespace
}  // namespace engine::services
