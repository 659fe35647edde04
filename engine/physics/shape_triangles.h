#pragma once
// The triangles of a ColliderShape in its own frame (winding and resolution
// as static_geometry.h states). A mesh shape must pass CheckTriangleMesh.
#include "engine/math/triangle_mesh.h"
#include "engine/physics/collider_shape.h"

namespace engine {

inline constexpr int kRoundSegments = 8;  // around the axis
inline constexpr int kRoundBands = 4;     // from a pole to the equator

TriangleMesh ShapeTriangles(const ColliderShape& shape);

}  // namespace engine
