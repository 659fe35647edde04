// Haptic feedback over the simulated Android vibrator: throttling, the
// switch, the call forms by API level and the failure rules.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/services.h"
#include "engine/testing/test_world.h"
#include "foundation/vibration/android_vibrator.h"
#include "foundation/vibration/haptic_vibration.h"

namespace Pellbrook::Vibration {
namespace {

using engine::services::ServicesConfig;
using engine::services::Vibration;
using Kind = engine::services::Vibration::Kind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test fires static triggers, then reads back what the simulated Android recorded: the
// vibrations with their kind, timings and amplitudes, and the calls made to the platform.
// HapticVibration and AndroidVibrator keep their state in the process rather than in an object, so
// the fixture resets it on both sides of a test. The vibrator initialises itself on first use,
// which is why a test sets up its device, fault or platform before the first trigger. Derived
// fixtures differ only in the API level they pass down.
ServicesConfig ApiLevel(int level) {
    ServicesConfig config;
    config.os.apiLevel = level;
    return config;
}

// A fresh run of the haptics on its own services (a phone at API level 30
// unless told otherwise).
class Haptics : public ::testing::Test {
public:
    explicit Haptics(ServicesConfig config = {})
        : test(engine::testing::TestWorld::kDefaultRealDelta, std::move(config)) {
        // Runs once the test's own services exist, and drops whatever an earlier test left in the
        // static state: the switch, the throttle and the initialised vibrator.
        HapticVibration::Reset();
    }
    // The destructor body runs before the member test is destroyed, so the handles are given back
    // while the simulator that issued them is still alive.
    ~Haptics() override { HapticVibration::Reset(); }

    engine::services::AndroidSimulator& os() { return test.services().os(); }
    const std::vector<Vibration>& vibrations() { return os().Vibrations(); }
    size_t OsCalls() { return test.services().calls().Of("os").size(); }

    engine::testing::TestWorld test;
};

std::vector<Kind> Kinds(const std::vector<Vibration>& vibrations) {
    std::vector<Kind> kinds;
    for (const Vibration& v : vibrations) kinds.push_back(v.kind);
    return kinds;
}

TEST_F(Haptics, TheFirstSelectionOfARunVibrates) {
    HapticVibration::TriggerSelection();
    ASSERT_EQ(vibrations().size(), 1u);
    EXPECT_EQ(vibrations()[0].kind, Kind::OneShotEffect);
    EXPECT_THAT(vibrations()[0].timings, ElementsAre(2));
    // An amplitude of -1 is Android's default amplitude, leaving the strength to the device.
    EXPECT_EQ(vibrations()[0].amplitude, -1);
}

TEST_F(Haptics, SelectionsCloserThanHalfASecondOfRealTimeVibrateOnce) {
    HapticVibration::TriggerSelection();
    test.StepRealSeconds(0.4);
    HapticVibration::TriggerSelection();
    EXPECT_EQ(vibrations().size(), 1u);
    // The suppressed call at 0.4 s must not restart the wait. If it did, this call would come only
    // 0.2 s after it and stay silent.
    test.StepRealSeconds(0.2);  // 0.6 s after the first: due again
    HapticVibration::TriggerSelection();
    EXPECT_EQ(vibrations().size(), 2u);
}

TEST_F(Haptics, APausedGameDoesNotStretchTheThrottle) {
    // At time scale 0 game time stands still, so a throttle measured in game time would still hold
    // back the call at 0.6 s.
    test.world().clock().SetTimeScale(0);
    HapticVibration::TriggerSelection();
    test.StepRealSeconds(0.4);
    HapticVibration::TriggerSelection();
    EXPECT_EQ(vibrations().size(), 1u);
    test.StepRealSeconds(0.2);
    HapticVibration::TriggerSelection();
    EXPECT_EQ(vibrations().size(), 2u);
}

TEST_F(Haptics, ImpactsAreNotThrottled) {
    HapticVibration::TriggerMediumImpact();
    HapticVibration::TriggerMediumImpact();
    HapticVibration::TriggerLightImpact();
    HapticVibration::TriggerHeavyImpact();
    HapticVibration::TriggerWarning();
    std::vector<int64_t> durations;
    // A one-shot's first timing is its duration in milliseconds. No time passes between the five
    // triggers, so the repeated 30 shows that the second medium impact was not held back.
    for (const Vibration& v : vibrations()) durations.push_back(v.timings.at(0));
    EXPECT_THAT(durations, ElementsAre(30, 30, 4, 40, 5));
}

TEST_F(Haptics, SwitchedOffNoTriggerReachesThePlatform) {
    HapticVibration::SetVibrationAsEnabled(false);
    HapticVibration::TriggerSelection();
    HapticVibration::TriggerMediumImpact();
    HapticVibration::TriggerSuccess();
    HapticVibration::TriggerFailure();
    EXPECT_EQ(OsCalls(), 0u);
    // The switch is tested before the vibrator is set up, so triggers that are switched off do not
    // even cause the initialisation.
    EXPECT_FALSE(AndroidVibrator::IsInitialized());
    // Switched on, the first vibration initialises the vibrator.
    HapticVibration::SetVibrationAsEnabled(true);
    HapticVibration::TriggerLightImpact();
    EXPECT_TRUE(AndroidVibrator::IsInitialized());
    EXPECT_EQ(vibrations().size(), 1u);
}

TEST_F(Haptics, APlatformOtherThanAndroidStaysSilent) {
    test.services().device().config().profile.platform = engine::RuntimePlatform::IOS;
    HapticVibration::TriggerSelection();
    HapticVibration::TriggerSuccess();
    EXPECT_FALSE(HapticVibration::IsAndroid());
    EXPECT_EQ(OsCalls(), 0u);
}

TEST_F(Haptics, PatternsAlternateOffAndOnAndPlayOnce) {
    HapticVibration::TriggerSuccess();
    HapticVibration::TriggerFailure();
    ASSERT_EQ(vibrations().size(), 2u);
    EXPECT_EQ(vibrations()[0].kind, Kind::WaveformEffect);
    // Timings alternate wait and vibrate, beginning with a wait. The leading 0 starts at once,
    // then 30 on, 30 off, 70 on, 70 off and 50 on, 250 ms in all.
    EXPECT_THAT(vibrations()[0].timings, ElementsAre(0, 30, 30, 70, 70, 50));
    // The repeat value is an index into the timings to loop from; -1 means no loop.
    EXPECT_EQ(vibrations()[0].repeat, -1);
    EXPECT_THAT(vibrations()[1].timings, ElementsAre(0, 40, 40, 60));
    EXPECT_EQ(vibrations()[1].repeat, -1);
}

TEST_F(Haptics, EffectHandlesAreReleasedAndTheRunKeepsOnlyItsOwn) {
    HapticVibration::TriggerMediumImpact();
    HapticVibration::TriggerSuccess();
    // The player class, the activity, the vibrator and the effect class.
    EXPECT_EQ(os().LiveHandleCount(), 4);
    HapticVibration::Reset();
    EXPECT_EQ(os().LiveHandleCount(), 0);
}

TEST_F(Haptics, AFailedOneShotSwitchesVibrationOffForTheRestOfTheRun) {
    // The fault is used up by one call. The silence of the later triggers therefore comes from the
    // vibrator being marked as absent, not from further failures.
    os().Fail("createOneShot", 1);
    HapticVibration::TriggerMediumImpact();
    EXPECT_FALSE(AndroidVibrator::HasVibrator());
    // Taken after the failure, so the comparison below shows that later triggers stop before any
    // platform call, even a query.
    const size_t calls = OsCalls();
    HapticVibration::TriggerMediumImpact();
    HapticVibration::TriggerSelection();
    HapticVibration::TriggerSuccess();
    EXPECT_THAT(vibrations(), IsEmpty());
    EXPECT_EQ(OsCalls(), calls);
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(Haptics, AFailedWaveformOnlyLogs) {
    os().Fail("createWaveform", 1, "bad pattern");
    HapticVibration::TriggerFailure();
    EXPECT_TRUE(
        test.log().Contains(engine::LogLevel::Error,
                            "bad pattern, Model: Simulated Phone, OS: Android OS 11 / API-30"));
    EXPECT_TRUE(AndroidVibrator::HasVibrator());
    // Unlike a failed one-shot, a failed waveform leaves the vibrator in use. The failed attempt
    // records no vibration, so the list below starts with this retry.
    HapticVibration::TriggerFailure();
    HapticVibration::TriggerLightImpact();
    EXPECT_THAT(Kinds(vibrations()), ElementsAre(Kind::WaveformEffect, Kind::OneShotEffect));
}

TEST_F(Haptics, AFailedInitialisationIsTriedAgain) {
    os().Fail("currentActivity", 1);
    HapticVibration::TriggerMediumImpact();
    // A failed set-up leaves the initialised flag unset, which lets the next trigger try again.
    // The vibration that met the failure is lost, not queued.
    EXPECT_FALSE(AndroidVibrator::IsInitialized());
    EXPECT_THAT(vibrations(), IsEmpty());
    HapticVibration::TriggerMediumImpact();
    EXPECT_TRUE(AndroidVibrator::IsInitialized());
    EXPECT_EQ(vibrations().size(), 1u);
}

TEST_F(Haptics, ADeviceWithoutVibratorIsSilent) {
    os().config().hasVibrator = false;
    HapticVibration::TriggerMediumImpact();
    HapticVibration::TriggerSuccess();
    // Initialised and has a vibrator are separate states: set-up completes here, and the missing
    // hardware alone stops the calls.
    EXPECT_TRUE(AndroidVibrator::IsInitialized());
    EXPECT_FALSE(AndroidVibrator::HasVibrator());
    EXPECT_TRUE(test.services().calls().Named("os", "vibrate").empty());
    EXPECT_EQ(test.log().Count(engine::LogLevel::Error), 0);
}

class LegacyHaptics : public Haptics {
public:
    // Level 25 is the last one before Android gained VibrationEffect at 26, so this fixture and
    // EffectHaptics sit on either side of the boundary.
    LegacyHaptics() : Haptics(ApiLevel(25)) {}
};

TEST_F(LegacyHaptics, ApiLevel25UsesThePlainVibrateForms) {
    HapticVibration::TriggerLightImpact();
    HapticVibration::TriggerSuccess();
    EXPECT_EQ(AndroidVibrator::AndroidAPIVersion(), 25);
    ASSERT_EQ(vibrations().size(), 2u);
    EXPECT_EQ(vibrations()[0].kind, Kind::Duration);
    EXPECT_THAT(vibrations()[0].timings, ElementsAre(4));
    EXPECT_EQ(vibrations()[1].kind, Kind::Pattern);
    EXPECT_THAT(vibrations()[1].timings, ElementsAre(0, 30, 30, 70, 70, 50));
    EXPECT_EQ(vibrations()[1].repeat, -1);
    // No effect class is looked for below API level 26.
    for (const auto* call : test.services().calls().Named("os", "FindClass")) {
        EXPECT_NE(call->args.at(0), engine::ServiceArg("android.os.VibrationEffect"));
    }
}

TEST_F(LegacyHaptics, AmplitudesAreDroppedAtLevel25) {
    // Called directly, past the HapticVibration triggers. Amplitudes pair with timings by index,
    // so the two 20 ms pulses ask for 100 and 200; the plain pattern form has no place for them.
    AndroidVibrator::Vibrate({0, 20, 20, 20}, {0, 100, 0, 200}, -1);
    ASSERT_EQ(vibrations().size(), 1u);
    EXPECT_EQ(vibrations()[0].kind, Kind::Pattern);
    EXPECT_THAT(vibrations()[0].amplitudes, IsEmpty());
}

class EffectHaptics : public Haptics {
public:
    EffectHaptics() : Haptics(ApiLevel(26)) {}
};

TEST_F(EffectHaptics, ApiLevel26UsesTheEffectForms) {
    HapticVibration::TriggerLightImpact();
    HapticVibration::TriggerSuccess();
    AndroidVibrator::Vibrate({0, 20, 20, 20}, {0, 100, 0, 200}, -1);
    EXPECT_THAT(Kinds(vibrations()),
                ElementsAre(Kind::OneShotEffect, Kind::WaveformEffect, Kind::WaveformEffect));
    EXPECT_THAT(vibrations()[2].amplitudes, ElementsAre(0, 100, 0, 200));
}

TEST_F(EffectHaptics, CancelReachesTheVibrator) {
    // No vibration comes first, so Cancel has to initialise the vibrator itself before it can
    // reach it.
    AndroidVibrator::Cancel();
    EXPECT_TRUE(AndroidVibrator::IsInitialized());
    EXPECT_EQ(os().CancelCount(), 1);
}

}  // namespace
}  // namespace Pellbrook::Vibration
