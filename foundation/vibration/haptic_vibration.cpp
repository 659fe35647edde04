/*
 * Maps kinds of game feedback to fixed vibration lengths and patterns. Every trigger passes the
 * CanVibrate gate; selection then applies its own time check, while the others go through OneShot
 * or Waveform. The switch and the last selection time are process-wide, so all callers share them.
 */
#include "foundation/vibration/haptic_vibration.h"

#include <vector>

#include "engine/services/device.h"
#include "engine/time/time.h"
#include "foundation/vibration/android_vibrator.h"

namespace Pellbrook::Vibration {

namespace {

// Far enough below zero that a first selection at time 0 passes the throttle, since 0 is greater
// than -99998.5.
constexpr double kNeverVibrated = -99999;
constexpr int kPlayOnce = -1;

bool g_vibrationEnabled = true;
double g_lastVibratedAt = kNeverVibrated;

const std::vector<int64_t>& SuccessPattern() {
    // The leading 0 skips the initial wait, leaving pulses of 30, 70 and 50 ms with pauses of 30
    // and 70 ms, 250 ms in total.
    static const std::vector<int64_t> pattern{0, 30, 30, 70, 70, 50};
    return pattern;
}

const std::vector<int64_t>& FailurePattern() {
    static const std::vector<int64_t> pattern{0, 40, 40, 60};
    return pattern;
}

bool CanVibrate() {
    // The switch is tested first, so the device is not queried while vibration is off.
    return g_vibrationEnabled && HapticVibration::IsAndroid();
}

void OneShot(int64_t milliseconds) {
    if (CanVibrate()) AndroidVibrator::Vibrate(milliseconds);
}

void Waveform(const std::vector<int64_t>& pattern) {
    if (CanVibrate()) AndroidVibrator::Vibrate(pattern, kPlayOnce);
}

}  // namespace

void HapticVibration::TriggerSelection() {
    if (!CanVibrate()) return;
    const double now = engine::Time::UnscaledTimePrecise();
    // After a selection at 10.0, one at 10.5 is still dropped and one at 10.6 passes.
    if (now <= g_lastVibratedAt + VIBRATION_DELAY_FOR_ANDROID) return;
    AndroidVibrator::Vibrate(SelectionValue);
    // Dropped requests return before this line, so they do not prolong the wait.
    g_lastVibratedAt = now;
}

void HapticVibration::TriggerLightImpact() {
    OneShot(kLightImpactMs);
}

void HapticVibration::TriggerMediumImpact() {
    OneShot(kMediumImpactMs);
}

void HapticVibration::TriggerHeavyImpact() {
    OneShot(kHeavyImpactMs);
}

void HapticVibration::TriggerWarning() {
    OneShot(kWarningMs);
}

void HapticVibration::TriggerSuccess() {
    Waveform(SuccessPattern());
}

void HapticVibration::TriggerFailure() {
    Waveform(FailurePattern());
}

bool HapticVibration::IsAndroid() {
    return engine::Device().IsAndroid();
}

bool HapticVibration::VibrationEnabled() {
    return g_vibrationEnabled;
}

void HapticVibration::SetVibrationAsEnabled(bool value) {
    g_vibrationEnabled = value;
}

void HapticVibration::Reset() {
    g_vibrationEnabled = true;
    g_lastVibratedAt = kNeverVibrated;
    AndroidVibrator::Reset();
}

}  // namespace Pellbrook::Vibration
