/*
 * Works out a graphic's shown colour and finds its rectangle and canvas on every call, with
 * nothing cached that could go stale.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

Color Graphic::DisplayColor() const {
    // Alphas multiply: 0.5 here under an effective group alpha of 0.5 shows as 0.25. m_Color
    // itself is unchanged.
    return m_Color.WithAlpha(m_Color.a * CanvasGroup::EffectiveAlpha(gameObject()));
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>(true);
}

}  // namespace engine::ui

ENGINE_DEFINE_TYPE(engine::ui::Graphic, "Graphic") {
    using engine::ui::Graphic;
    type.Field("m_Color", &Graphic::m_Color);
    type.Field("m_RaycastTarget", &Graphic::m_RaycastTarget);
    type.Field("m_Material", &Graphic::m_Material);
}
