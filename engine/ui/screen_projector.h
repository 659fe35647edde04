#pragma once
// ScreenProjector: what the interface needs of a camera. A camera component
// implements it (next to its component base, forwarding to its own
// projection) so a camera-space or world-space canvas can name the camera's
// object and the interface finds the projector among its components. Screen
// points are pixels, origin bottom-left, y up.
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace engine::ui {

struct ScreenRay {
    Vec3 origin;
    Vec3 direction;  // unit length
};

class ScreenProjector {
public:
    virtual ~ScreenProjector() = default;
    // x, y: the screen point; z: the distance in front of the camera along
    // its view direction (negative behind it).
    virtual Vec3 ScreenPointOf(Vec3 world) const = 0;
    // The ray from the camera through the screen point.
    virtual ScreenRay RayThrough(Vec2 screen) const = 0;
};

}  // namespace engine::ui
