/*
 * Supplies the wrapping, angle, smoothing and rounding helpers that need more than a one-line
 * formula. The angle functions all rest on DeltaAngle, which rests on Repeat, and the integer
 * conversions round first and then saturate. No state is kept here: SmoothDamp carries its
 * velocity in the caller's variable.
 */
#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Converts an already integral value to int without undefined behaviour.
int SaturateToInt(double value) {
    // NaN would slip past both range checks and reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace

bool Approximately(float a, float b) {
    // The absolute floor keeps the tolerance above 0 when both inputs are 0; otherwise the strict
    // comparison would call them different.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float Repeat(float t, float length) {
    // floor rounds down for negatives too: Repeat(-30, 360) is -30 + 360 = 330. The clamp absorbs
    // rounding error at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    // PingPong(5, 3) wraps 5 within 6, then yields 3 - |5 - 3| = 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float DeltaAngle(float a, float b) {
    float delta = Repeat(b - a, 360.0f);
    // From 10 to 350 the wrapped difference 340 becomes -20; exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Returns target as given, not current + delta, which can be a full turn away. From 350 to 10
    // a step of 30 returns 10, while a step of 5 heads for 370 and returns 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // Keeps omega finite when smoothTime is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Polynomial approximation of exp(-x), accurate for the step sizes a frame loop uses.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    // Limiting the pull moves the working target closer, so the real one is saved above for the
    // overshoot test.
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never pass the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // The two comparisons agree when output lies above a target that was ahead, or at or below
        // one that was not.
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float RoundHalfEven(float value) {
    if (!std::isfinite(value)) return value;
    // In double, v - floor(v) is exact for every float v, so ties are detected exactly.
    const double v = value;
    const double floor = std::floor(v);
    const double fraction = v - floor;
    double rounded = floor;
    if (fraction > 0.5) {
        rounded = floor + 1.0;
    } else if (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0) {
        // An odd floor makes the upper neighbour the even one: 1.5 goes to 2, while 2.5 stays at
        // 2. fmod gives -1 for negative odd values, hence the test against 0; -2.5 has floor -3
        // and goes to -2.
        rounded = floor + 1.0;
    }
    // Keeps the sign of zero results: -0.5 -> -0.
    return std::copysign(static_cast<float>(rounded), value);
}

int RoundToInt(float value) {
    return SaturateToInt(RoundHalfEven(value));
}

int FloorToInt(float value) {
    return SaturateToInt(std::floor(static_cast<double>(value)));
}

int CeilToInt(float value) {
    return SaturateToInt(std::ceil(static_cast<double>(value)));
}

}  // namespace engine
