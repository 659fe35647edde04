/*
 * Turns a canvas's scaler settings and a screen size into one factor, and lists the scaler's
 * fields by name for the type system.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine::ui {

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
    if (m_UiScaleMode == ScaleMode::ConstantPixelSize) return m_ScaleFactor > 0 ? m_ScaleFactor : 1;
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes, before the
    // division and log2.
    if (!(m_ReferenceResolution.x > 0) || !(m_ReferenceResolution.y > 0) || !(screenSize.x > 0) ||
        !(screenSize.y > 0)) {
        return 1;
    }
    const float logWidth = std::log2(screenSize.x / m_ReferenceResolution.x);
    const float logHeight = std::log2(screenSize.y / m_ReferenceResolution.y);
    // A 1600x600 screen against 800x600 at match 0.5 gives logs 1 and 0, so 2^0.5, about 1.41.
    return std::exp2(Lerp(logWidth, logHeight, m_MatchWidthOrHeight));
}

ENGINE_DEFINE_ENUM(ScaleMode, "ScaleMode", ConstantPixelSize, ScaleWithScreenSize)

}  // namespace engine::ui

ENGINE_DEFINE_TYPE(engine::ui::CanvasScaler, "CanvasScaler") {
    using engine::ui::CanvasScaler;
    type.Field("m_UiScaleMode", &CanvasScaler::m_UiScaleMode);
    type.Field("m_ScaleFactor", &CanvasScaler::m_ScaleFactor);
    type.Field("m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution);
    type.Field("m_MatchWidthOrHeight", &CanvasScaler::m_MatchWidthOrHeight).Range(0, 1);
}
