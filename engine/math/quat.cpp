#include "engine/math/quat.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Pitch cosines below this count as gimbal lock. Float quaternions carry about 1e-7 of noise in
// this quantity, so the margin is comfortable; forcing z = 0 this close to the pole changes the
// rotation by at most about 2e-4 degrees.
constexpr double kGimbalLockCos = 1e-6;

// Wraps degrees into [0, 360) as a float, with no -0 and no 360 produced by rounding.
float Wrap360(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    auto result = static_cast<float>(wrapped);
    if (result >= 360.0f) result = 0.0f;
    return result + 0.0f;  // turns -0 into +0
}

// Quaternion of the rotation matrix with the given orthonormal columns (a proper rotation).
Quat FromBasis(Vec3 right, Vec3 up, Vec3 forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Divide by the largest of the four candidates to stay well conditioned.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// Some unit vector perpendicular to the unit vector v.
Vec3 AnyPerpendicular(Vec3 v) {
    const Vec3 candidate = std::fabs(v.x) < 0.9f ? Vec3::Right() : Vec3::Up();
    return Cross(v, candidate).Normalized();
}

}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.Normalized();
    if (n == Vec3::Zero()) return Identity();
    const float half = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float x, float y, float z) {
    const Quat qx = AngleAxis(x, Vec3::Right());
    const Quat qy = AngleAxis(y, Vec3::Up());
    const Quat qz = AngleAxis(z, Vec3::Forward());
    return qy * qx * qz;
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.Normalized();
    if (f == Vec3::Zero()) return Identity();
    Vec3 right = Cross(up.Normalized(), f);
    if (right.Length() < 1e-6f) return FromToRotation(Vec3::Forward(), f);
    right.Normalize();
    return FromBasis(right, Cross(f, right), f);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    // All in double: 1 + cos and the cross product then stay accurate until the directions are
    // opposite to within float resolution, and only then is the axis arbitrary.
    const double fromLength =
        std::sqrt(double(from.x) * from.x + double(from.y) * from.y + double(from.z) * from.z);
    const double toLength =
        std::sqrt(double(to.x) * to.x + double(to.y) * to.y + double(to.z) * to.z);
    if (fromLength < kNormalizeThreshold || toLength < kNormalizeThreshold) return Identity();
    const double ax = from.x / fromLength, ay = from.y / fromLength, az = from.z / fromLength;
    const double bx = to.x / toLength, by = to.y / toLength, bz = to.z / toLength;
    const double w = 1.0 + (ax * bx + ay * by + az * bz);
    if (w < 1e-12) {
        const Vec3 axis = AnyPerpendicular(from.Normalized());
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const double cx = ay * bz - az * by;
    const double cy = az * bx - ax * bz;
    const double cz = ax * by - ay * bx;
    const double norm = std::sqrt(cx * cx + cy * cy + cz * cz + w * w);
    return {float(cx / norm), float(cy / norm), float(cz / norm), float(w / norm)};
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
    a = a.Normalized();
    b = b.Normalized();
    float dot = Dot(a, b);
    if (dot < 0.0f) {
        b = -b;
        dot = -dot;
    }
    if (dot > 0.9995f) {
        // Nearly parallel: sin(theta) is too small to divide by; the chord is the arc.
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float theta = std::acos(dot);
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quat Quat::LerpUnclamped(Quat a, Quat b, float t) {
    if (Dot(a, b) < 0.0f) b = -b;
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .Normalized();
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegrees >= angle) return to;
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

float Quat::Angle(Quat a, Quat b) {
    // Relative rotation conj(a) * b, in double; atan2 is accurate at both ends of the range and
    // does not care about the overall scale of the inputs.
    const double aw = a.w, ax = a.x, ay = a.y, az = a.z;
    const double bw = b.w, bx = b.x, by = b.y, bz = b.z;
    const double w = aw * bw + ax * bx + ay * by + az * bz;
    const double vx = aw * bx - bw * ax - (ay * bz - az * by);
    const double vy = aw * by - bw * ay - (az * bx - ax * bz);
    const double vz = aw * bz - bw * az - (ax * by - ay * bx);
    const double v = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (v == 0.0 && w == 0.0) return 0.0f;
    return static_cast<float>(2.0 * std::atan2(v, std::fabs(w)) * (180.0 / 3.14159265358979323846));
}

Quat Quat::Inverse(Quat q) {
    const float norm = Dot(q, q);
    if (norm < 1e-20f) return Identity();
    return {-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm};
}

Quat Quat::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < 1e-6f) return Identity();
    return {x / length, y / length, z / length, w / length};
}

Vec3 Quat::EulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (norm < 1e-12) return {};
    qx /= norm;
    qy /= norm;
    qz /= norm;
    qw /= norm;

    // Rotation matrix entries m<row><col>. With R = Ry * Rx * Rz:
    //   m12 = -sin x, (m10, m11) = cos x * (sin z, cos z), column 0 of R * Rz^-1 = (cos y, 0, -sin
    //   y)
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qw * qz);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m21 = 2.0 * (qy * qz + qw * qx);

    const double cosX = std::hypot(m10, m11);
    const double angleX = std::atan2(-m12, cosX);
    const double angleZ = cosX > kGimbalLockCos ? std::atan2(m10, m11) : 0.0;
    // y is solved given z rather than from the (small, noisy) m02/m22 near the poles, so the
    // three angles always reproduce the rotation.
    const double sinZ = std::sin(angleZ);
    const double cosZ = std::cos(angleZ);
    const double angleY = std::atan2(sinZ * m21 - cosZ * m20, cosZ * m00 - sinZ * m01);

    constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
    return {Wrap360(angleX * kToDegrees), Wrap360(angleY * kToDegrees),
            Wrap360(angleZ * kToDegrees)};
}

void Quat::ToAngleAxis(float& degrees, Vec3& axis) const {
    const Quat q = Normalized();
    const Vec3 v{q.x, q.y, q.z};
    const float length = v.Length();
    if (length < 1e-7f) {
        degrees = 0.0f;
        axis = Vec3::Right();
        return;
    }
    degrees = 2.0f * std::atan2(length, q.w) * kRad2Deg;
    axis = v / length;
}

}  // namespace engine
