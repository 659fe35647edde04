// The OS bridge and its simulated Android runtime: API levels, argument kinds,
// scripted failures and handles.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/os_bridge.h"
#include "engine/services/services.h"

namespace engine::services {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Kind = Vibration::Kind;

// Drives the bridge the way game code would, then looks at what the simulated runtime saw. The
// helpers find a class by name, get objects through its static fields and calls, and call methods
// on those objects; the tests check the recorded vibrations, the live handle count and the call
// log. The helpers take no services argument: they reach the ScopedServices created last and still
// in scope, so a test has to create one before calling them. Failures arrive as BridgeError, whose
// kind and text are compared.
ServicesConfig AtApiLevel(int apiLevel) {
    ServicesConfig config;
    config.os.apiLevel = apiLevel;
    return config;
}

// The API level as the game reads it: 0 when the read fails, the handle
// released in every case.
int ReadApiLevel() {
    // The lookup is inside the try as well as the read, so a failure of either becomes 0. As 0 is
    // not above 25, VibrateOnce and VibratePattern then take their legacy branch.
    try {
        OsClass version("android.os.Build$VERSION");
        return version.GetStatic<int32_t>("SDK_INT");
    } catch (const BridgeError&) {
        return 0;
    }
}

// The game's way to the vibrator.
OsObject FindVibrator() {
    // The class and the activity are locals, so their handles go back on return and the caller
    // holds just the vibrator's.
    OsClass player("engine.player.Player");
    OsObject activity = player.GetStatic<OsObject>("currentActivity");
    return activity.Call<OsObject>("getSystemService", "vibrator");
}

// One vibration in the form the API level offers.
void VibrateOnce(int64_t milliseconds) {
    OsObject vibrator = FindVibrator();
    // The level is read again at each call, so a test may change it or make the read fail between
    // two vibrations.
    if (ReadApiLevel() > 25) {
        OsClass effects("android.os.VibrationEffect");
        // Argument types take part in the method lookup: an int64_t and an int32_t find the
        // (long,int) form, while two plain ints are looked up as createOneShot(int,int) and not
        // found.
        OsObject effect = effects.CallStatic<OsObject>("createOneShot", milliseconds, int32_t{-1});
        vibrator.Call("vibrate", effect);
    } else {
        // The same method name serves both branches; a 64-bit number selects the duration form, an
        // object the effect form.
        vibrator.Call("vibrate", milliseconds);
    }
}

void VibratePattern(std::vector<int64_t> pattern, int32_t repeat) {
    OsObject vibrator = FindVibrator();
    if (ReadApiLevel() > 25) {
        OsClass effects("android.os.VibrationEffect");
        // The effect is a temporary that lives until the end of the whole statement, so its handle
        // is still live while vibrate runs and is released straight after.
        vibrator.Call("vibrate", effects.CallStatic<OsObject>("createWaveform", pattern, repeat));
    } else {
        vibrator.Call("vibrate", pattern, repeat);
    }
}

TEST(OsBridgeTest, ApiLevel25UsesTheLegacyFormsAnd26TheEffects) {
    struct Case {
        int apiLevel;
        Kind oneShot;
        Kind pattern;
    };
    // The two levels on either side of the "above 25" test in the helpers.
    for (const Case& c : {Case{25, Kind::Duration, Kind::Pattern},
                          Case{26, Kind::OneShotEffect, Kind::WaveformEffect}}) {
        SCOPED_TRACE(c.apiLevel);
        // New services for each level, so the vibrations of the first pass are not counted in the
        // second.
        ScopedServices services(AtApiLevel(c.apiLevel));
        EXPECT_EQ(ReadApiLevel(), c.apiLevel);
        EXPECT_TRUE(FindVibrator().Call<bool>("hasVibrator"));
        VibrateOnce(30);
        // The timings alternate between off and on: wait 0 ms, buzz 40, pause 40, buzz 60. A
        // repeat of -1 plays them once.
        VibratePattern({0, 40, 40, 60}, -1);
        const auto& vibrations = services->os().Vibrations();
        // An ASSERT, because the lines below index both entries.
        ASSERT_EQ(vibrations.size(), 2u);
        EXPECT_EQ(vibrations[0].kind, c.oneShot);
        EXPECT_THAT(vibrations[0].timings, ElementsAre(30));
        // Holds for both levels: the legacy call passes no amplitude and is recorded with -1, the
        // default amplitude, just as the effect form is.
        EXPECT_EQ(vibrations[0].amplitude, -1);
        EXPECT_EQ(vibrations[1].kind, c.pattern);
        EXPECT_THAT(vibrations[1].timings, ElementsAre(0, 40, 40, 60));
        EXPECT_EQ(vibrations[1].repeat, -1);
        EXPECT_EQ(services->os().LiveHandleCount(), 0);
    }
}

TEST(OsBridgeTest, WhatApiLevel25DoesNotHave) {
    ScopedServices services(AtApiLevel(25));
    try {
        OsClass effects("android.os.VibrationEffect");
        FAIL() << "found a class API 25 does not have";
    } catch (const BridgeError& error) {
        EXPECT_EQ(error.Kind(), BridgeErrorKind::NotFound);
        EXPECT_THAT(error.what(), HasSubstr("API level 25"));
    }
    // Changes made through config() count from the next call on, so one runtime can play both
    // levels.
    services->os().config().apiLevel = 26;  // an effect made at 26 is still refused at 25
    OsClass effects("android.os.VibrationEffect");
    OsObject effect = effects.CallStatic<OsObject>("createOneShot", int64_t{5}, int32_t{-1});
    services->os().config().apiLevel = 25;
    // Finding the vibrator works at 25, so the lookup is kept out of the EXPECT_THROW and the
    // refusal can only come from vibrate.
    OsObject vibrator = FindVibrator();
    EXPECT_THROW(vibrator.Call("vibrate", effect), BridgeError);
    EXPECT_TRUE(services->os().Vibrations().empty());
}

TEST(OsBridgeTest, ArgumentsAreCheckedAsTheOsChecksThem) {
    ScopedServices services;
    OsObject vibrator = FindVibrator();
    OsClass effects("android.os.VibrationEffect");
    struct Case {
        std::string name;
        std::function<void()> call;
        BridgeErrorKind kind;
        std::string mentions;
    };
    // A wrong argument type fails in the lookup as NotFound; a wrong value gets past the lookup
    // and fails in the method as OsException. Passing the vibrator as an effect is of the second
    // sort, as it is an object like any other until the method looks at it.
    const Case cases[] = {
        {"int duration", [&] { vibrator.Call("vibrate", int32_t{30}); }, BridgeErrorKind::NotFound,
         "android.os.Vibrator has no method vibrate(int)"},
        {"int one-shot", [&] { effects.CallStatic<OsObject>("createOneShot", 30, -1); },
         BridgeErrorKind::NotFound, "createOneShot(int,int)"},
        {"zero duration",
         [&] { effects.CallStatic<OsObject>("createOneShot", int64_t{0}, int32_t{-1}); },
         BridgeErrorKind::OsException, "duration must be above 0"},
        {"amplitude 0",
         [&] { effects.CallStatic<OsObject>("createOneShot", int64_t{5}, int32_t{0}); },
         BridgeErrorKind::OsException, "amplitude must be -1 or 1 to 255"},
        {"repeat past the end",
         [&] {
             // Two timings have the indexes 0 and 1, so 2 is the first one outside.
             effects.CallStatic<OsObject>("createWaveform", std::vector<int64_t>{0, 30}, 2);
         },
         BridgeErrorKind::OsException, "repeat index 2 is outside"},
        {"legacy repeat past the end",
         [&] {
             vibrator.Call("vibrate", std::vector<int64_t>{0, 30}, 5);
         },
         BridgeErrorKind::OsException, "repeat index 5"},
        {"unknown field", [&] { effects.GetStatic<int32_t>("NO_SUCH"); }, BridgeErrorKind::NotFound,
         "no static field NO_SUCH"},
        {"answer of another kind", [&] { vibrator.Call<int32_t>("hasVibrator"); },
         BridgeErrorKind::WrongType, "'hasVibrator' answers bool, not int"},
        {"not an effect", [&] { vibrator.Call("vibrate", vibrator); }, BridgeErrorKind::OsException,
         "not a vibration effect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Unlike FAIL, ADD_FAILURE does not return, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const BridgeError& error) {
            EXPECT_EQ(error.Kind(), c.kind) << BridgeErrorKindName(error.Kind());
            EXPECT_THAT(error.what(), HasSubstr(c.mentions));
        }
    }
    // None of the refused calls may leave a vibration behind; this also makes the count of 1 below
    // belong to the accepted waveform alone.
    EXPECT_TRUE(services->os().Vibrations().empty());
    // Per-segment amplitudes of the right length are accepted.
    vibrator.Call("vibrate", effects.CallStatic<OsObject>(
                                 "createWaveform", std::vector<int64_t>{0, 30, 30, 70},
                                 std::vector<int32_t>{0, 255, 0, 128}, int32_t{-1}));
    ASSERT_EQ(services->os().Vibrations().size(), 1u);
    EXPECT_THAT(services->os().Vibrations()[0].amplitudes, ElementsAre(0, 255, 0, 128));
}

TEST(OsBridgeTest, ScriptedFailuresFailAsOftenAsAskedAndAreRecorded) {
    ScopedServices services;
    services->os().Fail("createOneShot", 1, "vibrator service died");
    // Without a count the failure repeats until its entry is erased; without a message the text is
    // "simulated failure of" and the name.
    services->os().Fail("SDK_INT");
    EXPECT_EQ(ReadApiLevel(), 0);
    EXPECT_EQ(ReadApiLevel(), 0);  // every time
    // With the level still read as 0, VibrateOnce would take the legacy branch and never reach the
    // scripted createOneShot.
    services->os().config().failures.erase("SDK_INT");
    try {
        VibrateOnce(30);
        FAIL() << "the scripted failure did not happen";
    } catch (const BridgeError& error) {
        EXPECT_EQ(error.Kind(), BridgeErrorKind::OsException);
        EXPECT_STREQ(error.what(), "vibrator service died");
    }
    VibrateOnce(30);  // the one failure is used up
    EXPECT_EQ(services->os().Vibrations().size(), 1u);
    EXPECT_EQ(services->os().LiveHandleCount(), 0);  // released on the way out of each failure

    const auto failed = services->calls().Of("os");
    std::vector<std::string> failures;
    for (const CallRecord* record : failed) {
        if (record->Failed()) failures.push_back(record->Text());
    }
    // Two failed reads of SDK_INT and one createOneShot, in call order, so the last is at index 2.
    // In its text 30L is the 64-bit duration and -1 the 32-bit amplitude.
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_THAT(failures[0], HasSubstr("\"SDK_INT\") -> error: simulated failure of 'SDK_INT'"));
    EXPECT_THAT(failures[2],
                HasSubstr("\"createOneShot\", 30L, -1) -> error: vibrator service died"));
}

TEST(OsBridgeTest, HandlesAreReleasedAndDeadHandlesFail) {
    ScopedServices services;
    AndroidSimulator& os = services->os();
    int64_t activityHandle = 0;
    {
        OsClass player("engine.player.Player");
        OsObject activity = player.GetStatic<OsObject>("currentActivity");
        activityHandle = activity.Handle();
        // One handle for the class and one for the activity.
        EXPECT_EQ(os.LiveHandleCount(), 2);
        OsObject moved = std::move(activity);
        // A move hands the handle over: the count stays at 2, and the source becomes a null object
        // whose calls throw.
        EXPECT_TRUE(activity.IsNull());
        EXPECT_EQ(os.LiveHandleCount(), 2);
        EXPECT_THROW(activity.Call<OsObject>("getSystemService", "vibrator"), BridgeError);
        moved.Release();
        EXPECT_FALSE(os.IsLive(activityHandle));
        EXPECT_EQ(os.LiveHandleCount(), 1);
    }
    EXPECT_EQ(os.LiveHandleCount(), 0);
    // One release each for the activity and the class. The moved-from object adds none, nor does
    // the destructor of the object that was released by hand.
    EXPECT_EQ(services->calls().Named("os", "Release").size(), 2u);

    // Other services do not know the handle; using it fails, releasing it
    // does nothing.
    auto kept = std::make_unique<OsObject>(FindVibrator());
    // These services are the current ones from here on, while os still refers to the earlier
    // runtime, which stays alive beneath them.
    ScopedServices later;
    try {
        kept->Call("cancel");
        FAIL() << "a foreign handle answered";
    } catch (const BridgeError& error) {
        EXPECT_EQ(error.Kind(), BridgeErrorKind::BadHandle);
    }
    kept.reset();
    EXPECT_EQ(later->os().LiveHandleCount(), 0);
    EXPECT_EQ(os.LiveHandleCount(), 1);  // still held by the earlier runtime

    // A service the activity does not have is a null object.
    OsClass player("engine.player.Player");
    OsObject none = player.GetStatic<OsObject>("currentActivity")
                        .Call<OsObject>("getSystemService", "teleporter");
    // Asking for an unknown service is not an error in itself; the error comes when the null
    // object is used.
    EXPECT_TRUE(none.IsNull());
    EXPECT_THROW(none.Call("cancel"), BridgeError);
}

TEST(OsBridgeTest, ADeviceWithoutAVibratorDoesNothing) {
    ServicesConfig config;
    config.os.hasVibrator = false;
    ScopedServices services(config);
    // The vibrator service is still found on such a device; it answers false to hasVibrator and
    // accepts calls without recording them.
    OsObject vibrator = FindVibrator();
    EXPECT_FALSE(vibrator.Call<bool>("hasVibrator"));
    VibrateOnce(30);
    vibrator.Call("cancel");
    EXPECT_TRUE(services->os().Vibrations().empty());
    EXPECT_EQ(services->os().CancelCount(), 0);
}

TEST(OsBridgeTest, CallsAreRecordedWithTheirHandles) {
    ScopedServices services(AtApiLevel(26));
    // Leaves just the calls of the block below in the log, so the count of 3 and the indexes hold.
    services->calls().Clear();
    {
        OsClass version("android.os.Build$VERSION");
        // The block ends right after the read so that the class is released, and the release
        // logged, before the records are fetched.
        version.GetStatic<int32_t>("SDK_INT");
    }
    const auto records = services->calls().Of("os");
    ASSERT_EQ(records.size(), 3u);
    // The handle's number is taken from the lookup's own result, so the test does not depend on
    // how handles are numbered, only on all three records naming the same one.
    const int64_t handle = records[0]->result.AsObject();
    EXPECT_EQ(records[0]->Text(),
              fmt::format(R"(os.FindClass("android.os.Build$VERSION") -> @{})", handle));
    EXPECT_EQ(records[1]->Text(), fmt::format(R"(os.GetStatic(@{}, "SDK_INT") -> 26)", handle));
    EXPECT_EQ(records[2]->Text(), fmt::format("os.Release(@{})", handle));
}

}  // namespace
}  // namespace engine::services
