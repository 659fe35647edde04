/*
 * Out-of-line Vec2 helpers for bounded movement, angles, length limits and comparison by distance,
 * each computed from its arguments alone.
 */
#include "engine/math/vec2.h"

namespace engine {

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance) {
    const Vec2 delta = target - current;
    const float distance = delta.Length();
    // A negative maxDistance fails the first test and moves away from target; the zero test then
    // prevents a division by zero.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta * (maxDistance / distance);
}

float Angle(Vec2 from, Vec2 to) {
    // atan2 of (|cross|, dot) stays accurate for tiny and near-180 angles, unlike acos.
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = Dot(from, to);
    if (from.SqrLength() < 1e-15f || to.SqrLength() < 1e-15f) return 0.0f;
    return std::atan2(std::fabs(cross), dot) * kRad2Deg;
}

float SignedAngle(Vec2 from, Vec2 to) {
    return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}

Vec2 ClampMagnitude(Vec2 v, float maxLength) {
    const float sqrLength = v.SqrLength();
    if (sqrLength <= maxLength * maxLength) return v;
    // For (3, 4) and maxLength 2 the factor is 2 / 5, giving (1.2, 1.6).
    return v * (maxLength / std::sqrt(sqrLength));
}

bool ApproximatelyEqual(Vec2 a, Vec2 b, float tolerance) {
    return (a - b).SqrLength() <= tolerance * tolerance;
}

}  // namespace engine
