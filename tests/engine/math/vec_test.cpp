/*
 * Checks the engine's vector maths by calling each function on small inputs whose results can be
 * worked out by hand. Exact comparisons are used where the arithmetic leaves no rounding or a
 * defined result such as zero is promised, and near comparisons where square roots or trigonometry
 * come in. Many tests run a table of cases through one loop, so a new case is a new row. The Vec3
 * tests also fix the conventions the rest of the engine can lean on: axis directions, the sign of
 * angles, and what happens to zero-length input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/math/vec4.h"

namespace engine {

// Readable failure messages.
[[maybe_unused]] static void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
// Both overloads stay in engine rather than in the unnamed namespace below, because gtest finds
// PrintTo through the namespace of the printed type.
[[maybe_unused]] static void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}

namespace {

// The tolerance applies to each component on its own, not to the distance between the two vectors.
void ExpectVecNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vec3Test, CrossFollowsTheEngineFrame) {
    struct Case {
        Vec3 a, b, expected;
    };
    // The first three rows are the axis cycle, where Right x Up gives Forward. For the fifth,
    // (1,2,3) x (4,5,6) = (2*6-3*5, 3*4-1*6, 1*5-2*4) = (-3, 6, -3). Parallel vectors give zero.
    const Case cases[] = {
        {Vec3::Right(), Vec3::Up(), Vec3::Forward()},
        {Vec3::Up(), Vec3::Forward(), Vec3::Right()},
        {Vec3::Forward(), Vec3::Right(), Vec3::Up()},
        {Vec3::Up(), Vec3::Right(), Vec3::Back()},
        {Vec3{1, 2, 3}, Vec3{4, 5, 6}, Vec3{-3, 6, -3}},
        {Vec3{2, 0, 0}, Vec3{5, 0, 0}, Vec3::Zero()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cross(c.a, c.b), c.expected);
        EXPECT_EQ(Cross(c.b, c.a), -c.expected);  // anti-commutative
        // A cross product is perpendicular to its inputs. The whole numbers make this exact: -3*1
        // + 6*2 - 3*3 = 0.
        EXPECT_EQ(Dot(Cross(c.a, c.b), c.a), 0.0f);
    }
}

TEST(Vec3Test, OperatorsAndBasics) {
    Vec3 v{1, 2, 3};
    EXPECT_EQ(v + Vec3(4, 5, 6), Vec3(5, 7, 9));
    EXPECT_EQ(v - Vec3(4, 5, 6), Vec3(-3, -3, -3));
    EXPECT_EQ(2.0f * v, v * 2.0f);
    EXPECT_EQ(v / 2.0f, Vec3(0.5f, 1, 1.5f));
    // The compound operators act on v in turn: (2,3,4), then (4,6,8), then (4,4,8), and last
    // (1,1,2).
    v += Vec3{1, 1, 1};
    v *= 2.0f;
    v -= Vec3{0, 2, 0};
    v /= 4.0f;
    EXPECT_EQ(v, Vec3(1, 1, 2));
    EXPECT_NE(v, Vec3(1, 1, 2.0001f));
    EXPECT_EQ(Dot(Vec3{1, 2, 3}, Vec3{4, -5, 6}), 12.0f);
    EXPECT_EQ(Scale(Vec3{1, 2, 3}, Vec3{2, 3, 4}), Vec3(2, 6, 12));
    EXPECT_EQ(Min(Vec3{1, 5, 3}, Vec3{2, 4, 3}), Vec3(1, 4, 3));
    EXPECT_EQ(Max(Vec3{1, 5, 3}, Vec3{2, 4, 3}), Vec3(2, 5, 3));
    EXPECT_EQ(Vec3(3, 4, 12).Length(), 13.0f);
    EXPECT_EQ(Vec3(3, 4, 12).SqrLength(), 169.0f);
    EXPECT_EQ(Distance(Vec3{1, 1, 1}, Vec3{4, 5, 1}), 5.0f);
    // Lerp clamps its factor, so 2 acts as 1 and gives the end point, while LerpUnclamped follows
    // -0.5 back past the start.
    EXPECT_EQ(Lerp(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 2.0f), Vec3(2, 4, 6));
    EXPECT_EQ(LerpUnclamped(Vec3{0, 0, 0}, Vec3{2, 4, 6}, -0.5f), Vec3(-1, -2, -3));
    EXPECT_EQ(ToVec3(Vec2{1, 2}), Vec3(1, 2, 0));
    EXPECT_EQ(ToVec3(Vec2{1, 2}, 7), Vec3(1, 2, 7));
    EXPECT_EQ(XY(Vec3{1, 2, 3}), Vec2(1, 2));
}

TEST(Vec3Test, NormalizedIsUnitOrZeroForTinyVectors) {
    const Vec3 cases[] = {{3, 0, 4}, {-1, -1, -1}, {0, 1e-3f, 0}, {1e6f, 2e6f, -3e6f}};
    for (const Vec3& v : cases) {
        EXPECT_NEAR(v.Normalized().Length(), 1.0f, 1e-6f);
        // Unit length alone would let a wrong direction through. The dot product equals the length
        // of v just when both point the same way, and the tolerance grows with v because float
        // error does too.
        EXPECT_NEAR(Dot(v.Normalized(), v), v.Length(), v.Length() * 1e-6f);
    }
    // Lengths here are 0, 1e-6 and about 7.1e-6, which count as zero, while the 1e-3 vector above
    // still normalizes. The cutoff must stay between them.
    const Vec3 tiny[] = {{0, 0, 0}, {1e-6f, 0, 0}, {5e-6f, 5e-6f, 0}};
    for (Vec3 v : tiny) {
        EXPECT_EQ(v.Normalized(), Vec3::Zero());
        v.Normalize();
        EXPECT_EQ(v, Vec3::Zero());
    }
}

TEST(Vec3Test, AngleIsUnsignedAndAccurateAtBothEnds) {
    struct Case {
        Vec3 from, to;
        float degrees;
    };
    // The angle 1e-4 radians is about 0.0057 degrees. Its cosine, 1 - 5e-9, rounds to 1 in a
    // float, so the small and the nearly opposite angle need a method other than acos. A zero
    // vector on either side gives 0.
    const Case cases[] = {
        {Vec3::Right(), Vec3::Up(), 90.0f},
        {Vec3::Forward(), Vec3::Back(), 180.0f},
        {Vec3{2, 0, 0}, Vec3{1, 1, 0}, 45.0f},
        {Vec3{1, 1, 1}, Vec3{1, 1, 1}, 0.0f},
        {Vec3{1, 0, 0}, Vec3{1, 1e-4f, 0}, 1e-4f * kRad2Deg},  // acos would give 0 here
        {Vec3{1, 0, 0}, Vec3{-1, 1e-4f, 0}, 180.0f - 1e-4f * kRad2Deg},
        {Vec3::Zero(), Vec3::Up(), 0.0f},
        {Vec3::Up(), Vec3::Zero(), 0.0f},
    };
    for (const Case& c : cases) {
        // One float ulp at 180 degrees is about 1.5e-5.
        EXPECT_NEAR(Angle(c.from, c.to), c.degrees, 2e-5f) << c.degrees;
        EXPECT_NEAR(Angle(c.to, c.from), c.degrees, 2e-5f);
    }
}

TEST(Vec3Test, SignedAngleFollowsPositiveRotationAboutAxis) {
    struct Case {
        Vec3 from, to, axis;
        float degrees;
    };
    // Swapping the two vectors or flipping the axis flips the sign. In the last row the size is
    // the full angle between the vectors, about 78.9 degrees, not the 45 degrees seen when both
    // are flattened onto the plane of the axis.
    const Case cases[] = {
        {Vec3::Forward(), Vec3::Right(), Vec3::Up(), 90.0f},
        {Vec3::Right(), Vec3::Forward(), Vec3::Up(), -90.0f},
        {Vec3::Forward(), Vec3::Right(), Vec3::Down(), -90.0f},
        {Vec3::Forward(), Vec3::Down(), Vec3::Right(), 90.0f},
        {Vec3::Right(), Vec3::Up(), Vec3::Forward(), 90.0f},
        {Vec3{0, 0, 1}, Vec3{1, 5, 1}, Vec3::Up(), Angle(Vec3{0, 0, 1}, Vec3{1, 5, 1})},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SignedAngle(c.from, c.to, c.axis), c.degrees, 1e-4f);
    }
}

TEST(Vec3Test, ProjectionsAndReflection) {
    struct Case {
        Vec3 v, normal, projected;
    };
    // For (2,2,2) on (1,1,0) the dot product is 4 and the squared length 2, so the result is 4/2 *
    // (1,1,0) = (2,2,0). A zero normal gives a zero projection instead of a division by zero.
    const Case cases[] = {
        {{3, 4, 5}, {0, 1, 0}, {0, 4, 0}},
        {{3, 4, 5}, {0, 10, 0}, {0, 4, 0}},  // normal length does not matter
        {{1, 1, 0}, {1, 0, 0}, {1, 0, 0}},
        {{2, 2, 2}, {1, 1, 0}, {2, 2, 0}},
        {{3, 4, 5}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        ExpectVecNear(Project(c.v, c.normal), c.projected);
        // The two projections split v, so they must add up to it again. With the zero normal,
        // ProjectOnPlane therefore returns v unchanged.
        ExpectVecNear(ProjectOnPlane(c.v, c.normal) + Project(c.v, c.normal), c.v);
        EXPECT_NEAR(Dot(ProjectOnPlane(c.v, c.normal), c.normal), 0.0f, 1e-5f);
    }
    EXPECT_EQ(Reflect(Vec3{1, -1, 0}, Vec3::Up()), Vec3(1, 1, 0));
    EXPECT_EQ(Reflect(Vec3{0, 0, 5}, Vec3::Back()), Vec3(0, 0, -5));
}

TEST(Vec3Test, MoveTowardsAndClampMagnitude) {
    EXPECT_EQ(MoveTowards(Vec3{0, 0, 0}, Vec3{0, 0, 10}, 4.0f), Vec3(0, 0, 4));
    // The distance is exactly 5, so a step of 5 lands on the target, and the larger step below
    // does not go beyond it.
    EXPECT_EQ(MoveTowards(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 5.0f), Vec3(3, 4, 0));
    EXPECT_EQ(MoveTowards(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 50.0f), Vec3(3, 4, 0));
    // The way is (3,4,0), 5 long, so a step of 2.5 covers half of it: (1,1,1) + (1.5,2,0).
    ExpectVecNear(MoveTowards(Vec3{1, 1, 1}, Vec3{4, 5, 1}, 2.5f), Vec3{2.5f, 3, 1});
    EXPECT_EQ(MoveTowards(Vec3{1, 2, 3}, Vec3{1, 2, 3}, 0.0f), Vec3(1, 2, 3));

    EXPECT_EQ(ClampMagnitude(Vec3{3, 4, 0}, 10.0f), Vec3(3, 4, 0));
    ExpectVecNear(ClampMagnitude(Vec3{3, 4, 0}, 2.5f), Vec3{1.5f, 2.0f, 0});
    EXPECT_EQ(ClampMagnitude(Vec3{3, 4, 0}, 0.0f), Vec3::Zero());
}

TEST(Vec3Test, SmoothDampReachesTargetWithoutPassingIt) {
    const Vec3 start{0, 0, 0};
    const Vec3 target{3, -4, 12};
    const Vec3 direction = (target - start).Normalized();
    Vec3 position = start;
    Vec3 velocity;
    // Ten seconds at 60 steps a second. The velocity is passed back in on each call, since
    // SmoothDamp keeps its state there between steps.
    for (int i = 0; i < 600; ++i) {
        position = SmoothDamp(position, target, velocity, 0.25f, 10.0f, 1.0f / 60.0f);
        // The dot product is the distance still to go along the line, and it turns negative once
        // the target is passed.
        ASSERT_GE(Dot(target - position, direction), -1e-5f) << "passed the target at " << i;
        // Motion stays on the straight line from start to target.
        ASSERT_LT(Cross(position - start, direction).Length(), 1e-4f);
    }
    ExpectVecNear(position, target, 1e-3f);

    // A step that would carry the spring past the target stops on it instead.
    Vec3 fast{0, 0, 50};
    EXPECT_EQ(SmoothDamp(Vec3{0, 0, 0.9f}, Vec3{0, 0, 1}, fast, 0.1f, kInfinity, 1.0f),
              Vec3(0, 0, 1));
    // The leftover speed must be cleared as well, or the next call would push away from the
    // target.
    EXPECT_EQ(fast, Vec3::Zero());
}

TEST(Vec3Test, SlerpRotatesDirectionAndLerpsLength) {
    // Length and direction are blended apart: halfway between lengths 1 and 3 is 2, and halfway
    // through the quarter turn is 45 degrees from each end.
    const Vec3 mid = Slerp(Vec3{1, 0, 0}, Vec3{0, 0, 3}, 0.5f);
    EXPECT_NEAR(mid.Length(), 2.0f, 1e-5f);
    EXPECT_NEAR(Angle(mid, Vec3::Right()), 45.0f, 1e-3f);
    EXPECT_NEAR(Angle(mid, Vec3::Forward()), 45.0f, 1e-3f);
    ExpectVecNear(Slerp(Vec3{1, 0, 0}, Vec3{0, 0, 3}, 2.0f), Vec3{0, 0, 3});
    // Opposite directions still turn through 180 degrees.
    const Vec3 half = Slerp(Vec3::Right(), Vec3::Left(), 0.5f);
    // A straight blend of two opposite vectors would pass through zero here, so the length shows
    // that the direction really turns.
    EXPECT_NEAR(half.Length(), 1.0f, 1e-5f);
    EXPECT_NEAR(Angle(half, Vec3::Right()), 90.0f, 1e-3f);
}

TEST(Vec2Test, AnglesAndHelpers) {
    struct Case {
        Vec2 from, to;
        float signedDegrees;
    };
    // Counterclockwise is positive. A half turn is reported as +180, and a zero vector gives 0.
    const Case cases[] = {
        {Vec2::Right(), Vec2::Up(), 90.0f}, {Vec2::Up(), Vec2::Right(), -90.0f},
        {Vec2{1, 0}, Vec2{1, 1}, 45.0f},    {Vec2{1, 0}, Vec2{1, -1}, -45.0f},
        {Vec2{2, 0}, Vec2{-3, 0}, 180.0f},  {Vec2::Zero(), Vec2::Up(), 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SignedAngle(c.from, c.to), c.signedDegrees, 1e-4f);
        EXPECT_NEAR(Angle(c.from, c.to), std::fabs(c.signedDegrees), 1e-4f);
    }
    EXPECT_EQ(Perpendicular(Vec2::Right()), Vec2::Up());
    EXPECT_EQ(Perpendicular(Vec2::Up()), Vec2::Left());
    EXPECT_EQ(Vec2(3, 4).Normalized(), Vec2(0.6f, 0.8f));
    EXPECT_EQ(Vec2(1e-6f, 0).Normalized(), Vec2::Zero());
    EXPECT_EQ(MoveTowards(Vec2{0, 0}, Vec2{0, 10}, 3.0f), Vec2(0, 3));
    EXPECT_EQ(ClampMagnitude(Vec2{6, 8}, 5.0f), Vec2(3, 4));
    EXPECT_EQ(-Vec2(1, -2), Vec2(-1, 2));
    EXPECT_EQ(Scale(Vec2{2, 3}, Vec2{4, 5}), Vec2(8, 15));
    EXPECT_EQ(Lerp(Vec2{0, 0}, Vec2{4, 8}, 0.25f), Vec2(1, 2));
    // The tolerance must lie between these two differences, about 1e-6 and 1e-3.
    EXPECT_TRUE(ApproximatelyEqual(Vec2{1, 1}, Vec2{1, 1.000001f}));
    EXPECT_FALSE(ApproximatelyEqual(Vec2{1, 1}, Vec2{1, 1.001f}));
}

TEST(Vec4Test, DotAndLerp) {
    EXPECT_EQ(Dot(Vec4{1, 2, 3, 4}, Vec4{5, 6, 7, 8}), 70.0f);
    EXPECT_EQ(Lerp(Vec4{0, 0, 0, 0}, Vec4{2, 4, 6, 8}, 0.5f), Vec4(1, 2, 3, 4));
    // Clamped as for Vec3: a factor of 3 acts as 1.
    EXPECT_EQ(Lerp(Vec4{0, 0, 0, 0}, Vec4{2, 4, 6, 8}, 3.0f), Vec4(2, 4, 6, 8));
    EXPECT_EQ(Vec4(1, 2, 3, 4) + Vec4(1, 1, 1, 1), Vec4(2, 3, 4, 5));
    EXPECT_EQ(XYZ(ToVec4(Vec3{1, 2, 3}, 9)), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace engine
