/*
 * Drives the Android vibrator through calls on Java objects over the engine's OS bridge. One
 * process-wide state holds the bridge handles, the API level and the flags. Each Vibrate form and
 * Cancel first run Init, which fills that state, then return if there is no vibrator, and only
 * then make the platform call. They catch standard exceptions themselves, whereas Init and
 * CheckHasVibrator, when called directly, let them reach the caller.
 */
#include "foundation/vibration/android_vibrator.h"

#include <exception>
#include <optional>
#include <string_view>

#include "engine/log/log.h"
#include "engine/services/device.h"
#include "engine/services/os_bridge.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::Vibration {

namespace {

constexpr std::string_view kPlayerClass = "engine.player.Player";
constexpr std::string_view kEffectClass = "android.os.VibrationEffect";
constexpr std::string_view kVibratorService = "vibrator";

struct VibratorState {
    bool initialized = false;
    bool hasVibrator = false;
    int apiVersion = 0;
    int amplitude = AndroidVibrator::kDefaultAmplitude;
    // Optional because the class handle can only be made once Init runs; the effect class below
    // stays empty at the legacy API levels.
    std::optional<engine::OsClass> playerActivityClass;
    engine::OsObject currentActivity;
    engine::OsObject vibrator;
    std::optional<engine::OsClass> vibratorEffectClass;
};

// Never destroyed: its handles must not be released after the services are gone.
VibratorState& State() {
    static VibratorState* state = new VibratorState();
    return *state;
}

bool UsesEffects() {
    // Meaningful only after Init has stored the API level: until then the level is 0 and this
    // returns false.
    return State().apiVersion > AndroidVibrator::kLastLegacyApiLevel;
}

void LogFailure(const std::exception& error) {
    engine::Log::Error("{}, Model: {}, OS: {}", error.what(), engine::Device().DeviceModel(),
                       engine::Device().OperatingSystem());
}

// A waveform, with per-segment amplitudes when given (effect forms only).
void PlayWaveform(const std::vector<int64_t>& pattern, const std::vector<int32_t>* amplitudes,
                  int repeat) {
    // This reference is taken before Init runs but sees its results, because Init fills the same
    // object in place.
    VibratorState& state = State();
    try {
        AndroidVibrator::Init();
        if (!state.hasVibrator) return;
        const auto repeatArg = static_cast<int32_t>(repeat);
        if (!UsesEffects()) {
            state.vibrator.Call("vibrate", pattern, repeatArg);
            return;
        }
        // The optional has a value here: Init fills it whenever UsesEffects returns true, and an
        // Init that fails throws before this point.
        const engine::OsClass& effects = *state.vibratorEffectClass;
        const auto effect =
            amplitudes ? effects.CallStatic<engine::OsObject>("createWaveform", pattern,
                                                              *amplitudes, repeatArg)
                       : effects.CallStatic<engine::OsObject>("createWaveform", pattern, repeatArg);
        state.vibrator.Call("vibrate", effect);
    } catch (const std::exception& error) {
        LogFailure(error);
    }
}

}  // namespace

bool AndroidVibrator::IsInitialized() {
    return State().initialized;
}

bool AndroidVibrator::HasVibrator() {
    return State().hasVibrator;
}

int AndroidVibrator::AndroidAPIVersion() {
    return State().apiVersion;
}

int AndroidVibrator::Amplitude() {
    return State().amplitude;
}

void AndroidVibrator::SetAmplitude(int amplitude) {
    State().amplitude = amplitude;
}

void AndroidVibrator::Init() {
    VibratorState& state = State();
    if (state.initialized) return;
    // The order matters: the activity comes from the player class and the vibrator from the
    // activity, while CheckHasVibrator and UsesEffects read the vibrator and the API level stored
    // just before them.
    state.playerActivityClass.emplace(kPlayerClass);
    state.currentActivity =
        state.playerActivityClass->GetStatic<engine::OsObject>("currentActivity");
    state.vibrator =
        state.currentActivity.Call<engine::OsObject>("getSystemService", kVibratorService);
    state.apiVersion = Utilities::Helper::GetAndroidSDKLevel();
    state.hasVibrator = CheckHasVibrator();
    if (UsesEffects()) state.vibratorEffectClass.emplace(kEffectClass);
    // Set last, so a step that throws skips it; the next Init then starts from the first step and
    // overwrites what was stored.
    state.initialized = true;
}

void AndroidVibrator::Vibrate(int64_t milliseconds) {
    VibratorState& state = State();
    try {
        Init();
        if (!state.hasVibrator) return;
        if (UsesEffects()) {
            const auto effect = state.vibratorEffectClass->CallStatic<engine::OsObject>(
                "createOneShot", milliseconds, static_cast<int32_t>(state.amplitude));
            state.vibrator.Call("vibrate", effect);
        } else {
            state.vibrator.Call("vibrate", milliseconds);
        }
    } catch (const std::exception&) {
        // If Init had completed, it does not run again, so this flag makes later Vibrate and
        // Cancel calls return early until Reset. If Init itself failed, the next call repeats it
        // and may set the flag again.
        state.hasVibrator = false;
    }
}

void AndroidVibrator::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    // The null amplitudes make PlayWaveform choose the createWaveform form that takes only a
    // pattern and a repeat index.
    PlayWaveform(pattern, nullptr, repeat);
}

void AndroidVibrator::Vibrate(const std::vector<int64_t>& pattern,
                              const std::vector<int32_t>& amplitudes, int repeat) {
    // Android's createWaveform expects one amplitude for each pattern entry, so both vectors need
    // the same length.
    PlayWaveform(pattern, &amplitudes, repeat);
}

void AndroidVibrator::Cancel() {
    try {
        Init();
        if (!State().hasVibrator) return;
        State().vibrator.Call("cancel");
    } catch (const std::exception& error) {
        LogFailure(error);
    }
}

bool AndroidVibrator::CheckHasVibrator() {
    // Needs the vibrator handle that Init stores, and is called by Init itself before the state
    // counts as initialised.
    return State().vibrator.Call<bool>("hasVibrator");
}

bool AndroidVibrator::IsAndroid() {
    return Utilities::Helper::IsAndroid();
}

void AndroidVibrator::Reset() {
    // Assigning in place keeps the object's address, so references from State() stay valid. The
    // amplitude also returns to its default.
    State() = VibratorState();
}

}  // namespace Pellbrook::Vibration
