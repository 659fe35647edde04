/*
 * Four-component float arithmetic in which w is treated exactly like x, y and z, plus conversions
 * to and from Vec3. Nothing here divides by w, so any perspective divide is up to the caller.
 */
#pragma once

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vec3.h"

namespace engine {

// 4D vector, mostly for homogeneous coordinates and matrix columns. == compares exactly.
struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Defaults to 0, so a default Vec4 is the zero vector and not the homogeneous origin, which
    // has w = 1.
    float w = 0.0f;

    float Length() const { return std::sqrt(SqrLength()); }
    // Includes w: (0, 3, 4, 1) gives 26, not 25.
    constexpr float SqrLength() const { return x * x + y * y + z * z + w * w; }

    static constexpr Vec4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vec4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    constexpr Vec4& operator+=(Vec4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vec4& operator-=(Vec4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vec4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vec4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }
    constexpr bool operator==(const Vec4&) const = default;
};

constexpr Vec4 operator+(Vec4 a, Vec4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vec4 operator-(Vec4 a, Vec4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vec4 operator-(Vec4 v) {
    return {-v.x, -v.y, -v.z, -v.w};
}
constexpr Vec4 operator*(Vec4 v, float s) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vec4 operator*(float s, Vec4 v) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vec4 operator/(Vec4 v, float s) {
    return {v.x / s, v.y / s, v.z / s, v.w / s};
}

constexpr float Dot(Vec4 a, Vec4 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// Values of t outside [0, 1] extrapolate. At t = 1 rounding can leave the result slightly off b.
constexpr Vec4 LerpUnclamped(Vec4 a, Vec4 b, float t) {
    return a + (b - a) * t;
}
constexpr Vec4 Lerp(Vec4 a, Vec4 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// In homogeneous coordinates w = 1 makes v a point that translation moves, and w = 0 a direction
// that it leaves alone.
constexpr Vec4 ToVec4(Vec3 v, float w) {
    return {v.x, v.y, v.z, w};
}
// Drops w without dividing by it; (2, 4, 6, 2) gives (2, 4, 6).
constexpr Vec3 XYZ(Vec4 v) {
    return {v.x, v.y, v.z};
}

}  // namespace engine
