/*
 * Builds tweens for alpha, colour and anchored position. Each call pairs a getter with a setter on
 * one component, passes them on with the end value and duration, and returns the handle so the
 * caller can add an ease or a completion, as the slider does with AnchorPosX.
 */
#include "foundation/ui/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Pellbrook::UI {

// The target set on every tween keeps the raw pointers below from being used
// once their component is gone.

engine::Tween UITweens::Fade(engine::ui::CanvasGroup& group, float end, double duration) {
    // The lambdas outlive this call, so they capture a copy of the pointer.
    engine::ui::CanvasGroup* g = &group;
    return engine::Tweens::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, end,
                              duration)
        .SetTarget(group);
}

engine::Tween UITweens::Color(engine::ui::Graphic& graphic, engine::Color end, double duration) {
    engine::ui::Graphic* g = &graphic;
    return engine::Tweens::To([g] { return g->GetColor(); },
                              [g](engine::Color c) { g->SetColor(c); }, end, duration)
        .SetTarget(graphic);
}

// Writes both axes at each step, so it would override a change made to just one of them meanwhile.
engine::Tween UITweens::AnchorPos(engine::ui::RectTransform& rect, engine::Vec2 end,
                                  double duration) {
    engine::ui::RectTransform* r = &rect;
    return engine::Tweens::To([r] { return r->AnchoredPosition(); },
                              [r](engine::Vec2 p) { r->SetAnchoredPosition(p); }, end, duration)
        .SetTarget(rect);
}

engine::Tween UITweens::AnchorPosX(engine::ui::RectTransform& rect, float end, double duration) {
    engine::ui::RectTransform* r = &rect;
    return engine::Tweens::To([r] { return r->AnchoredPosition().x; },
                              [r](float x) {
                                  // Reading y afresh at each step preserves changes made to it
                                  // while the tween runs.
                                  r->SetAnchoredPosition({x, r->AnchoredPosition().y});
                              },
                              end, duration)
        .SetTarget(rect);
}

}  // namespace Pellbrook::UI
