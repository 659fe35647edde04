#pragma once
// Static level geometry as world-space triangles, the input of navigation
// mesh baking.
//
// A collider contributes when it is enabled, not a trigger, on an object that
// is active in the hierarchy and not being destroyed, on one of `layers`, and
// moves with no rigid body or with a kinematic one (see
// Collider::AttachedRigidbody). Boxes give 12 triangles; spheres and capsules
// a coarse tessellation (8 segments around, 4 bands per half sphere) that lies
// inside the true surface; mesh colliders their own triangles. Shapes are
// scaled the way the physics world scales them (collider_shape.h).
//
// Winding: for every triangle (a, b, c), Cross(b - a, c - a) points out of
// the solid, so the top face of a floor box has an upward normal. Mesh
// colliders are passed on as authored (mirrored by a negative scale product).
// Colliders are visited in creation order; each one's vertices are appended
// after the previous one's, with no welding.
#include "engine/math/layer_mask.h"
#include "engine/math/triangle_mesh.h"

namespace engine {

class World;

TriangleMesh CollectStaticGeometry(World& world, LayerMask layers);

}  // namespace engine
