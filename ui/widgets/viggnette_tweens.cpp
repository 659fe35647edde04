#include "ui/widgets/viggnette_tweens.h"

#include "engine/tween/tweens.h"
#include "ui/widgets/viggnette.h"

namespace Corvale::UI {

// The vignette is each tween's target, so the pointer is not used once it is
// gone.

engine::Tween ViggnetteTweens::DOFade(Viggnette& vignette, float endAlpha, double duration) {
    Viggnette* v = &vignette;
    return engine::Tweens::To([v] { return v->Color().a; },
                              [v](float alpha) { v->SetColor(v->Color().WithAlpha(alpha)); },
                              endAlpha, duration)
        .SetTarget(vignette);
}

engine::Tween ViggnetteTweens::DOColor(Viggnette& vignette, engine::Color endColor,
                                       double duration) {
    Viggnette* v = &vignette;
    return engine::Tweens::To([v] { return v->Color(); },
                              [v](engine::Color color) { v->SetColor(color); }, endColor, duration)
        .SetTarget(vignette);
}

}  // namespace Corvale::UI
