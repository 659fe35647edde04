#pragma once

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vec2.h"

namespace engine {

// 3D vector in the engine frame: x right, y up, z forward (left-handed, y-up).
// == compares components exactly.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    float Length() const { return std::sqrt(SqrLength()); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction; zero when Length() < kNormalizeThreshold.
    Vec3 Normalized() const {
        const float length = Length();
        if (length < kNormalizeThreshold) return {};
        return {x / length, y / length, z / length};
    }
    void Normalize() { *this = Normalized(); }

    static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vec3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vec3 operator-(Vec3 v) {
    return {-v.x, -v.y, -v.z};
}
constexpr Vec3 operator*(Vec3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vec3 operator*(float s, Vec3 v) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vec3 operator/(Vec3 v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}

constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Standard cross product. In this frame Cross(Right, Up) == Forward.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
// Component-wise product.
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr Vec3 Min(Vec3 a, Vec3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
constexpr Vec3 Max(Vec3 a, Vec3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}
// Reflects direction off a plane with the given unit normal.
constexpr Vec3 Reflect(Vec3 direction, Vec3 normal) {
    return direction - normal * (2.0f * Dot(normal, direction));
}

constexpr Vec3 ToVec3(Vec2 v, float z = 0.0f) {
    return {v.x, v.y, z};
}
constexpr Vec2 XY(Vec3 v) {
    return {v.x, v.y};
}

// Moves current towards target by at most maxDistance; never overshoots.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
// Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
float Angle(Vec3 from, Vec3 to);
// Angle in degrees, signed by the rotation sense about axis: positive when rotating from towards
// to is a positive rotation about axis (e.g. SignedAngle(Forward, Right, Up) == 90).
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
// Component of v along onNormal (any length); zero when onNormal is (nearly) zero.
Vec3 Project(Vec3 v, Vec3 onNormal);
// v minus its component along planeNormal.
Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
// v shortened to maxLength if it is longer.
Vec3 ClampMagnitude(Vec3 v, float maxLength);
// SmoothDamp(float) applied to a vector: same spring, maxSpeed clamps the length of the change,
// never overshoots target.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime);
// Rotates the direction of a towards b by the fraction t of the angle between them and
// interpolates the length linearly. Slerp clamps t to [0, 1].
Vec3 SlerpUnclamped(Vec3 a, Vec3 b, float t);
Vec3 Slerp(Vec3 a, Vec3 b, float t);
// True when the vectors are within tolerance of each other (Euclidean distance).
bool ApproximatelyEqual(Vec3 a, Vec3 b, float tolerance = 1e-5f);

}  // namespace engine
