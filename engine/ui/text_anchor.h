#pragma once
// TextAnchor: a point of a box, used for text alignment and for where layout
// groups place their children.
#include "engine/core/enum_info.h"
#include "engine/math/vec2.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
ENGINE_ENUM(TextAnchor)

// x: 0 left, 0.5 centre, 1 right; y: 0 upper, 0.5 middle, 1 lower (measured
// downwards from the top, as layouts fill).
Vec2 AnchorFractions(TextAnchor anchor);

}  // namespace engine::ui
