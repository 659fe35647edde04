#pragma once
// ViggnetteTweens: animations of a vignette's colour, written through its
// Color setter on every step, with the vignette as target. They run on scaled
// time unless the caller sets another time base on the returned tween.
#include "engine/math/color.h"
#include "engine/tween/tween.h"

namespace Corvale::UI {

class Viggnette;

class ViggnetteTweens {
public:
    ViggnetteTweens() = delete;

    // Only the alpha of the colour.
    static engine::Tween DOFade(Viggnette& vignette, float endAlpha, double duration);
    // The whole colour.
    static engine::Tween DOColor(Viggnette& vignette, engine::Color endColor, double duration);
};

}  // namespace Corvale::UI
