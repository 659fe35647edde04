#pragma once
// UITweens: tween shortcuts on interface values. Each tween takes the
// component it animates as its target, so kill-by-target finds it and it
// stops silently once the component is gone. Ease and time base are the
// tween module's defaults (its default ease, scaled time) unless the caller
// sets its own on the returned handle.
#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine::ui

namespace Pellbrook::UI {

class UITweens {
public:
    UITweens() = delete;

    // The group's alpha.
    static engine::Tween Fade(engine::ui::CanvasGroup& group, float end, double duration);
    // The graphic's whole colour.
    static engine::Tween Color(engine::ui::Graphic& graphic, engine::Color end, double duration);
    // The rectangle's anchored position, or only its x.
    static engine::Tween AnchorPos(engine::ui::RectTransform& rect, engine::Vec2 end,
                                   double duration);
    static engine::Tween AnchorPosX(engine::ui::RectTransform& rect, float end, double duration);
};

}  // namespace Pellbrook::UI
