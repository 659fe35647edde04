#pragma once

#include "engine/math/vec3.h"

// Rotations as unit quaternions.
//
// Frame: x right, y up, z forward (left-handed, y-up); angles are degrees. A positive rotation
// about an axis follows the usual quaternion algebra with these axis names:
//   about X (pitch): Forward (0,0,1) tilts down to (0, -sin a, cos a)
//   about Y (yaw):   Forward turns right to (sin a, 0, cos a)
//   about Z (roll):  Right (1,0,0) turns up to (cos a, sin a, 0)
//
// Euler angles (x, y, z) are applied about the fixed world axes in the order Z, then X, then Y:
// Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).

namespace engine {

struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Rotation by degrees about axis (any length). A zero axis gives Identity.
    static Quat AngleAxis(float degrees, Vec3 axis);
    // See the file comment for the axis order.
    static Quat Euler(float x, float y, float z);
    static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Rotation that maps local +z to forward and local +y as close to up as possible.
    // A (nearly) zero forward gives Identity. When up is zero or parallel to forward the result
    // is FromToRotation(Forward, forward).
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // Shortest rotation turning the direction of from into the direction of to. Opposite vectors
    // give a half turn about some axis perpendicular to from; zero vectors give Identity.
    static Quat FromToRotation(Vec3 from, Vec3 to);
    // Spherical interpolation along the shorter arc. Slerp clamps t to [0, 1].
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat SlerpUnclamped(Quat a, Quat b, float t);
    // Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
    static Quat Lerp(Quat a, Quat b, float t);
    static Quat LerpUnclamped(Quat a, Quat b, float t);
    // Rotates from towards to by at most maxDegrees, landing exactly on to.
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
    // Unsigned angle in degrees, [0, 180], of the rotation taking a to b. q and -q are the same.
    static float Angle(Quat a, Quat b);
    static constexpr float Dot(Quat a, Quat b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // True inverse (conjugate divided by the squared norm); a zero quaternion gives Identity.
    static Quat Inverse(Quat q);

    // Unit quaternion in the same direction; a (nearly) zero quaternion gives Identity.
    Quat Normalized() const;
    // Euler angles (degrees, each in [0, 360)) with Euler(EulerAngles()) equal to this rotation.
    // For pitch in (-90, 90) the angles passed to Euler() come back (modulo 360). At pitch +-90
    // (gimbal lock) z is reported as 0 and the whole turn about the vertical goes into y.
    Vec3 EulerAngles() const;
    // Angle in degrees within [0, 360] and unit axis, such that AngleAxis(degrees, axis) is this
    // rotation. Identity gives 0 degrees about Right.
    void ToAngleAxis(float& degrees, Vec3& axis) const;

    constexpr bool operator==(const Quat&) const = default;
};

// Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
constexpr Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by the unit quaternion q.
constexpr Vec3 operator*(Quat q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}

constexpr Quat operator-(Quat q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// True when a and b are the same rotation within degTolerance; q and -q count as equal.
inline bool ApproximatelyEqual(Quat a, Quat b, float degTolerance = 1e-3f) {
    return Quat::Angle(a, b) <= degTolerance;
}

// Free-function spellings of the Quat statics.
inline Quat Slerp(Quat a, Quat b, float t) {
    return Quat::Slerp(a, b, t);
}
inline Quat SlerpUnclamped(Quat a, Quat b, float t) {
    return Quat::SlerpUnclamped(a, b, t);
}
inline Quat Lerp(Quat a, Quat b, float t) {
    return Quat::Lerp(a, b, t);
}
inline Quat LerpUnclamped(Quat a, Quat b, float t) {
    return Quat::LerpUnclamped(a, b, t);
}
inline Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    return Quat::RotateTowards(from, to, maxDegrees);
}
inline float Angle(Quat a, Quat b) {
    return Quat::Angle(a, b);
}
constexpr float Dot(Quat a, Quat b) {
    return Quat::Dot(a, b);
}
inline Quat Inverse(Quat q) {
    return Quat::Inverse(q);
}

}  // namespace engine
