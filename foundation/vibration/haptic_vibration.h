#pragma once
// HapticVibration: the short vibrations that accompany game events, over the
// Android vibrator (android_vibrator.h).
//
// Every trigger does nothing while vibration is switched off, and nothing when
// the device does not run Android (engine::Device().IsAndroid(), asked at run
// time); switched off, no trigger reaches the platform at all, so the
// vibrator initialises with the first vibration after it is switched on.
//
// | trigger             | vibration                                      |
// | TriggerSelection    | one-shot 2 ms, at most once per 0.5 s          |
// | TriggerLightImpact  | one-shot 4 ms                                  |
// | TriggerMediumImpact | one-shot 30 ms                                 |
// | TriggerHeavyImpact  | one-shot 40 ms                                 |
// | TriggerWarning      | one-shot 5 ms                                  |
// | TriggerSuccess      | waveform 0, 30, 30, 70, 70, 50 ms, played once |
// | TriggerFailure      | waveform 0, 40, 40, 60 ms, played once         |
//
// Selection throttle: a selection vibrates only when real time (it runs on
// while the game is paused) is past the last selection's time + 0.5 s, and
// then stamps the time; a dropped request is not queued. The first selection
// of a run always vibrates. The other triggers are not throttled.
//
// The switch starts on; the settings screen sets it from the stored
// preference. Reset puts the run's state back to its start (switch on, no
// selection yet, the vibrator forgotten).
#include <cstdint>

namespace Pellbrook::Vibration {

class HapticVibration {
public:
    static constexpr float VIBRATION_DELAY_FOR_ANDROID = 0.5f;
    static constexpr int SelectionValue = 2;
    static constexpr int64_t kLightImpactMs = 4;
    static constexpr int64_t kMediumImpactMs = 30;
    static constexpr int64_t kHeavyImpactMs = 40;
    static constexpr int64_t kWarningMs = 5;

    HapticVibration() = delete;

    static void TriggerSelection();
    static void TriggerLightImpact();
    static void TriggerMediumImpact();
    static void TriggerHeavyImpact();
    static void TriggerWarning();
    static void TriggerSuccess();
    static void TriggerFailure();

    // Whether the running device is Android.
    static bool IsAndroid();
    static bool VibrationEnabled();
    static void SetVibrationAsEnabled(bool value);

    static void Reset();
};

}  // namespace Pellbrook::Vibration
