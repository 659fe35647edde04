#pragma once

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/math/vec4.h"

namespace engine {

// 4x4 matrix acting on column vectors (p' = M * p), stored column-major: the element in row r,
// column c is m[c * 4 + r], so a translation lives in m[12], m[13], m[14]. A default Mat4 is all
// zeros; use Identity() for the identity.
//
// Clip space is OpenGL-style (NDC x, y, z all in [-1, 1]), but the camera looks along its local
// +z: view space is the engine frame seen from the camera (x right, y up, z forward), so
// view = TRS(cameraPosition, cameraRotation, One).Inverse() and a point in front of the camera
// (positive view z between near and far) lands in the NDC cube, near plane at z = -1, far at +1.
struct Mat4 {
    float m[16] = {};

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    constexpr Vec4 GetColumn(int col) const {
        return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
    }
    constexpr Vec4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    constexpr void SetColumn(int col, Vec4 v) {
        m[col * 4] = v.x;
        m[col * 4 + 1] = v.y;
        m[col * 4 + 2] = v.z;
        m[col * 4 + 3] = v.w;
    }

    static constexpr Mat4 Identity() {
        Mat4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    static constexpr Mat4 Translate(Vec3 t) {
        Mat4 r = Identity();
        r.m[12] = t.x;
        r.m[13] = t.y;
        r.m[14] = t.z;
        return r;
    }
    static constexpr Mat4 Scale(Vec3 s) {
        Mat4 r;
        r.m[0] = s.x;
        r.m[5] = s.y;
        r.m[10] = s.z;
        r.m[15] = 1.0f;
        return r;
    }
    // Rotation matrix of q (normalised first).
    static Mat4 Rotate(Quat q);
    // Translate(t) * Rotate(r) * Scale(s): scale first, then rotate, then translate.
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    // Perspective projection for a camera looking along +z; see the type comment.
    static Mat4 Perspective(float fovYDegrees, float aspect, float near, float far);
    // Orthographic projection mapping [left, right] x [bottom, top] x [near, far] (view space, +z
    // forward) onto the NDC cube.
    static Mat4 Ortho(float left, float right, float bottom, float top, float near, float far);

    float Determinant() const;
    // General inverse; a singular matrix (determinant 0) gives the all-zero matrix.
    Mat4 Inverse() const;
    Mat4 Transpose() const;

    // Full transform with the perspective divide (skipped when w is 0).
    Vec3 MultiplyPoint(Vec3 p) const;
    // Affine transform: ignores the bottom row.
    Vec3 MultiplyPoint3x4(Vec3 p) const;
    // Direction transform: upper 3x3 only, no translation.
    Vec3 MultiplyVector(Vec3 v) const;

    constexpr bool operator==(const Mat4&) const = default;
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec4 operator*(const Mat4& a, Vec4 v);

}  // namespace engine
