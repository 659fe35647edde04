/*
 * Out-of-line Vec3 operations: bounded and spring-like movement, angles, projection and spherical
 * interpolation. They keep no state; SmoothDamp's velocity belongs to the caller and must be
 * passed back on each step.
 */
#include "engine/math/vec3.h"

#include <algorithm>

namespace engine {

namespace {

// Some unit vector perpendicular to the unit vector v.
Vec3 AnyPerpendicular(Vec3 v) {
    // The chosen axis is never close to parallel with v: when |v.x| is at least 0.9, |v.y| is at
    // most about 0.44. The cross product therefore has a usable length.
    const Vec3 candidate = std::fabs(v.x) < 0.9f ? Vec3::Right() : Vec3::Up();
    return Cross(v, candidate).Normalized();
}

}  // namespace

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 delta = target - current;
    const float distance = delta.Length();
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta * (maxDistance / distance);
}

float Angle(Vec3 from, Vec3 to) {
    if (from.SqrLength() < 1e-15f || to.SqrLength() < 1e-15f) return 0.0f;
    // atan2 of (|cross|, dot) stays accurate for tiny and near-180 angles, unlike acos.
    return std::atan2(Cross(from, to).Length(), Dot(from, to)) * kRad2Deg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vec3 Project(Vec3 v, Vec3 onNormal) {
    const float sqrLength = onNormal.SqrLength();
    if (sqrLength < 1e-15f) return {};
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) {
    // With a (nearly) zero normal Project gives zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vec3 ClampMagnitude(Vec3 v, float maxLength) {
    const float sqrLength = v.SqrLength();
    if (sqrLength <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqrLength));
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of exp(-x): x = 1 gives 1 / 2.715 = 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vec3 originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const Vec3 change = ClampMagnitude(current - target, maxChange);
    target = current - change;

    const Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    // From rest at distance 10 with smoothTime 1 and deltaTime 0.5, decay is 0.368, the step
    // covers about 2.63 and velocity becomes about 7.37.
    Vec3 output = target + (change + temp) * decay;

    // Never pass the real target: stop on it when the step crossed it.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = {};
    }
    return output;
}

Vec3 SlerpUnclamped(Vec3 a, Vec3 b, float t) {
    const float lengthA = a.Length();
    const float lengthB = b.Length();
    if (lengthA < kNormalizeThreshold || lengthB < kNormalizeThreshold) {
        // A zero vector has no direction to rotate, so the components are blended instead.
        return LerpUnclamped(a, b, t);
    }
    const Vec3 dirA = a / lengthA;
    const Vec3 dirB = b / lengthB;
    const float angle = Angle(dirA, dirB) * kDeg2Rad;
    Vec3 axis = Cross(dirA, dirB);
    // Parallel directions define no rotation axis. Equal ones need no rotation, while opposite
    // ones need a half turn about an arbitrary perpendicular.
    if (axis.Length() < 1e-6f) {
        if (Dot(dirA, dirB) > 0.0f) return LerpUnclamped(a, b, t);
        axis = AnyPerpendicular(dirA);
    } else {
        axis.Normalize();
    }
    // Rodrigues' rotation of dirA about an axis perpendicular to it.
    const float theta = angle * t;
    const Vec3 dir = dirA * std::cos(theta) + Cross(axis, dirA) * std::sin(theta);
    // Right to Up * 3 at t = 0.5 turns 45 degrees and has length 2, giving about (1.41, 1.41, 0).
    return dir * LerpUnclamped(lengthA, lengthB, t);
}

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

bool ApproximatelyEqual(Vec3 a, Vec3 b, float tolerance) {
    return (a - b).SqrLength() <= tolerance * tolerance;
}

}  // namespace engine
