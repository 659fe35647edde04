#pragma once
// CameraRay: a half-line leaving a camera through a screen or viewport point.
#include "engine/math/vec3.h"

namespace engine {

struct CameraRay {
    Vec3 origin;
    Vec3 direction;  // unit length

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
