#include "engine/math/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(CurveTest, EmptyAndSingleKey) {
    const Curve empty;
    for (float t : {-10.0f, 0.0f, 3.0f}) EXPECT_EQ(empty.Evaluate(t), 0.0f);
    EXPECT_EQ(empty.Length(), 0u);

    Curve single;
    single.AddKey(2.0f, 7.5f);
    for (float t : {-10.0f, 1.9f, 2.0f, 2.1f, 100.0f}) EXPECT_EQ(single.Evaluate(t), 7.5f) << t;
}

TEST(CurveTest, LinearCurveIsExactlyLinearInsideAndClampedOutside) {
    struct Case {
        float t0, v0, t1, v1;
    };
    // Intervals other than 1 check that tangents are scaled by the key interval.
    const Case cases[] = {{0, 0, 1, 1}, {0, 0, 2, 2}, {-1, 5, 3, -3}, {10, 1, 10.5f, 4}};
    for (const Case& c : cases) {
        const Curve curve = Curve::Linear(c.t0, c.v0, c.t1, c.v1);
        ASSERT_EQ(curve.Length(), 2u);
        for (float s : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
            const float t = c.t0 + (c.t1 - c.t0) * s;
            EXPECT_NEAR(curve.Evaluate(t), c.v0 + (c.v1 - c.v0) * s, 1e-5f) << "t=" << t;
        }
        EXPECT_EQ(curve.Evaluate(c.t0 - 5.0f), c.v0);
        EXPECT_EQ(curve.Evaluate(c.t1 + 5.0f), c.v1);
    }
}

TEST(CurveTest, ConstantAndEaseInOut) {
    const Curve constant = Curve::Constant(0, 4, 2.5f);
    for (float t : {-1.0f, 0.0f, 1.3f, 4.0f, 9.0f}) EXPECT_EQ(constant.Evaluate(t), 2.5f);

    const Curve ease = Curve::EaseInOut(0, 0, 2, 10);
    EXPECT_NEAR(ease.Evaluate(1.0f), 5.0f, 1e-5f);
    // Zero slope at both ends: tiny steps barely move.
    const float h = 1e-3f;
    EXPECT_LT(ease.Evaluate(h) / h, 0.1f);
    EXPECT_LT((10.0f - ease.Evaluate(2.0f - h)) / h, 0.1f);
    // Monotonic in between.
    float previous = ease.Evaluate(0.0f);
    for (float t = 0.05f; t <= 2.0f; t += 0.05f) {
        const float v = ease.Evaluate(t);
        EXPECT_GE(v, previous);
        previous = v;
    }
}

TEST(CurveTest, HermiteUsesOutTangentOfLeftAndInTangentOfRight) {
    // v(0) = 0, v(1) = 0, slope 1 leaving the left key and slope 1 entering the right key:
    // v(s) = 2s^3 - 3s^2 + s.
    const Curve curve({Keyframe{0, 0, 99, 1}, Keyframe{1, 0, 1, -99}});
    for (float s : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        EXPECT_NEAR(curve.Evaluate(s), 2 * s * s * s - 3 * s * s + s, 1e-6f) << s;
    }
    // The same shape stretched over [2, 6] with slopes scaled to match.
    const Curve stretched({Keyframe{2, 0, 0, 0.25f}, Keyframe{6, 0, 0.25f, 0}});
    for (float s : {0.25f, 0.5f, 0.75f}) {
        EXPECT_NEAR(stretched.Evaluate(2 + 4 * s), 2 * s * s * s - 3 * s * s + s, 1e-6f) << s;
    }
}

TEST(CurveTest, InfiniteTangentHoldsTheLeftValue) {
    struct Case {
        float outTangent, inTangent;
    };
    const Case cases[] = {{kInf, 0}, {-kInf, 0}, {0, kInf}, {0, -kInf}, {kInf, kInf}};
    for (const Case& c : cases) {
        const Curve curve({Keyframe{0, 1, 0, c.outTangent}, Keyframe{1, 5, c.inTangent, 0},
                           Keyframe{2, 9, 0, 0}});
        EXPECT_EQ(curve.Evaluate(0.0f), 1.0f);
        EXPECT_EQ(curve.Evaluate(0.5f), 1.0f);
        EXPECT_EQ(curve.Evaluate(0.999f), 1.0f);
        EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);  // the step lands on the right key
        EXPECT_GT(curve.Evaluate(1.5f), 5.0f);  // the next segment is smooth again
        EXPECT_LT(curve.Evaluate(1.5f), 9.0f);
    }
}

TEST(CurveTest, KeysStaySortedAndEvaluateAcrossSegments) {
    Curve curve({Keyframe{2, 20}, Keyframe{0, 0}, Keyframe{1, 10}});
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[1].time, 1.0f);
    EXPECT_EQ(curve.Keys()[2].time, 2.0f);
    EXPECT_EQ(curve.AddKey(1.5f, 15.0f), 2u);
    EXPECT_EQ(curve.AddKey(-1.0f, -10.0f), 0u);
    EXPECT_EQ(curve.AddKey(9.0f, 90.0f), 5u);
    for (std::size_t i = 1; i < curve.Length(); ++i) {
        EXPECT_LT(curve.Keys()[i - 1].time, curve.Keys()[i].time);
    }
    // Each key's value is hit exactly at its time.
    for (const Keyframe& k : curve.Keys()) EXPECT_EQ(curve.Evaluate(k.time), k.value);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.Evaluate(-1.0f), 0.0f);
    curve.RemoveKey(100);  // out of range: ignored
    EXPECT_EQ(curve.Length(), 5u);
}

TEST(CurveTest, KeysAtTheSameTimeMakeAJump) {
    Curve curve = Curve::Linear(0, 0, 2, 2);
    curve.AddKey(1.0f, 0.0f);
    curve.AddKey(1.0f, 10.0f);  // later key at the same time wins from that time on
    EXPECT_NEAR(curve.Evaluate(0.999f), 0.0f, 1e-2f);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_GT(curve.Evaluate(1.001f), 5.0f);

    const Curve atStart({Keyframe{0, 1}, Keyframe{0, 2}, Keyframe{1, 2}});
    EXPECT_EQ(atStart.Evaluate(0.0f), 2.0f);
    EXPECT_EQ(atStart.Evaluate(-1.0f), 1.0f);
}

TEST(CurveTest, Equality) {
    EXPECT_EQ(Curve::Linear(0, 0, 1, 1), Curve({Keyframe{1, 1, 1, 1}, Keyframe{0, 0, 1, 1}}));
    EXPECT_NE(Curve::Linear(0, 0, 1, 1), Curve::EaseInOut(0, 0, 1, 1));
    EXPECT_EQ(Curve(), Curve(std::vector<Keyframe>{}));
}

}  // namespace
}  // namespace engine
