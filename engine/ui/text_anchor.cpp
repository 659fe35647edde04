/*
 * Reads the anchor's enum value as a cell of a 3 by 3 grid, counted row by row from the top.
 */
#include "engine/ui/text_anchor.h"

namespace engine::ui {

Vec2 AnchorFractions(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    // MiddleRight is 5: 5 % 3 = 2 gives x 1 and 5 / 3 = 1 gives y 0.5, so the enum's order must
    // stay.
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

ENGINE_DEFINE_ENUM(TextAnchor, "TextAnchor", UpperLeft, UpperCenter, UpperRight, MiddleLeft,
                   MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight)

}  // namespace engine::ui
