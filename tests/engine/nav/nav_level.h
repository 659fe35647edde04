#pragma once
// Small test levels built from boxes, as world-space triangles.
#include "engine/math/triangle_mesh.h"
#include "engine/math/vec3.h"

namespace engine::navtest {

// Twelve triangles, each wound so that Cross(b - a, c - a) points out of the
// box (as the physics module hands them over); `flip` winds them the other way.
void AddBox(TriangleMesh& mesh, Vec3 min, Vec3 max, bool flip = false);

// Floor A: x -10..10, z -5..5, top at y 0. A wall across it at x -0.25..0.25
// from z -5 to 3, 2 high, leaving an opening at z 3..5. Floor B, across a gap
// of 2: x 12..20, z -5..5, top at y 0.
TriangleMesh WallAndGapLevel();
inline constexpr Vec3 kLeft{-5, 0, 0};
inline constexpr Vec3 kRight{5, 0, 0};
inline constexpr Vec3 kAcrossGap{16, 0, 0};

// One open floor: x -10..10, z -5..5, top at y 0.
TriangleMesh OpenFloor();

// A corridor 3 wide: x -10..10, z -1.5..1.5, top at y 0, with walls along
// both long sides.
TriangleMesh Corridor();

// Whether the segment a-b passes through the rectangle [min, max] (x and z).
bool SegmentCrossesRect(Vec3 a, Vec3 b, Vec3 min, Vec3 max);

}  // namespace engine::navtest
