#pragma once
// Eases: maps from normalised time t in [0, 1] to progress (0 at t = 0, 1 at
// t = 1 unless a family says otherwise; back and elastic overshoot on the way).
//
// Families (each In, Out and InOut; Out(t) = 1 - In(1 - t), InOut runs In over
// the first half and Out over the second):
//   Sine, Quad, Cubic, Quart, Quint, Expo (2^(10(t - 1)), exactly 0 at t = 0),
//   Circ, Back (overshoot s, default 1.70158: In(t) = t^2 ((s + 1) t - s); the
//   InOut form uses s x 1.525), Elastic (amplitude a, default 1, values below 1
//   count as 1; period p, default 0.3 for In and Out and 0.45 for InOut; In(t) =
//   -a 2^(10(t - 1)) sin((t - 1 - s) 2 pi / p) with s = p / (2 pi) asin(1 / a)),
//   Bounce (the usual four-bounce parabolas with 7.5625 and 2.75).
//
// Flash family, our own definition:
//   overshoot = the number of swings n (rounded, at least 1, default 2). The
//   value runs n straight legs of equal length alternating between 0 and 1:
//   0 -> 1 -> 0 -> 1 ... An odd n ends at 1, an even n ends back at 0 (a flash
//   and its return). period p in [0, 1] (default 0, clamped) damps the swings
//   towards the final level: value = end + (wave - end) x (1 - p t), so p = 0
//   swings fully every time and p = 1 leaves no swing at the very end.
//   Flash runs the legs on the plain clock; InFlash, OutFlash and InOutFlash run
//   the same curve on a quadratic in, out or in-out clock (the swings speed up,
//   slow down, or both).
//
// Authored curves are not an Ease value: EaseSetting carries a Curve evaluated
// directly at t (authored over time 0..1).
#include <memory>

#include "engine/core/enum_info.h"
#include "engine/math/curve.h"

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};
ENGINE_ENUM(Ease)

inline constexpr float kBackOvershoot = 1.70158f;

// The family's default overshoot (back: overshoot, elastic: amplitude, flash:
// swings; ignored by the others) and period (elastic, flash).
float DefaultEaseOvershoot(Ease ease);
float DefaultEasePeriod(Ease ease);

// Progress at t (not clamped: values outside [0, 1] extrapolate the formula).
float EaseValue(Ease ease, float t);
float EaseValue(Ease ease, float t, float overshoot, float period);

// A complete ease choice: a standard ease with its parameters, or an authored
// curve (which wins when set).
struct EaseSetting {
    Ease ease = Ease::Linear;
    float overshoot = DefaultEaseOvershoot(Ease::Linear);
    float period = DefaultEasePeriod(Ease::Linear);
    std::shared_ptr<const Curve> curve;

    static EaseSetting Of(Ease ease) {
        return {ease, DefaultEaseOvershoot(ease), DefaultEasePeriod(ease), {}};
    }
    static EaseSetting Of(Ease ease, float overshoot, float period) {
        return {ease, overshoot, period, {}};
    }
    static EaseSetting Of(Curve curve) {
        return {Ease::Linear, 0, 0, std::make_shared<const Curve>(std::move(curve))};
    }

    float Evaluate(float t) const {
        return curve ? curve->Evaluate(t) : EaseValue(ease, t, overshoot, period);
    }
};

}  // namespace engine
