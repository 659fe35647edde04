#pragma once
// CanvasScaler: the scale factor of the root canvas on its object.
// - ConstantPixelSize: m_ScaleFactor.
// - ScaleWithScreenSize: the screen compared with m_ReferenceResolution,
//   matched between width (0) and height (1) in log space:
//     factor = 2 ^ Lerp(log2(screen w / ref w), log2(screen h / ref h), match)
//   so match 0 keeps the reference width on screen, 1 the reference height.
// World-space canvases ignore it. A disabled scaler counts as factor 1.
#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/math/vec2.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENGINE_ENUM(ScaleMode)

class CanvasScaler final : public Behaviour {
    ENGINE_TYPE(CanvasScaler, Behaviour)
public:
    ScaleMode m_UiScaleMode = ScaleMode::ConstantPixelSize;
    float m_ScaleFactor = 1;
    Vec2 m_ReferenceResolution{800, 600};
    float m_MatchWidthOrHeight = 0;

    // The factor for a screen of this size; 1 for a degenerate setting.
    float ScaleFor(Vec2 screenSize) const;
};

}  // namespace engine::ui
