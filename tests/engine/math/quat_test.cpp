/*
 * Tests quaternion rotation against plain trigonometric rotations that do not use Quat, then uses
 * those settled conventions to check the rest. Positive pitch tips forward down, positive yaw
 * turns forward to the right, and Euler angles apply z, then x, then y. Later tests build
 * rotations with Euler and AngleAxis and check extraction, look and from-to construction,
 * interpolation and stepping. Since q and -q are the same rotation, results are mostly compared
 * with ApproximatelyEqual, and exact equality is kept for results that must be returned unchanged.
 */
#include "engine/math/quat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <vector>

namespace engine {

// GoogleTest finds PrintTo by argument-dependent lookup, so these two must sit directly in engine,
// beside the types, and not in the unnamed namespace below. Being static keeps them private to
// this translation unit.
[[maybe_unused]] static void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
[[maybe_unused]] static void PrintTo(const Quat& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

namespace {

void ExpectVecNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Reference rotations written directly from the axis conventions, independent of Quat.
Vec3 RotateAboutX(Vec3 v, float degrees) {
    // Working in double keeps the reference error far below the 1e-5 tolerance used for the
    // results. A positive quarter turn about x carries y to z.
    const double a = degrees * 3.14159265358979323846 / 180.0, c = std::cos(a), s = std::sin(a);
    return {v.x, float(v.y * c - v.z * s), float(v.y * s + v.z * c)};
}
// Here a positive quarter turn carries z to x. That is why the minus sign sits on the x term of z,
// unlike in the other two functions.
Vec3 RotateAboutY(Vec3 v, float degrees) {
    const double a = degrees * 3.14159265358979323846 / 180.0, c = std::cos(a), s = std::sin(a);
    return {float(v.x * c + v.z * s), v.y, float(-v.x * s + v.z * c)};
}
Vec3 RotateAboutZ(Vec3 v, float degrees) {
    const double a = degrees * 3.14159265358979323846 / 180.0, c = std::cos(a), s = std::sin(a);
    return {float(v.x * c - v.y * s), float(v.x * s + v.y * c), v.z};
}

// The three axes are enough to determine a rotation; the fourth probe mixes components and is not
// unit length.
const Vec3 kProbes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3f, -0.7f, 2.0f}};

TEST(QuatTest, SingleAxisRotationsFollowTheFrame) {
    struct Case {
        Quat rotation;
        Vec3 input, expected;
    };
    // The AngleAxis rows also fix how the axis is treated: one of length 5 acts like a unit axis,
    // and a zero axis yields no rotation at all.
    const Case cases[] = {
        {Quat::Euler(90, 0, 0), Vec3::Forward(), Vec3::Down()},
        {Quat::Euler(-90, 0, 0), Vec3::Forward(), Vec3::Up()},
        {Quat::Euler(90, 0, 0), Vec3::Up(), Vec3::Forward()},
        {Quat::Euler(0, 90, 0), Vec3::Forward(), Vec3::Right()},
        {Quat::Euler(0, 90, 0), Vec3::Right(), Vec3::Back()},
        {Quat::Euler(0, 0, 90), Vec3::Right(), Vec3::Up()},
        {Quat::Euler(0, 0, 90), Vec3::Up(), Vec3::Left()},
        {Quat::Euler(30, 0, 0), Vec3::Forward(), Vec3{0, -0.5f, std::sqrt(3.0f) / 2}},
        {Quat::Euler(0, 30, 0), Vec3::Forward(), Vec3{0.5f, 0, std::sqrt(3.0f) / 2}},
        {Quat::AngleAxis(90, Vec3{0, 5, 0}), Vec3::Forward(), Vec3::Right()},
        {Quat::AngleAxis(180, Vec3::Up()), Vec3::Forward(), Vec3::Back()},
        {Quat::AngleAxis(90, Vec3::Zero()), Vec3{1, 2, 3}, Vec3{1, 2, 3}},
    };
    for (const Case& c : cases) ExpectVecNear(c.rotation * c.input, c.expected);
}

struct EulerCase {
    float x, y, z;
};

// Pitches stay within 89 degrees of level because the round-trip test expects to get the same
// three angles back. At 90 and beyond, a different triple can describe the same rotation.
const EulerCase kEulerCases[] = {
    {0, 0, 0},      {30, 0, 0},     {0, 45, 0},         {0, 0, 60},     {30, 45, 60},
    {-20, 170, 5},  {89, 10, 20},   {-89, 300, 200},    {45, -135, 90}, {10, 359, 1},
    {60, 200, 330}, {-45, 90, -90}, {5.5f, 0.25f, 120},
};

TEST(QuatTest, EulerAppliesZThenXThenY) {
    for (const EulerCase& e : kEulerCases) {
        const Quat q = Quat::Euler(e.x, e.y, e.z);
        // The rightmost factor acts first, so this product turns about z, then x, then y, matching
        // the nested reference calls below.
        const Quat composed = Quat::AngleAxis(e.y, Vec3::Up()) *
                              Quat::AngleAxis(e.x, Vec3::Right()) *
                              Quat::AngleAxis(e.z, Vec3::Forward());
        EXPECT_TRUE(ApproximatelyEqual(q, composed)) << e.x << "," << e.y << "," << e.z;
        EXPECT_EQ(q, Quat::Euler(Vec3{e.x, e.y, e.z}));
        for (const Vec3& v : kProbes) {
            const Vec3 expected = RotateAboutY(RotateAboutX(RotateAboutZ(v, e.z), e.x), e.y);
            ExpectVecNear(q * v, expected, 1e-5f);
        }
    }
}

float AngleDifference(float a, float b) {
    // std::remainder maps the difference into [-180, 180], so angles that differ by whole turns
    // compare equal: 340 against -20 leaves 360, which becomes 0.
    return std::fabs(std::remainder(a - b, 360.0f));
}

TEST(QuatTest, EulerAnglesRoundTripsForPitchInsideThePoles) {
    for (const EulerCase& e : kEulerCases) {
        // Extracted angles lie in [0, 360), so an input of -20 comes back as 340. That is why the
        // comparisons below go through AngleDifference.
        const Vec3 angles = Quat::Euler(e.x, e.y, e.z).EulerAngles();
        for (float component : {angles.x, angles.y, angles.z}) {
            EXPECT_GE(component, 0.0f);
            EXPECT_LT(component, 360.0f);
        }
        EXPECT_LT(AngleDifference(angles.x, e.x), 1e-3f) << e.x << "," << e.y << "," << e.z;
        EXPECT_LT(AngleDifference(angles.y, e.y), 1e-3f) << e.x << "," << e.y << "," << e.z;
        EXPECT_LT(AngleDifference(angles.z, e.z), 1e-3f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(QuatTest, EulerAnglesReproducesAnyRotation) {
    // Pitches beyond +-90 (which come back as an equivalent triple), the poles, and pitches just
    // off the poles where y and z are individually ill-conditioned.
    std::vector<float> pitches;
    // The step lands exactly on the poles at -270, -90, 90 and 270. With the eight extra pitches
    // there are 33, and combined with 14 yaws and 10 rolls that makes 4620 rotations.
    for (float x = -270.0f; x <= 270.0f; x += 22.5f) pitches.push_back(x);
    for (float x :
         {89.9f, 89.999f, 89.9999f, 89.99999f, 90.00001f, 90.001f, -89.9999f, 270.0001f}) {
        pitches.push_back(x);
    }
    for (float x : pitches) {
        for (float y = -180.0f; y <= 360.0f; y += 40.0f) {
            for (float z = -90.0f; z <= 360.0f; z += 50.0f) {
                const Quat q = Quat::Euler(x, y, z);
                const Vec3 angles = q.EulerAngles();
                // The rebuilt rotation is compared, not the angles. A pitch of 112.5, for example,
                // can equally be written as 67.5 with 180 added to both y and z. ASSERT ends the
                // test at the first mismatch instead of reporting thousands.
                ASSERT_TRUE(ApproximatelyEqual(Quat::Euler(angles), q, 2e-3f))
                    << x << "," << y << "," << z;
            }
        }
    }
}

TEST(QuatTest, EulerAnglesAtGimbalLockPutsTheTurnIntoY) {
    struct Case {
        EulerCase input;
        float expectedX, expectedY;
    };
    // At a pitch of 90 only y - z affects the rotation, so (90, 30, 20) comes back as y = 10. At
    // -90 it is y + z, so (-90, 30, 20) gives y = 50. In both cases z is returned as exactly 0.
    const Case cases[] = {
        {{90, 0, 0}, 90, 0},   {{90, 30, 0}, 90, 30},    {{90, 30, 20}, 90, 10},
        {{-90, 0, 0}, 270, 0}, {{-90, 30, 20}, 270, 50}, {{270, 10, 0}, 270, 10},
    };
    for (const Case& c : cases) {
        const Quat q = Quat::Euler(c.input.x, c.input.y, c.input.z);
        const Vec3 angles = q.EulerAngles();
        EXPECT_LT(AngleDifference(angles.x, c.expectedX), 1e-3f) << c.input.x << "," << c.input.y;
        EXPECT_LT(AngleDifference(angles.y, c.expectedY), 1e-3f) << c.input.x << "," << c.input.y;
        EXPECT_EQ(angles.z, 0.0f);
        EXPECT_TRUE(ApproximatelyEqual(Quat::Euler(angles), q));
    }
}

TEST(QuatTest, LookRotationPointsForwardAndKeepsUpUpright) {
    struct Case {
        Vec3 forward, up;
    };
    // No up hint here is parallel to its forward, because the cross product used below would then
    // have no direction; {0, 1, 0.01f} comes close. Several vectors are not unit length, so the
    // function has to normalise its inputs.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}},     {{-1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {0, 1, 0}}, {{1, 1, 1}, {0, 1, 0}},     {{3, -2, 0.5f}, {0, 1, 0}},
        {{0, 0, 1}, {1, 1, 0}},  {{0, 1, 0.01f}, {0, 1, 0}}, {{2, 0, 0}, {0, 0, 7}},
    };
    for (const Case& c : cases) {
        const Quat q = Quat::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Quat::Dot(q, q), 1.0f, 1e-5f);
        const Vec3 f = c.forward.Normalized();
        ExpectVecNear(q * Vec3::Forward(), f, 1e-5f);
        const Vec3 up = q * Vec3::Up();
        // Local up is perpendicular to forward, in the plane of forward and the hint, on its side.
        EXPECT_NEAR(Dot(up, f), 0.0f, 1e-5f);
        // The cross product is the normal of the plane holding forward and the hint. Being
        // perpendicular to it puts up in that plane, and the next check picks the side.
        EXPECT_NEAR(Dot(up, Cross(f, c.up.Normalized()).Normalized()), 0.0f, 1e-5f);
        EXPECT_GT(Dot(up, c.up), 0.0f);
        // And it stays a proper rotation: right = up x forward.
        ExpectVecNear(q * Vec3::Right(), Cross(up, f), 1e-5f);
    }
}

TEST(QuatTest, LookRotationKnownResultsAndDegenerateInputs) {
    EXPECT_TRUE(ApproximatelyEqual(Quat::LookRotation(Vec3::Forward()), Quat::Identity()));
    EXPECT_TRUE(ApproximatelyEqual(Quat::LookRotation(Vec3::Right()), Quat::Euler(0, 90, 0)));
    EXPECT_TRUE(ApproximatelyEqual(Quat::LookRotation(Vec3::Back()), Quat::Euler(0, 180, 0)));
    // With no direction to look along, the result is exactly the identity.
    EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity());
    // Up parallel (or zero): still looks along forward with the shortest turn.
    EXPECT_TRUE(ApproximatelyEqual(Quat::LookRotation(Vec3::Down()), Quat::Euler(90, 0, 0)));
    EXPECT_TRUE(ApproximatelyEqual(Quat::LookRotation(Vec3::Up()), Quat::Euler(-90, 0, 0)));
    // With a zero or parallel hint the roll is not determined by the inputs, so only the forward
    // direction is checked here.
    ExpectVecNear(Quat::LookRotation(Vec3{0, 0, 2}, Vec3::Zero()) * Vec3::Forward(),
                  Vec3::Forward());
    ExpectVecNear(Quat::LookRotation(Vec3{0, 3, 0}, Vec3{0, -1, 0}) * Vec3::Forward(), Vec3::Up());
}

TEST(QuatTest, FromToRotationIsTheShortestTurn) {
    struct Case {
        Vec3 from, to;
    };
    // Opposite vectors have no unique turning axis, so the checks below ask only that from lands
    // on to and that the angle is the smallest possible. The entries offset by 1e-3, 1e-5 and 1e-4
    // sit just beside that case, where the cross product is almost zero.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}},      {{0, 0, 2}, {5, 0, 0}},
        {{1, 2, 3}, {-3, 0.5f, 1}},  {{1, 0, 0}, {1, 0, 0}},
        {{1, 0, 0}, {-1, 0, 0}},     {{0, 1, 0}, {0, -3, 0}},
        {{1, 1, 1}, {-1, -1, -1}},   {{1, 0, 0}, {-1, 1e-3f, 0}},
        {{1, 0, 0}, {-1, 1e-5f, 0}}, {{0.6f, 0.8f, 0}, {-0.6f, -0.8f, 0}},
        {{0, 0, 1}, {1e-4f, 0, -1}},
    };
    for (const Case& c : cases) {
        const Quat q = Quat::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quat::Dot(q, q), 1.0f, 1e-5f);
        ExpectVecNear(q * c.from.Normalized(), c.to.Normalized(), 1e-4f);
        EXPECT_NEAR(Quat::Angle(Quat::Identity(), q), Angle(c.from, c.to), 1e-2f);
    }
    EXPECT_EQ(Quat::FromToRotation(Vec3::Zero(), Vec3::Up()), Quat::Identity());
}

TEST(QuatTest, AngleBetweenRotations) {
    struct Case {
        float degrees;
        Vec3 axis;
        float expected;
    };
    // The angle reported is that of the shortest turn, between 0 and 180: 270 counts as 90, -45 as
    // 45, and a full 360 as 0.
    const Case cases[] = {
        {0, {0, 1, 0}, 0},    {0.01f, {1, 0, 0}, 0.01f}, {30, {1, 2, 3}, 30},
        {90, {0, 0, 1}, 90},  {179, {0, 1, 0}, 179},     {180, {1, 0, 0}, 180},
        {270, {0, 1, 0}, 90}, {-45, {0, 1, 0}, 45},      {360, {0, 1, 0}, 0},
    };
    const Quat base = Quat::Euler(10, 20, 30);
    for (const Case& c : cases) {
        const Quat delta = Quat::AngleAxis(c.degrees, c.axis);
        EXPECT_NEAR(Quat::Angle(Quat::Identity(), delta), c.expected, 1e-3f) << c.degrees;
        // Multiplying delta on the right applies it in the local frame and on the left in the
        // outer frame. The angle between the two rotations is the same either way.
        EXPECT_NEAR(Quat::Angle(base, base * delta), c.expected, 2e-3f) << c.degrees;
        EXPECT_NEAR(Angle(delta * base, base), c.expected, 2e-3f) << c.degrees;
    }
    EXPECT_EQ(Quat::Angle(base, -base), 0.0f);
}

TEST(QuatTest, SlerpTracesTheArcAtConstantSpeed) {
    const Quat a = Quat::Euler(10, 20, 30);
    const Quat b = Quat::Euler(-40, 120, 5);
    const float total = Quat::Angle(a, b);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        const Quat s = Quat::Slerp(a, b, t);
        // Together these two checks put s on the arc: its distances from a and b are the shares t
        // and 1 - t of the total, and so add up to it.
        EXPECT_NEAR(Quat::Angle(a, s), t * total, 1e-2f) << t;
        EXPECT_NEAR(Quat::Angle(s, b), (1 - t) * total, 1e-2f) << t;
        // The shorter arc is taken whatever the sign of b.
        EXPECT_TRUE(ApproximatelyEqual(Quat::Slerp(a, -b, t), s, 1e-2f)) << t;
    }
    const Quat yaw90 = Quat::AngleAxis(90, Vec3::Up());
    EXPECT_TRUE(ApproximatelyEqual(Quat::Slerp(Quat::Identity(), yaw90, 0.5f),
                                   Quat::AngleAxis(45, Vec3::Up())));
    EXPECT_TRUE(ApproximatelyEqual(Quat::Slerp(Quat::Identity(), yaw90, 2.0f), yaw90));
    EXPECT_TRUE(ApproximatelyEqual(Quat::Slerp(Quat::Identity(), yaw90, -1.0f), Quat::Identity()));
    // Only the unclamped form extrapolates: t = 2 doubles 90 degrees to 180, while Slerp above
    // stops at 90.
    EXPECT_TRUE(ApproximatelyEqual(Quat::SlerpUnclamped(Quat::Identity(), yaw90, 2.0f),
                                   Quat::AngleAxis(180, Vec3::Up())));
    // Nearly equal rotations take the linear path without blowing up.
    const Quat tiny = Quat::AngleAxis(0.01f, Vec3::Right());
    EXPECT_TRUE(ApproximatelyEqual(Quat::Slerp(Quat::Identity(), tiny, 0.5f),
                                   Quat::AngleAxis(0.005f, Vec3::Right())));
}

TEST(QuatTest, LerpIsNormalisedAndTakesTheShortPath) {
    const Quat a = Quat::Identity();
    // Negating b makes its dot product with a negative, about -0.87. Blending the components
    // without flipping one side would head the long way round. By symmetry the midpoint of a
    // normalised blend is exactly half the angle, 30 degrees.
    const Quat b = -Quat::AngleAxis(60, Vec3::Up());
    const Quat mid = Quat::Lerp(a, b, 0.5f);
    EXPECT_NEAR(Quat::Dot(mid, mid), 1.0f, 1e-6f);
    EXPECT_TRUE(ApproximatelyEqual(mid, Quat::AngleAxis(30, Vec3::Up())));
    EXPECT_TRUE(ApproximatelyEqual(Quat::Lerp(a, b, 5.0f), b));
}

TEST(QuatTest, RotateTowardsStepsByAtMostMaxDegrees) {
    const Quat from = Quat::Euler(0, 0, 0);
    const Quat to = Quat::Euler(30, 100, -20);
    const float total = Quat::Angle(from, to);
    Quat current = from;
    int steps = 0;
    // The exact comparison works because the final RotateTowards returns the target itself. The
    // limit of 1000 stops the loop if that ever ceases to hold.
    while (!(current == to) && steps < 1000) {
        const float before = Quat::Angle(current, to);
        current = Quat::RotateTowards(current, to, 7.0f);
        const float after = Quat::Angle(current, to);
        // Each step closes the gap by 7 degrees, except the last, which closes whatever is left.
        EXPECT_NEAR(before - after, std::min(7.0f, before), 2e-3f);
        ++steps;
    }
    EXPECT_EQ(current, to);  // lands exactly on the target
    EXPECT_EQ(steps, static_cast<int>(std::ceil(total / 7.0f)));
    EXPECT_EQ(Quat::RotateTowards(from, to, 1000.0f), to);
    EXPECT_EQ(Quat::RotateTowards(from, to, 0.0f), from);
}

TEST(QuatTest, CompositionInverseAndNormalisation) {
    const Quat a = Quat::Euler(15, -70, 40);
    const Quat b = Quat::AngleAxis(123, Vec3{1, -2, 0.5f});
    for (const Vec3& v : kProbes) {
        ExpectVecNear((a * b) * v, a * (b * v), 1e-5f);
        ExpectVecNear(Quat::Inverse(a) * (a * v), v, 1e-5f);
    }
    EXPECT_TRUE(ApproximatelyEqual(a * Quat::Inverse(a), Quat::Identity()));
    EXPECT_TRUE(ApproximatelyEqual(Inverse(b) * b, Quat::Identity()));
    // The inverse of a scaled quaternion undoes the scaling too.
    const Quat scaled{a.x * 2, a.y * 2, a.z * 2, a.w * 2};
    const Quat product = scaled * Quat::Inverse(scaled);
    EXPECT_NEAR(product.w, 1.0f, 1e-5f);
    EXPECT_NEAR(Vec3(product.x, product.y, product.z).Length(), 0.0f, 1e-5f);
    // A zero quaternion has no direction to keep, so it normalises to the identity and avoids a
    // division by zero.
    EXPECT_EQ(Quat(0, 0, 0, 0).Normalized(), Quat::Identity());
    EXPECT_TRUE(ApproximatelyEqual(scaled.Normalized(), a));
    EXPECT_NEAR(Quat::Dot(scaled.Normalized(), scaled.Normalized()), 1.0f, 1e-6f);
}

TEST(QuatTest, ToAngleAxisRoundTrips) {
    struct Case {
        float degrees;
        Vec3 axis;
    };
    // Angles above 180 must come back as given: 200 about z is not turned into 160 about -z.
    const Case cases[] = {
        {30, {0, 1, 0}}, {90, {1, 0, 0}}, {200, {0, 0, 1}}, {45, {1, 2, -2}}, {359, {0, 1, 0}}};
    for (const Case& c : cases) {
        float degrees = 0;
        Vec3 axis;
        Quat::AngleAxis(c.degrees, c.axis).ToAngleAxis(degrees, axis);
        EXPECT_NEAR(degrees, c.degrees, 1e-3f);
        ExpectVecNear(axis, c.axis.Normalized(), 1e-5f);
    }
    // Starting at -1 shows that the angle is really written. The identity has no particular axis,
    // so the test asks only for one of unit length.
    float degrees = -1;
    Vec3 axis;
    Quat::Identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_NEAR(axis.Length(), 1.0f, 1e-6f);
}

TEST(QuatTest, ApproximatelyEqualTreatsNegatedAsSame) {
    const Quat q = Quat::Euler(10, 20, 30);
    EXPECT_TRUE(ApproximatelyEqual(q, -q));
    // Operator == compares components, so it separates q from -q even though both rotate alike.
    EXPECT_FALSE(q == -q);
    EXPECT_FALSE(ApproximatelyEqual(q, q * Quat::AngleAxis(0.01f, Vec3::Up())));
    EXPECT_TRUE(ApproximatelyEqual(q, q * Quat::AngleAxis(0.01f, Vec3::Up()), 0.02f));
}

}  // namespace
}  // namespace engine
