/*
 * Builds transform and projection matrices, and multiplies, inverts and applies them. Elements are
 * reached through (row, column) access, so the column-major storage stays hidden here. TRS extends
 * the result of Rotate, while Determinant and Inverse share one set of minors computed in double
 * and narrowed to float at the end.
 */
#include "engine/math/mat4.h"

#include <cmath>

namespace engine {

Mat4 Mat4::Rotate(Quat q) {
    // The formulas below hold only for a unit quaternion; other lengths would distort the matrix.
    // A near-zero quaternion normalises to identity, so it yields no rotation.
    q = q.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r = Identity();
    // For 90 degrees about y, yy and wy are both about 0.5, so r(0, 0) is about 0, r(0, 2) about 1
    // and r(2, 0) about -1: +z turns to +x.
    r(0, 0) = 1.0f - 2.0f * (yy + zz);
    r(0, 1) = 2.0f * (xy - wz);
    r(0, 2) = 2.0f * (xz + wy);
    r(1, 0) = 2.0f * (xy + wz);
    r(1, 1) = 1.0f - 2.0f * (xx + zz);
    r(1, 2) = 2.0f * (yz - wx);
    r(2, 0) = 2.0f * (xz - wy);
    r(2, 1) = 2.0f * (yz + wx);
    r(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    Mat4 result = Rotate(r);
    // Scaling columns equals multiplying by Scale(s) on the right, so scale acts before rotation.
    // Scaling rows instead would stretch along the parent axes after rotating.
    for (int row = 0; row < 3; ++row) {
        result(row, 0) *= s.x;
        result(row, 1) *= s.y;
        result(row, 2) *= s.z;
    }
    result(0, 3) = t.x;
    result(1, 3) = t.y;
    result(2, 3) = t.z;
    return result;
}

// Needs a non-zero aspect and far different from near, since both are divided by. With near 1 and
// far 3 the z row is 2z - 3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float near, float far) {
    const float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    // Starts from zeros, not Identity(), so r(3, 3) stays 0 and w is view z alone.
    Mat4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // clip.w = view z, so points with positive z (in front) keep a positive w.
    r(2, 2) = (far + near) / (far - near);
    r(2, 3) = -2.0f * far * near / (far - near);
    r(3, 2) = 1.0f;
    return r;
}

// Each axis is scaled to a span of 2 and shifted so its midpoint lands on 0. Left 0 and right 10
// give 0.2x - 1, taking 0 to -1 and 10 to 1. Opposite planes must differ, or the divisions are by
// zero.
Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float near, float far) {
    Mat4 r = Identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (far - near);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(far + near) / (far - near);
    return r;
}

namespace {

// 2x2 minors of the top two rows (s*) and bottom two rows (c*), shared by the determinant and
// the inverse (Laplace expansion by complementary minors). Computed in double.
struct Minors {
    double a[4][4];
    double s0, s1, s2, s3, s4, s5;
    double c0, c1, c2, c3, c4, c5;
    double det;
};

// Indices 0 to 5 stand for the column pairs 01, 02, 03, 12, 13, 23, in both the s and the c set.
Minors ComputeMinors(const Mat4& mat) {
    Minors n{};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) n.a[r][c] = mat(r, c);
    }
    const auto& a = n.a;
    n.s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    n.s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    n.s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    n.s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    n.s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    n.s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    n.c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    n.c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    n.c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    n.c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    n.c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    n.c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    // Each term joins a top minor with the bottom minor of the two remaining columns, such as s0
    // (01) with c5 (23). Scale(2, 3, 4) has s0 = 6 and c5 = 4, so det is 24.
    n.det = n.s0 * n.c5 - n.s1 * n.c4 + n.s2 * n.c3 + n.s3 * n.c2 - n.s4 * n.c1 + n.s5 * n.c0;
    return n;
}

}  // namespace

float Mat4::Determinant() const {
    return static_cast<float>(ComputeMinors(*this).det);
}

Mat4 Mat4::Inverse() const {
    const Minors n = ComputeMinors(*this);
    // The test is exact: a nearly singular matrix still gets inverted and can produce very large
    // elements.
    if (n.det == 0.0) return Mat4{};
    const auto& a = n.a;
    const double d = 1.0 / n.det;
    double b[4][4];
    // Entries are the transposed cofactors over the determinant. The first two columns of b draw
    // on the bottom minors c, the last two on the top minors s; the alternating signs are part of
    // the cofactors.
    b[0][0] = (a[1][1] * n.c5 - a[1][2] * n.c4 + a[1][3] * n.c3) * d;
    b[0][1] = (-a[0][1] * n.c5 + a[0][2] * n.c4 - a[0][3] * n.c3) * d;
    b[0][2] = (a[3][1] * n.s5 - a[3][2] * n.s4 + a[3][3] * n.s3) * d;
    b[0][3] = (-a[2][1] * n.s5 + a[2][2] * n.s4 - a[2][3] * n.s3) * d;
    b[1][0] = (-a[1][0] * n.c5 + a[1][2] * n.c2 - a[1][3] * n.c1) * d;
    b[1][1] = (a[0][0] * n.c5 - a[0][2] * n.c2 + a[0][3] * n.c1) * d;
    b[1][2] = (-a[3][0] * n.s5 + a[3][2] * n.s2 - a[3][3] * n.s1) * d;
    b[1][3] = (a[2][0] * n.s5 - a[2][2] * n.s2 + a[2][3] * n.s1) * d;
    b[2][0] = (a[1][0] * n.c4 - a[1][1] * n.c2 + a[1][3] * n.c0) * d;
    b[2][1] = (-a[0][0] * n.c4 + a[0][1] * n.c2 - a[0][3] * n.c0) * d;
    b[2][2] = (a[3][0] * n.s4 - a[3][1] * n.s2 + a[3][3] * n.s0) * d;
    b[2][3] = (-a[2][0] * n.s4 + a[2][1] * n.s2 - a[2][3] * n.s0) * d;
    b[3][0] = (-a[1][0] * n.c3 + a[1][1] * n.c1 - a[1][2] * n.c0) * d;
    b[3][1] = (a[0][0] * n.c3 - a[0][1] * n.c1 + a[0][2] * n.c0) * d;
    b[3][2] = (-a[3][0] * n.s3 + a[3][1] * n.s1 - a[3][2] * n.s0) * d;
    b[3][3] = (a[2][0] * n.s3 - a[2][1] * n.s1 + a[2][2] * n.s0) * d;
    Mat4 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) result(r, c) = static_cast<float>(b[r][c]);
    }
    return result;
}

Mat4 Mat4::Transpose() const {
    Mat4 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) result(r, c) = (*this)(c, r);
    }
    return result;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    const Vec4 h = *this * Vec4{p.x, p.y, p.z, 1.0f};
    // A perspective matrix gives w = 0 for points in the camera plane, where dividing would
    // produce infinities or NaN.
    if (h.w == 0.0f) return {h.x, h.y, h.z};
    return {h.x / h.w, h.y / h.w, h.z / h.w};
}

// Matches MultiplyPoint when the bottom row is 0, 0, 0, 1, as TRS builds it; a perspective matrix
// needs MultiplyPoint for its divide.
Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
    const Mat4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Scale still applies, so a unit vector may come out with another length.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    const Mat4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// The product applies b first, then a. Writing to a local result keeps both operands intact while
// they are being read.
Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a(r, k) * b(k, c);
            result(r, c) = sum;
        }
    }
    return result;
}

Vec4 operator*(const Mat4& a, Vec4 v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

}  // namespace engine
