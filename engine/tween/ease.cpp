/*
 * Turns normalised time into progress for every Ease value. EaseValue picks a family's In curve
 * and hands it to Shaped, which derives the Out and InOut forms by mirroring. Bounce goes the
 * other way, from an Out curve, and flash has its own curve that is fed a warped clock. The short
 * EaseValue overload fills in the family's defaults and calls the long one. The functions keep no
 * state between calls.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

ENGINE_DEFINE_ENUM(Ease, "Ease", Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad,
                   InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint,
                   InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InBack,
                   OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce,
                   InOutBounce, Flash, InFlash, OutFlash, InOutFlash)

namespace {

constexpr float kTwoPi = 2.0f * kPi;
constexpr float kInOutBackFactor = 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kInOutElasticPeriod = 0.45f;
constexpr float kFlashSwings = 2.0f;

enum class Shape { In, Out, InOut };

// The In form of each family; Out and InOut are built from it.
float InPower(float t, int power) {
    float value = 1.0f;
    for (int i = 0; i < power; ++i) value *= t;
    return value;
}

float InSineCurve(float t) {
    return 1.0f - std::cos(t * kPi * 0.5f);
}

float InExpoCurve(float t) {
    // The formula alone gives 2^-10, about 0.001, at t = 0, so zero is answered apart to make the
    // curve start exactly at 0.
    return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}

float InCircCurve(float t) {
    // Past t = 1 the value under the root turns negative; holding it at 0 makes the curve stay at
    // 1 instead of becoming NaN.
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}

float InBackCurve(float t, float s) {
    // Negative while t < s / (s + 1): with s = 1.70158 the curve dips below 0 until t is about
    // 0.63, then climbs to 1.
    return t * t * ((s + 1.0f) * t - s);
}

float InElasticCurve(float t, float amplitude, float period) {
    // Both ends are answered exactly, because the formula below only comes close to them.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    // A period of 0 would divide by zero below. Zero and negative periods take the In and Out
    // default, for the InOut form too.
    if (period <= 0.0f) period = kElasticPeriod;
    // A quarter period is what the asin formula gives for amplitude 1, since asin(1) = pi / 2.
    // Smaller amplitudes are raised to 1 because asin has no value for arguments above 1.
    float shift = period / 4.0f;
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
    } else {
        shift = period / kTwoPi * std::asin(1.0f / amplitude);
    }
    const float u = t - 1.0f;
    return -(amplitude * std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * kTwoPi / period));
}

// Four parabolas of equal steepness, joined at 1, 2 and 2.5 over 2.75. After the first, t is
// shifted to the middle of its arc, where the curve is lowest: 0.75, 0.9375, then 0.984375. At t =
// 1 the last arc adds 7.5625 x (0.125 / 2.75)^2 = 0.015625, which makes exactly 1.
float OutBounceCurve(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Builds all three forms from one In curve. With a square at t = 0.75, InOut takes in(0.5) = 0.25,
// halves it and gives 1 - 0.125 = 0.875.
template <typename In>
float Shaped(Shape shape, float t, In in) {
    switch (shape) {
        case Shape::In:
            return in(t);
        case Shape::Out:
            return 1.0f - in(1.0f - t);
        case Shape::InOut:
            return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
    }
    return t;
}

float FlashCurve(float t, float overshoot, float period) {
    const int swings = std::max(1, static_cast<int>(std::lround(overshoot)));
    const float damping = Clamp01(period);
    const float end = swings % 2 == 1 ? 1.0f : 0.0f;
    const float scaled = Clamp01(t) * static_cast<float>(swings);
    // At t = 1 the floor equals swings, one past the last leg; holding it back lets along reach 1
    // on the last leg.
    const int leg = std::min(swings - 1, static_cast<int>(std::floor(scaled)));
    const float along = scaled - static_cast<float>(leg);
    // Even legs rise and odd legs fall. With 3 swings at t = 0.5, scaled is 1.5, so leg is 1,
    // along 0.5 and wave 0.5.
    const float wave = leg % 2 == 0 ? along : 1.0f - along;
    // With 2 swings and period 1 at t = 0.75, wave is 0.5 and end 0, so the result is 0.5 x 0.25 =
    // 0.125.
    return end + (wave - end) * (1.0f - damping * t);
}

}  // namespace

float DefaultEaseOvershoot(Ease ease) {
    switch (ease) {
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return 1.0f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return kFlashSwings;
        default:
            return kBackOvershoot;
    }
}

float DefaultEasePeriod(Ease ease) {
    switch (ease) {
        case Ease::InElastic:
        case Ease::OutElastic:
            return kElasticPeriod;
        case Ease::InOutElastic:
            return kInOutElasticPeriod;
        default:
            return 0.0f;
    }
}

float EaseValue(Ease ease, float t) {
    return EaseValue(ease, t, DefaultEaseOvershoot(ease), DefaultEasePeriod(ease));
}

float EaseValue(Ease ease, float t, float overshoot, float period) {
    // These build one-argument curves for Shaped. The inner lambdas capture by value because they
    // outlive the call that makes them.
    const auto power = [](int p) { return [p](float x) { return InPower(x, p); }; };
    const auto back = [overshoot](float s) {
        return [s, overshoot](float x) { return InBackCurve(x, s * overshoot); };
    };
    const auto elastic = [overshoot, period](float x) {
        return InElasticCurve(x, overshoot, period);
    };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return Shaped(Shape::In, t, InSineCurve);
        case Ease::OutSine:
            return Shaped(Shape::Out, t, InSineCurve);
        case Ease::InOutSine:
            return Shaped(Shape::InOut, t, InSineCurve);
        case Ease::InQuad:
            return Shaped(Shape::In, t, power(2));
        case Ease::OutQuad:
            return Shaped(Shape::Out, t, power(2));
        case Ease::InOutQuad:
            return Shaped(Shape::InOut, t, power(2));
        case Ease::InCubic:
            return Shaped(Shape::In, t, power(3));
        case Ease::OutCubic:
            return Shaped(Shape::Out, t, power(3));
        case Ease::InOutCubic:
            return Shaped(Shape::InOut, t, power(3));
        case Ease::InQuart:
            return Shaped(Shape::In, t, power(4));
        case Ease::OutQuart:
            return Shaped(Shape::Out, t, power(4));
        case Ease::InOutQuart:
            return Shaped(Shape::InOut, t, power(4));
        case Ease::InQuint:
            return Shaped(Shape::In, t, power(5));
        case Ease::OutQuint:
            return Shaped(Shape::Out, t, power(5));
        case Ease::InOutQuint:
            return Shaped(Shape::InOut, t, power(5));
        case Ease::InExpo:
            return Shaped(Shape::In, t, InExpoCurve);
        case Ease::OutExpo:
            return Shaped(Shape::Out, t, InExpoCurve);
        case Ease::InOutExpo:
            return Shaped(Shape::InOut, t, InExpoCurve);
        case Ease::InCirc:
            return Shaped(Shape::In, t, InCircCurve);
        case Ease::OutCirc:
            return Shaped(Shape::Out, t, InCircCurve);
        case Ease::InOutCirc:
            return Shaped(Shape::InOut, t, InCircCurve);
        case Ease::InBack:
            return Shaped(Shape::In, t, back(1.0f));
        case Ease::OutBack:
            return Shaped(Shape::Out, t, back(1.0f));
        case Ease::InOutBack:
            return Shaped(Shape::InOut, t, back(kInOutBackFactor));
        case Ease::InElastic:
            return Shaped(Shape::In, t, elastic);
        case Ease::OutElastic:
            return Shaped(Shape::Out, t, elastic);
        case Ease::InOutElastic:
            return Shaped(Shape::InOut, t, elastic);
        case Ease::InBounce:
            // Bounce is defined by its Out curve, so here In is the mirror.
            return 1.0f - OutBounceCurve(1.0f - t);
        case Ease::OutBounce:
            return OutBounceCurve(t);
        case Ease::InOutBounce:
            // Each half runs the bounce at double speed and half height. At t = 0.25,
            // OutBounceCurve(0.5) is 0.765625, which gives about 0.117.
            return t < 0.5f ? (1.0f - OutBounceCurve(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + OutBounceCurve(2.0f * t - 1.0f)) * 0.5f;
        case Ease::Flash:
            return FlashCurve(t, overshoot, period);
        case Ease::InFlash:
            // FlashCurve receives the warped time, so the damping follows it as well as the legs.
            return FlashCurve(t * t, overshoot, period);
        case Ease::OutFlash:
            return FlashCurve(Shaped(Shape::Out, t, power(2)), overshoot, period);
        case Ease::InOutFlash:
            return FlashCurve(Shaped(Shape::InOut, t, power(2)), overshoot, period);
    }
    // Reached only by a number cast to Ease that matches no enumerator; it then acts as Linear.
    return t;
}

}  // namespace engine
