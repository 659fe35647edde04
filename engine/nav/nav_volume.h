#pragma once
// NavVolume: an upright prism over a convex footprint, in world space. Area
// volumes mark the mesh surfaces inside one with their area; carving obstacles
// cut them out; blocking obstacles keep agents out of one.
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vec3.h"

namespace engine {

class Transform;

struct NavVolume {
    // Convex, counter-clockwise in the (x, z) plane; y is ignored.
    std::vector<Vec3> footprint;
    float minY = 0;
    float maxY = 0;
    int area = 0;

    Bounds WorldBounds() const;
    // Whether the footprint grown by `margin` holds (x, z) of `point` and the
    // span [bottom, top] meets [minY, maxY].
    bool Overlaps(Vec3 point, float margin, float bottom, float top) const;
    // Moves `point` out across the nearest side of the footprint grown by
    // `margin` (sides pushed out, corners left square); false when it was not
    // inside.
    bool PushOut(Vec3& point, float margin) const;
};

// The prism holding a box given in `transform`'s local space (centre and
// size): the footprint is the hull of the eight corners seen from above.
NavVolume BoxVolume(const Transform& transform, Vec3 center, Vec3 size, int area);

}  // namespace engine
