#pragma once
// AndroidVibrator: the operating system's vibrator service through the
// engine's OS bridge (engine/services/os_bridge.h), choosing the call form by
// the API level: above 25 "vibrate" with an "android.os.VibrationEffect"
// ("createOneShot" (duration, amplitude), "createWaveform" (pattern[,
// amplitudes], repeat)); at 25 and below "vibrate" with a duration or a
// pattern and repeat. Patterns alternate off and on durations in
// milliseconds, starting with an off period; a repeat of -1 plays once.
//
// Initialisation (at the start of every vibration and of Cancel, until it
// has completed once): the player class's static "currentActivity", its
// system service "vibrator", the API level (Helper::GetAndroidSDKLevel),
// HasVibrator from the vibrator's "hasVibrator", and above 25 the effect
// class. A failure inside leaves it uninitialised, so the next call tries
// again.
//
// Failures: a one-shot that fails (its initialisation included) clears
// HasVibrator, which stays cleared for the rest of the run unless a retried
// initialisation sets it again; a waveform that fails logs "<message>, Model:
// <device model>, OS: <operating system>" as an error and leaves HasVibrator
// set; a failing Cancel logs the same line. Without a vibrator every call
// returns silently.
//
// The state is the run's (process-wide); Reset forgets it and releases its
// bridge handles (a new run: a test with its own services).
#include <cstdint>
#include <vector>

namespace Pellbrook::Vibration {

class AndroidVibrator {
public:
    static constexpr int kLastLegacyApiLevel = 25;
    static constexpr int kDefaultAmplitude = -1;

    AndroidVibrator() = delete;

    static bool IsInitialized();
    static bool HasVibrator();
    static int AndroidAPIVersion();
    // Passed with one-shot effects; -1 is the platform's default amplitude.
    static int Amplitude();
    static void SetAmplitude(int amplitude);

    static void Init();
    static void Vibrate(int64_t milliseconds);
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    // Per-segment amplitudes (0 to 255) above API level 25; at 25 and below
    // they are dropped and the plain pattern plays.
    static void Vibrate(const std::vector<int64_t>& pattern, const std::vector<int32_t>& amplitudes,
                        int repeat);
    static void Cancel();
    // The vibrator's "hasVibrator" answer; throws engine::BridgeError when
    // the bridge fails (before initialisation there is no vibrator to ask).
    static bool CheckHasVibrator();
    // True: the program is built for Android (Utilities::Helper::IsAndroid).
    static bool IsAndroid();

    static void Reset();
};

}  // namespace Pellbrook::Vibration
