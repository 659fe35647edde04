#pragma once

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

// 2D vector: x right, y up. == compares components exactly.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    float Length() const { return std::sqrt(SqrLength()); }
    constexpr float SqrLength() const { return x * x + y * y; }
    // Unit vector in the same direction; zero when Length() < kNormalizeThreshold.
    Vec2 Normalized() const {
        const float length = Length();
        if (length < kNormalizeThreshold) return {};
        return {x / length, y / length};
    }
    void Normalize() { *this = Normalized(); }

    static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 One() { return {1.0f, 1.0f}; }
    static constexpr Vec2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vec2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vec2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vec2 Right() { return {1.0f, 0.0f}; }

    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vec2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator-(Vec2 v) {
    return {-v.x, -v.y};
}
constexpr Vec2 operator*(Vec2 v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vec2 operator*(float s, Vec2 v) {
    return {v.x * s, v.y * s};
}
constexpr Vec2 operator/(Vec2 v, float s) {
    return {v.x / s, v.y / s};
}

constexpr float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}
constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
// Component-wise product.
constexpr Vec2 Scale(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vec2 Min(Vec2 a, Vec2 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
}
constexpr Vec2 Max(Vec2 a, Vec2 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
}
// v rotated 90 degrees counter-clockwise: Right -> Up.
constexpr Vec2 Perpendicular(Vec2 v) {
    return {-v.y, v.x};
}

// Moves current towards target by at most maxDistance; never overshoots.
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance);
// Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
float Angle(Vec2 from, Vec2 to);
// Angle in degrees, positive when to is counter-clockwise from from.
float SignedAngle(Vec2 from, Vec2 to);
// v shortened to maxLength if it is longer.
Vec2 ClampMagnitude(Vec2 v, float maxLength);
// True when the vectors are within tolerance of each other (Euclidean distance).
bool ApproximatelyEqual(Vec2 a, Vec2 b, float tolerance = 1e-5f);

}  // namespace engine
