/*
 * Pins the scalar helpers to tables of input and expected output, with the edge cases spelled out:
 * ties, signed zero, values too large for int, angles that wrap, and equal endpoints. Where a
 * table cannot cover the input space, a sweep or a simulated run checks a property instead, as
 * with the range of DeltaAngle and the approach of SmoothDamp. SmoothDamp is the one helper here
 * with state between calls, held in a velocity variable that the caller owns and passes back in
 * each frame.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>

namespace engine {
namespace {

struct RoundCase {
    float input;
    float expected;
};

TEST(MathfTest, RoundHalfEvenRoundsTiesToEvenAndKeepsSign) {
    // The inputs next to a tie catch shortcuts. Adding 0.5 to 0.49999997f already rounds to 1.0 in
    // float, so a floor after that would give 1 instead of 0. From 8388608 (2^23) upwards floats
    // have no fraction bits, so such values must come back unchanged.
    const RoundCase cases[] = {
        {0.5f, 0.0f},
        {1.5f, 2.0f},
        {2.5f, 2.0f},
        {3.5f, 4.0f},
        {-0.5f, -0.0f},
        {-1.5f, -2.0f},
        {-2.5f, -2.0f},
        {0.49999997f, 0.0f},
        {0.50000006f, 1.0f},
        {2.5000002f, 3.0f},
        {-2.4999998f, -2.0f},
        {-2.6f, -3.0f},
        {-0.2f, -0.0f},
        {0.0f, 0.0f},
        {7.0f, 7.0f},
        {8388609.0f, 8388609.0f},
        {-8388609.0f, -8388609.0f},
        {1e20f, 1e20f},
    };
    for (const RoundCase& c : cases) {
        const float got = RoundHalfEven(c.input);
        EXPECT_EQ(got, c.expected) << "input " << c.input;
        // -0.0f == 0.0f compares true, so the equality check above cannot see a lost sign.
        EXPECT_EQ(std::signbit(got), std::signbit(c.expected)) << "sign of zero for " << c.input;
    }
}

TEST(MathfTest, RoundToIntMatchesRoundHalfEvenAndSaturates) {
    struct Case {
        float input;
        int expected;
    };
    // Casting an out-of-range or NaN float to int is undefined behaviour in C++, so the limits
    // have to be handled before the conversion: too large gives INT_MAX or INT_MIN, and NaN gives
    // 0.
    const Case cases[] = {
        {0.5f, 0},        {1.5f, 2},         {2.5f, 2},  {-0.5f, 0},
        {-1.5f, -2},      {-2.5f, -2},       {2.51f, 3}, {-3.49f, -3},
        {1e10f, INT_MAX}, {-1e10f, INT_MIN}, {NAN, 0},   {INFINITY, INT_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundToInt(c.input), c.expected) << "input " << c.input;
}

TEST(MathfTest, FloorAndCeilToInt) {
    struct Case {
        float input;
        int floor;
        int ceil;
    };
    // Negative fractions tell floor from truncation: -0.5 floors to -1, where a plain cast would
    // give 0.
    const Case cases[] = {
        {0.0f, 0, 0},
        {0.5f, 0, 1},
        {-0.5f, -1, 0},
        {1.0f, 1, 1},
        {-1.0f, -1, -1},
        {-1.0001f, -2, -1},
        {1e12f, INT_MAX, INT_MAX},
        {-1e12f, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloorToInt(c.input), c.floor) << c.input;
        EXPECT_EQ(CeilToInt(c.input), c.ceil) << c.input;
    }
}

TEST(MathfTest, DeltaAngleIsShortestSignedDifference) {
    struct Case {
        float a, b, expected;
    };
    // An exact half turn is reported as +180 whichever way it is asked for, so 0 to -180 gives
    // 180. For 1000 to -1000 the raw difference is -2000, and adding 6 * 360 brings it to 160.
    const Case cases[] = {
        {0, 90, 90},    {90, 0, -90},   {10, 350, -20},     {350, 10, 20},    {0, 180, 180},
        {0, -180, 180}, {0, 540, 180},  {720, 0, 0},        {-170, 170, -20}, {45, 45 + 360 * 3, 0},
        {0, 181, -179}, {0, -181, 179}, {1000, -1000, 160},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DeltaAngle(c.a, c.b), c.expected, 1e-3f) << c.a << " -> " << c.b;
    }
    // Range property over a sweep, including values far outside [0, 360).
    for (float a = -1000.0f; a <= 1000.0f; a += 37.3f) {
        for (float b = -1000.0f; b <= 1000.0f; b += 41.9f) {
            const float d = DeltaAngle(a, b);
            EXPECT_GE(d, -180.0f);
            EXPECT_LE(d, 180.0f);
            // a + d names the same direction as b.
            EXPECT_NEAR(std::remainder(a + d - b, 360.0f), 0.0f, 1e-3f);
        }
    }
}

TEST(MathfTest, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat restarts at length, so t = 3 gives 0, while PingPong reaches length and then walks
    // back over a period of 2 * length. For t = 4 and length 3, Repeat gives 4 - 3 = 1 and
    // PingPong gives 6 - 4 = 2. Negative t continues the same pattern to the left of zero.
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 1.0f, 1.0f},  {3.0f, 3.0f, 0.0f, 3.0f},
        {4.0f, 3.0f, 1.0f, 2.0f}, {6.0f, 3.0f, 0.0f, 0.0f},  {-1.0f, 3.0f, 2.0f, 1.0f},
        {7.5f, 3.0f, 1.5f, 1.5f}, {-4.0f, 3.0f, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
        EXPECT_NEAR(PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
    }
}

TEST(MathfTest, LerpClampsButUnclampedExtrapolates) {
    EXPECT_EQ(Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_EQ(LerpUnclamped(2.0f, 4.0f, -1.0f), 0.0f);
    EXPECT_EQ(InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(InverseLerp(2.0f, 4.0f, 10.0f), 1.0f);
    // Reversed endpoints work: (3.5 - 4) / (2 - 4) = 0.25. Equal endpoints, in the next check,
    // must give 0 and not the NaN of 0 / 0.
    EXPECT_EQ(InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_EQ(InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_EQ(SmoothStep(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(SmoothStep(2.0f, 4.0f, -3.0f), 2.0f);
    EXPECT_EQ(SmoothStep(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_LT(SmoothStep(0.0f, 1.0f, 0.25f), 0.25f);  // eases in
}

TEST(MathfTest, ClampOverloads) {
    // Using static_assert also requires these overloads to stay constexpr.
    static_assert(Clamp(5, 0, 3) == 3);
    static_assert(Clamp(-5, 0, 3) == 0);
    static_assert(Clamp(2, 0, 3) == 2);
    static_assert(Clamp(0.5f, 0, 1) == 0.5f);  // mixed literals pick the float overload
    EXPECT_EQ(Clamp(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Clamp01(-0.25f), 0.0f);
    // Zero of either sign counts as positive, so Sign does not return 0 for it.
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(-1e-30f), -1.0f);
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    const Case cases[] = {
        {0, 10, 3, 3},   {0, 10, 10, 10}, {0, 10, 15, 10},
        {0, -10, 3, -3}, {5, 5, 1, 5},    {0, 10, -2, -2},  // negative step moves away
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected) << c.current;
    }
}

TEST(MathfTest, AngleHelpersTakeTheShortWayRound) {
    // From 350 to 10 the short way is +20, through 360. Results are not wrapped back into [0,
    // 360): halfway is 360, not 0. Once the step covers the remaining 20 degrees, the result is
    // the target as given, 10 and not 370.
    EXPECT_NEAR(MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    EXPECT_EQ(MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);  // lands exactly on target
    EXPECT_NEAR(MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f, 1e-4f);
    EXPECT_NEAR(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(LerpAngle(10.0f, 350.0f, 0.25f), 5.0f, 1e-4f);
    EXPECT_NEAR(LerpAngle(0.0f, 90.0f, 2.0f), 90.0f, 1e-4f);
}

TEST(MathfTest, ApproximatelyUsesRelativeTolerance) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The allowed gap grows with the operands: 0.5 is accepted at 1e6 but 0.00001 is rejected at
    // 1. Near zero it shrinks to almost nothing, so 0 and 1e-30f count as different.
    const Case cases[] = {
        {1.0f, 1.0f, true},         {1.0f, 1.0000001f, true},   {1.0f, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true},  {1e6f, 1e6f + 2.0f, false}, {0.0f, 0.0f, true},
        {-3.0f, -3.0000002f, true}, {0.0f, 1e-30f, false},      {1.0f, -1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(Approximately(c.b, c.a), c.expected) << "symmetric";
    }
}

struct DampCase {
    float start, target, smoothTime, maxSpeed, dt;
};

class SmoothDampTest : public ::testing::TestWithParam<DampCase> {};

TEST_P(SmoothDampTest, ConvergesMonotonicallyWithoutOvershoot) {
    const DampCase c = GetParam();
    float value = c.start;
    float velocity = 0.0f;
    // Multiplying by the direction lets one inequality cover both ways of travel. Going from 10 to
    // -5 the direction is -1, so a value of 3 gives (-5 - 3) * -1 = 8, still short of the target.
    const float direction = Sign(c.target - c.start);
    float previousGap = std::fabs(c.target - c.start);
    // Allows 20 smoothing times, then the travel time at top speed, then 10 spare steps. For 0 to
    // 100 at speed 20 and 60 steps a second that is about 240 + 300 + 10. An infinite maxSpeed
    // makes the middle term 0.
    const int steps = static_cast<int>(std::ceil(20.0f * std::max(c.smoothTime, 0.1f) / c.dt)) +
                      static_cast<int>(std::fabs(c.target - c.start) / (c.maxSpeed * c.dt)) + 10;
    for (int i = 0; i < steps; ++i) {
        const float before = value;
        // The velocity must be the same variable on every pass, since SmoothDamp reads it and
        // writes it back.
        value = SmoothDamp(value, c.target, velocity, c.smoothTime, c.maxSpeed, c.dt);
        ASSERT_TRUE(std::isfinite(value) && std::isfinite(velocity)) << "step " << i;
        // Never beyond the target, never moving backwards.
        ASSERT_GE((c.target - value) * direction, 0.0f) << "overshoot at step " << i;
        const float gap = std::fabs(c.target - value);
        ASSERT_LE(gap, previousGap) << "moved away at step " << i;
        previousGap = gap;
        // The speed limit holds (a little slack for the integration scheme).
        ASSERT_LE(std::fabs(value - before) / c.dt, c.maxSpeed * 1.01f) << "step " << i;
    }
    // The tolerance scales with the distance travelled, but never drops below 1e-3.
    EXPECT_NEAR(value, c.target, 1e-3f * std::max(1.0f, std::fabs(c.target - c.start)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmoothDampTest,
    ::testing::Values(DampCase{0.0f, 10.0f, 0.3f, kInfinity, 1.0f / 60.0f},
                      DampCase{10.0f, -5.0f, 0.5f, kInfinity, 1.0f / 30.0f},
                      DampCase{0.0f, 100.0f, 0.2f, 20.0f, 1.0f / 60.0f},
                      DampCase{3.0f, 3.5f, 0.0f, kInfinity, 1.0f / 60.0f},  // min smooth time
                      DampCase{0.0f, 1.0f, 0.1f, kInfinity, 0.5f},          // huge step
                      DampCase{-2.0f, -1.0f, 1.0f, 0.5f, 0.1f}));

TEST(MathfTest, SmoothDampLandsOnTargetWhenStepWouldPassIt) {
    float velocity = 50.0f;  // moving fast towards the target
    // At 50 units a second for one second, the step would far exceed the remaining 0.1. The
    // velocity must be cleared too, or the next call would carry the value past the target.
    const float out = SmoothDamp(0.9f, 1.0f, velocity, 0.1f, kInfinity, 1.0f);
    EXPECT_EQ(out, 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfTest, SmoothDampWithZeroDeltaTimeStaysPut) {
    float velocity = 0.0f;
    EXPECT_EQ(SmoothDamp(2.0f, 5.0f, velocity, 0.3f, kInfinity, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 0.0f);
    // Already at the target with no time elapsed, a speed computed as distance over time would be
    // 0 / 0, hence the NaN check.
    float atTarget = 0.0f;
    EXPECT_EQ(SmoothDamp(5.0f, 5.0f, atTarget, 0.3f, kInfinity, 0.0f), 5.0f);
    EXPECT_FALSE(std::isnan(atTarget));
}

}  // namespace
}  // namespace engine
