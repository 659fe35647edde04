#pragma once
// One finger on the screen as the frame sees it. Screen positions are in
// pixels, origin at the bottom-left corner, x right, y up.
//
// Phases over frames: Began in the frame the finger goes down; then Moved in a
// frame its position changed, Stationary in a frame it did not; Ended (or
// Canceled) in the frame it is lifted, once. The frame after, it is gone.
#include <string_view>

#include "engine/math/vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

std::string_view TouchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    Vec2 position;
    // Change of position since the previous frame.
    Vec2 deltaPosition;
    // Where the finger went down.
    Vec2 startPosition;
    TouchPhase phase = TouchPhase::Began;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

}  // namespace engine
