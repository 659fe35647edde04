#pragma once
// ColliderShape: a collider's geometry with its object's lossy scale applied,
// in the shape's own frame; ShapePose: where that frame sits in the world.
//
// Scaling rules (absolute values of the lossy scale s):
// - box: half extents = m_Size / 2 x s per axis;
// - sphere: radius = m_Radius x the largest of s;
// - capsule: radius = m_Radius x the larger of s on the two axes across
//   m_Direction, total height = max(m_Height x s along it, 2 x radius);
// - mesh: every vertex multiplied by s per axis (signs kept).
// The frame's origin is the object's position plus its rotation applied to
// m_Center x s (signed); its rotation is the object's world rotation.
#include <memory>

#include "engine/math/quat.h"
#include "engine/math/triangle_mesh.h"
#include "engine/math/vec3.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 halfExtents;                          // box
    float radius = 0;                          // sphere, capsule
    float height = 0;                          // capsule: end to end along `axis`, caps included
    int axis = 1;                              // capsule: 0 x, 1 y, 2 z
    std::shared_ptr<const TriangleMesh> mesh;  // mesh: local, unscaled vertices
    Vec3 meshScale = Vec3::One();              // mesh: applied to every vertex

    bool operator==(const ColliderShape&) const = default;
};

struct ShapePose {
    Vec3 position;
    Quat rotation;

    Vec3 TransformPoint(Vec3 local) const { return position + rotation * local; }
    bool operator==(const ShapePose&) const = default;
};

}  // namespace engine
