/*
 * Checks Mat4 against independent statements of the same maths: hand-computed cells, quaternion
 * rotation of points, and products of simpler matrices. The layout test fixes storage and
 * indexing; later tests feed a shared table of transforms and a shared set of points through the
 * different ways of applying a matrix. The projection tests compare with normalised device
 * coordinates worked out from the frustum or box, with the camera looking along +z and depth
 * running from -1 to 1. Tests share only constant tables, so they can run in any order.
 */
#include "engine/math/mat4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace engine {
namespace {

void ExpectVecNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectMatNear(const Mat4& actual, const Mat4& expected, float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(actual(r, c), expected(r, c), tolerance) << "row " << r << " col " << c;
        }
    }
}

struct TrsCase {
    Vec3 t;
    Quat r;
    Vec3 s;
};

// Every scale is non-zero because the inverse test builds matrices from this table too, and a zero
// factor would make one singular. The last entry mirrors x and turns about an axis that is not
// unit length.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, Quat::Identity(), {1, 1, 1}},
    {{1, 2, 3}, Quat::Identity(), {1, 1, 1}},
    {{0, 0, 0}, Quat::Euler(0, 90, 0), {1, 1, 1}},
    {{-4, 0.5f, 9}, Quat::Euler(30, -45, 60), {2, 3, 0.5f}},
    {{10, -20, 5}, Quat::AngleAxis(170, Vec3{1, 1, 0}), {-1, 1, 4}},
};

const Vec3 kPoints[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2.5f, -1, 0.75f}};

TEST(Mat4Test, LayoutIsColumnMajor) {
    const Mat4 t = Mat4::Translate(Vec3{7, 8, 9});
    // Cell (row, col) sits at m[col * 4 + row], so the translation in column 3 occupies 12, 13 and
    // 14.
    EXPECT_EQ(t.m[12], 7.0f);
    EXPECT_EQ(t.m[13], 8.0f);
    EXPECT_EQ(t.m[14], 9.0f);
    EXPECT_EQ(t(0, 3), 7.0f);
    EXPECT_EQ(t.GetColumn(3), Vec4(7, 8, 9, 1));
    EXPECT_EQ(t.GetRow(0), Vec4(1, 0, 0, 7));
    EXPECT_EQ(t.Transpose()(3, 0), 7.0f);
    EXPECT_EQ(Mat4{}.Transpose(), Mat4{});
    Mat4 m;
    m.SetColumn(1, Vec4{1, 2, 3, 4});
    EXPECT_EQ(m(2, 1), 3.0f);
    EXPECT_EQ(m.m[6], 3.0f);
}

TEST(Mat4Test, TrsMatchesScaleThenRotateThenTranslate) {
    for (const TrsCase& c : kTrsCases) {
        const Mat4 m = Mat4::TRS(c.t, c.r, c.s);
        ExpectMatNear(m, Mat4::Translate(c.t) * Mat4::Rotate(c.r) * Mat4::Scale(c.s));
        // MultiplyVector must ignore translation, so its expected value lacks c.t. The 3x4 variant
        // agrees with the full one because a TRS matrix has 0, 0, 0, 1 as its bottom row.
        for (const Vec3& p : kPoints) {
            const Vec3 expected = c.t + c.r * Scale(c.s, p);
            ExpectVecNear(m.MultiplyPoint(p), expected);
            ExpectVecNear(m.MultiplyPoint3x4(p), expected);
            ExpectVecNear(m.MultiplyVector(p), c.r * Scale(c.s, p));
        }
    }
}

TEST(Mat4Test, RotateMatchesQuaternionRotation) {
    const Quat rotations[] = {Quat::Euler(90, 0, 0), Quat::Euler(0, 90, 0), Quat::Euler(0, 0, 90),
                              Quat::Euler(12, 34, 56), Quat::AngleAxis(-75, Vec3{0.2f, 1, -3})};
    for (const Quat& q : rotations) {
        const Mat4 m = Mat4::Rotate(q);
        for (const Vec3& p : kPoints) ExpectVecNear(m.MultiplyVector(p), q * p, 1e-5f);
        // A rotation has its transpose as inverse. A mirror would pass that check as well; the
        // determinant of +1 rules it out.
        ExpectMatNear(m * m.Transpose(), Mat4::Identity());
        EXPECT_NEAR(m.Determinant(), 1.0f, 1e-5f);
    }
}

TEST(Mat4Test, ProductComposesTransforms) {
    const Mat4 a = Mat4::TRS(Vec3{1, 2, 3}, Quat::Euler(10, 20, 30), Vec3{1, 2, 1});
    const Mat4 b = Mat4::TRS(Vec3{-5, 0, 2}, Quat::Euler(-40, 5, 90), Vec3{3, 1, 1});
    for (const Vec3& p : kPoints) {
        ExpectVecNear((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)));
    }
    ExpectMatNear(a * Mat4::Identity(), a);
    ExpectMatNear(Mat4::Identity() * a, a);
}

TEST(Mat4Test, InverseUndoesTheMatrix) {
    std::vector<Mat4> matrices;
    for (const TrsCase& c : kTrsCases) matrices.push_back(Mat4::TRS(c.t, c.r, c.s));
    matrices.push_back(Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000.0f));
    matrices.push_back(Mat4::Ortho(-4, 6, -2, 3, 0.1f, 50));
    Mat4 general;  // no structure at all
    const float values[16] = {2, -1, 0, 3, 1, 4, -2, 0.5f, 0, 3, 5, -1, 1, 0, 2, 6};
    // The array fills columns first, so 2, -1, 0, 3 becomes column 0. Reading it as rows would
    // give the transpose, which has the same determinant.
    for (int i = 0; i < 16; ++i) general.m[i] = values[i];
    matrices.push_back(general);

    for (const Mat4& m : matrices) {
        const Mat4 inverse = m.Inverse();
        ExpectMatNear(inverse * m, Mat4::Identity(), 1e-4f);
        ExpectMatNear(m * inverse, Mat4::Identity(), 1e-4f);
    }
    // Exact determinant of the general matrix, by cofactor expansion in rationals.
    EXPECT_NEAR(general.Determinant(), 269.5f, 1e-3f);
    EXPECT_NEAR(general.Transpose().Determinant(), 269.5f, 1e-3f);
    EXPECT_NEAR(Mat4::Scale(Vec3{2, 3, 4}).Determinant(), 24.0f, 1e-5f);
}

TEST(Mat4Test, SingularMatrixInvertsToZero) {
    // A zero y scale flattens space, so no inverse exists. The caller gets a default Mat4 instead
    // of an error, and the exact comparison leaves no room for rounding residue or NaN.
    EXPECT_EQ(Mat4::Scale(Vec3{1, 0, 1}).Inverse(), Mat4{});
    EXPECT_EQ(Mat4{}.Inverse(), Mat4{});
    EXPECT_EQ(Mat4::Scale(Vec3{1, 0, 1}).Determinant(), 0.0f);
}

TEST(Mat4Test, PerspectiveMapsTheFrustumOntoTheNdcCube) {
    const float fov = 60.0f, aspect = 2.0f, near = 0.5f, far = 100.0f;
    const Mat4 projection = Mat4::Perspective(fov, aspect, near, far);
    const float tanHalf = std::tan(fov * 0.5f * kDeg2Rad);
    struct Case {
        Vec3 view, ndc;
    };
    // The field of view is vertical: the half height at distance z is z * tanHalf, and aspect
    // widens only x. Depth is hyperbolic in z. With near 0.5 and far 100, z = 10 gives about
    // 1.01005 - 1.00503 / 10 = 0.91, so most of the depth range is spent close to the camera.
    const Case cases[] = {
        {{0, 0, near}, {0, 0, -1}},
        {{0, 0, far}, {0, 0, 1}},
        {{near * tanHalf * aspect, 0, near}, {1, 0, -1}},
        {{0, -near * tanHalf, near}, {0, -1, -1}},
        {{10 * tanHalf * aspect, 10 * tanHalf, 10},
         {1, 1, (far + near) / (far - near) - 2 * far * near / (far - near) / 10}},
        {{-5 * tanHalf * aspect * 0.5f, 0, 5},
         {-0.5f, 0, (far + near) / (far - near) - 2 * far * near / (far - near) / 5}},
    };
    for (const Case& c : cases) ExpectVecNear(projection.MultiplyPoint(c.view), c.ndc, 1e-4f);
    // Depth grows monotonically with distance in front of the camera.
    float previous = -2.0f;
    // Growing z by half each time gives 14 samples from 0.5 to about 97. Starting previous at -2
    // lets the first sample, near -1, pass the strict comparison.
    for (float z = near; z <= far; z *= 1.5f) {
        const float depth = projection.MultiplyPoint(Vec3{0, 0, z}).z;
        EXPECT_GT(depth, previous);
        EXPECT_GE(depth, -1.0f - 1e-5f);
        EXPECT_LE(depth, 1.0f + 1e-5f);
        previous = depth;
    }
}

TEST(Mat4Test, WorldPointsInFrontOfACameraLandInsideNdc) {
    const Vec3 cameraPosition{3, 2, -5};
    const Quat cameraRotation = Quat::Euler(20, 35, 0);
    // Inverting the camera's placement gives world-to-view. No z flip is needed because the
    // projection also looks along +z.
    const Mat4 view = Mat4::TRS(cameraPosition, cameraRotation, Vec3::One()).Inverse();
    const Mat4 viewProjection = Mat4::Perspective(60, 1.5f, 0.1f, 200) * view;
    const Vec3 forward = cameraRotation * Vec3::Forward();
    const Vec3 right = cameraRotation * Vec3::Right();
    const Vec3 up = cameraRotation * Vec3::Up();

    const Vec3 ahead = viewProjection.MultiplyPoint(cameraPosition + forward * 10.0f);
    ExpectVecNear(Vec3{ahead.x, ahead.y, 0}, Vec3::Zero(), 1e-4f);
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);

    const Vec3 toRight = viewProjection.MultiplyPoint(cameraPosition + forward * 10.0f + right);
    EXPECT_GT(toRight.x, 0.0f);
    EXPECT_NEAR(toRight.y, 0.0f, 1e-4f);
    const Vec3 above = viewProjection.MultiplyPoint(cameraPosition + forward * 10.0f + up);
    EXPECT_GT(above.y, 0.0f);
    EXPECT_NEAR(above.x, 0.0f, 1e-4f);

    // Behind the camera the clip w is negative.
    const Vec3 behind = cameraPosition - forward * 10.0f;
    // The Vec4 product is used because MultiplyPoint returns three components, which would lose w.
    EXPECT_LT((viewProjection * ToVec4(behind, 1.0f)).w, 0.0f);
}

TEST(Mat4Test, OrthoMapsTheBoxOntoTheNdcCube) {
    const Mat4 ortho = Mat4::Ortho(-4, 6, -2, 3, 1, 11);
    struct Case {
        Vec3 view, ndc;
    };
    // Each axis is shifted by the box centre (1, 0.5, 6) and divided by the half size (5, 2.5, 5):
    // x = 3.5 gives 2.5 / 5 = 0.5.
    const Case cases[] = {
        {{-4, -2, 1}, {-1, -1, -1}},
        {{6, 3, 11}, {1, 1, 1}},
        {{1, 0.5f, 6}, {0, 0, 0}},
        {{3.5f, -2, 1}, {0.5f, -1, -1}},
    };
    for (const Case& c : cases) {
        ExpectVecNear(ortho.MultiplyPoint(c.view), c.ndc, 1e-5f);
        ExpectVecNear(ortho.MultiplyPoint3x4(c.view), c.ndc, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
