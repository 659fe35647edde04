#pragma once

// Scalar helpers shared by all math types.
//
// Coordinate convention for the whole of engine/math: x points right, y up, z forward. The frame
// is left-handed and y-up. Angles taken or returned by the public API are in degrees unless a
// name says otherwise (kDeg2Rad / kRad2Deg convert).

#include <concepts>
#include <limits>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// The smallest positive float (a denormal, about 1.4e-45). It is the absolute floor used by
// Approximately(); it is NOT a general-purpose tolerance such as FLT_EPSILON.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Vectors shorter than this normalise to zero instead of to a noisy unit vector.
inline constexpr float kNormalizeThreshold = 1e-5f;

// Integer clamp. A template so that Clamp(f, 0, 1) with a float f still picks the float overload.
template <std::integral T>
constexpr T Clamp(T value, T lo, T hi) {
    return value < lo ? lo : (value > hi ? hi : value);
}

constexpr float Clamp(float value, float lo, float hi) {
    return value < lo ? lo : (value > hi ? hi : value);
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// t is clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// 1 for values >= 0 (including -0), -1 otherwise.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

// Moves current towards target by at most maxDelta; never overshoots. A negative maxDelta moves
// away from the target.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    const float diff = target - current;
    const float distance = diff < 0.0f ? -diff : diff;
    if (distance <= maxDelta) return target;
    return current + Sign(diff) * maxDelta;
}

// Cubic ease between from and to; t is clamped to [0, 1].
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

// True when a and b differ by less than max(1e-6 * max(|a|, |b|), 8 * kEpsilon).
bool Approximately(float a, float b);

// t wrapped into [0, length).
float Repeat(float t, float length);
// t bounced back and forth between 0 and length.
float PingPong(float t, float length);

// Shortest signed difference from angle a to angle b, in degrees, within [-180, 180].
float DeltaAngle(float a, float b);
// MoveTowards for angles: takes the short way round, lands exactly on target.
float MoveTowardsAngle(float current, float target, float maxDelta);
// Lerp for angles: takes the short way round; t is clamped. The result is not wrapped.
float LerpAngle(float a, float b, float t);

// Critically damped spring towards target (Game Programming Gems 4, "Critically Damped Ease-In/
// Ease-Out Smoothing"). velocity is carried between calls by the caller. smoothTime is roughly
// the time to reach the target and is clamped to >= 0.0001; the distance the spring may pull at
// once is clamped to maxSpeed * smoothTime (pass kInfinity for no limit). The result never
// overshoots target; when it would, it lands on target and velocity becomes 0.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

// Rounds to the nearest integer, ties to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0.
float RoundHalfEven(float value);

// Integer conversions. Ties round to even. Results saturate at the int range; NaN gives 0.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

}  // namespace engine
