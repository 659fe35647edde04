// Eases against values worked out from the textbook formulas (Penner's
// equations in their closed forms), the flash family against our definition,
// and authored curves.
#include <gtest/gtest.h>

#include <array>

#include "engine/testing/test_world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

struct EaseRow {
    Ease ease;
    std::array<double, 5> at;  // t = 0, 0.25, 0.5, 0.75, 1
};

constexpr std::array<float, 5> kTimes{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

// Worked out independently, e.g. OutBack(t) = 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2,
// OutElastic(t) = 2^(-10t) sin((10t - 0.75) 2pi/3) + 1,
// InOutElastic(t < 0.5) = -2^(20t-10) sin((20t - 11.125) 2pi/4.5) / 2.
const EaseRow kTextbook[] = {
    {Ease::Linear, {0, 0.25, 0.5, 0.75, 1}},
    {Ease::InSine, {0, 0.0761204675, 0.292893219, 0.617316568, 1}},
    {Ease::OutSine, {0, 0.382683432, 0.707106781, 0.923879533, 1}},
    {Ease::InOutSine, {0, 0.146446609, 0.5, 0.853553391, 1}},
    {Ease::InQuad, {0, 0.0625, 0.25, 0.5625, 1}},
    {Ease::OutQuad, {0, 0.4375, 0.75, 0.9375, 1}},
    {Ease::InOutQuad, {0, 0.125, 0.5, 0.875, 1}},
    {Ease::InCubic, {0, 0.015625, 0.125, 0.421875, 1}},
    {Ease::OutCubic, {0, 0.578125, 0.875, 0.984375, 1}},
    {Ease::InOutCubic, {0, 0.0625, 0.5, 0.9375, 1}},
    {Ease::InQuart, {0, 0.00390625, 0.0625, 0.31640625, 1}},
    {Ease::OutQuart, {0, 0.68359375, 0.9375, 0.99609375, 1}},
    {Ease::InOutQuart, {0, 0.03125, 0.5, 0.96875, 1}},
    {Ease::InQuint, {0, 0.0009765625, 0.03125, 0.237304688, 1}},
    {Ease::OutQuint, {0, 0.762695312, 0.96875, 0.999023438, 1}},
    {Ease::InOutQuint, {0, 0.015625, 0.5, 0.984375, 1}},
    {Ease::InExpo, {0, 0.00552427173, 0.03125, 0.176776695, 1}},
    {Ease::OutExpo, {0, 0.823223305, 0.96875, 0.994475728, 1}},
    {Ease::InOutExpo, {0, 0.015625, 0.5, 0.984375, 1}},
    {Ease::InCirc, {0, 0.0317541634, 0.133974596, 0.338562172, 1}},
    {Ease::OutCirc, {0, 0.661437828, 0.866025404, 0.968245837, 1}},
    {Ease::InOutCirc, {0, 0.0669872981, 0.5, 0.933012702, 1}},
    {Ease::InBack, {0, -0.0641365625, -0.0876975, 0.182590312, 1}},
    {Ease::OutBack, {0, 0.817409688, 1.0876975, 1.06413656, 1}},
    {Ease::InOutBack, {0, -0.0996818437, 0.5, 1.09968184, 1}},
    {Ease::InElastic, {0, -0.00552427173, -0.015625, 0.0883883476, 1}},
    {Ease::OutElastic, {0, 0.911611652, 1.015625, 1.00552427, 1}},
    {Ease::InOutElastic, {0, 0.0119694444, 0.5, 0.988030556, 1}},
    {Ease::InBounce, {0, 0.02734375, 0.234375, 0.52734375, 1}},
    {Ease::OutBounce, {0, 0.47265625, 0.765625, 0.97265625, 1}},
    {Ease::InOutBounce, {0, 0.1171875, 0.5, 0.8828125, 1}},
};

TEST(EaseTest, StandardEasesMatchTheTextbookFormulas) {
    for (const EaseRow& row : kTextbook) {
        for (std::size_t i = 0; i < kTimes.size(); ++i) {
            EXPECT_NEAR(EaseValue(row.ease, kTimes[i]), row.at[i], 2e-6)
                << EnumName(row.ease) << " at t = " << kTimes[i];
        }
    }
}

TEST(EaseTest, EveryEaseHasItsName) {
    EXPECT_EQ(EnumName(Ease::InOutFlash), "InOutFlash");
    EXPECT_EQ(EnumParse<Ease>("OutBack"), Ease::OutBack);
    EXPECT_EQ(EnumParse<Ease>("Sideways"), std::nullopt);
}

TEST(EaseTest, BackOvershootAndElasticParametersAreHonoured) {
    // InBack with s = 3: t^2 (4t - 3); at 0.5: 0.25 x -1 = -0.25.
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, 3.0f, 0.0f), -0.25, 1e-6);
    // OutElastic with period 0.5 (amplitude 1, shift 0.125): 2^-5 sin((0.5 - 0.125) 4pi) + 1
    // = 1 - 1/32.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.5f, 1.0f, 0.5f), 0.96875, 1e-6);
    // A larger amplitude keeps both ends.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.0f, 2.0f, 0.3f), 0.0, 1e-6);
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 1.0f, 2.0f, 0.3f), 1.0, 1e-6);
}

struct FlashRow {
    Ease ease;
    float swings;
    float damping;
    std::array<double, 5> at;
};

// Straight legs between 0 and 1; odd swing counts end at 1, even ones at 0.
const FlashRow kFlash[] = {
    {Ease::Flash, 2, 0, {0, 0.5, 1, 0.5, 0}},
    {Ease::Flash, 3, 0, {0, 0.75, 0.5, 0.25, 1}},
    {Ease::Flash, 1, 0, {0, 0.25, 0.5, 0.75, 1}},
    // Damping 0.5: swings scaled by 1 - 0.5 t about the end level 0.
    {Ease::Flash, 2, 0.5f, {0, 0.4375, 0.75, 0.3125, 0}},
    // The same legs on a t^2, 1 - (1 - t)^2 and in-out quadratic clock.
    {Ease::InFlash, 2, 0, {0, 0.125, 0.5, 0.875, 0}},
    {Ease::OutFlash, 2, 0, {0, 0.875, 0.5, 0.125, 0}},
    {Ease::InOutFlash, 2, 0, {0, 0.25, 1, 0.25, 0}},
};

TEST(EaseTest, FlashFamilySwingsBetweenStartAndEnd) {
    for (const FlashRow& row : kFlash) {
        for (std::size_t i = 0; i < kTimes.size(); ++i) {
            EXPECT_NEAR(EaseValue(row.ease, kTimes[i], row.swings, row.damping), row.at[i], 1e-6)
                << EnumName(row.ease) << " x" << row.swings << " at t = " << kTimes[i];
        }
    }
    // The default is two swings: a flash and its return.
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.5f), 1.0, 1e-6);
    EXPECT_NEAR(EaseValue(Ease::Flash, 1.0f), 0.0, 1e-6);
}

TEST(EaseTest, TweenFollowsAnAuthoredCurve) {
    testing::TestWorld test(0.25);
    float value = -1;
    // Up to the full value at half time, back to a quarter at the end.
    Curve curve({{0, 0}, {0.5f, 1}, {1, 0.25f}});
    Tweens::Float(0, 8, 1, [&](float v) { value = v; }).SetEase(curve);
    test.Frames(2);
    EXPECT_FLOAT_EQ(value, 8);
    test.Frames(2);
    EXPECT_FLOAT_EQ(value, 2);
}

}  // namespace
}  // namespace engine
