/*
 * Builds the box levels used by the navigation tests, and a 2D check that tells whether a path leg
 * cuts through a box's footprint. The level functions start from an empty mesh and append boxes
 * through AddBox, so one index list covers the whole level. SegmentCrossesRect keeps no state and
 * ignores y.
 */
#include "tests/engine/nav/nav_level.h"

#include <algorithm>
#include <utility>

namespace engine::navtest {

void AddBox(TriangleMesh& mesh, Vec3 min, Vec3 max, bool flip) {
    // Taken before the vertices are pushed, so the indices point at this box's own corners: the
    // second box in a mesh starts at 8.
    const auto base = static_cast<int32_t>(mesh.vertices.size());
    for (int i = 0; i < 8; ++i) {
        mesh.vertices.push_back(
            {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z});
    }
    // Corners by bits: 1 = +x, 2 = +y, 4 = +z. Each face as a quad whose
    // (a, b, c) gives an outward Cross(b - a, c - a).
    const int faces[6][4] = {
        {0, 4, 6, 2},  // -x
        {1, 3, 7, 5},  // +x
        {0, 1, 5, 4},  // -y
        {2, 6, 7, 3},  // +y
        {0, 2, 3, 1},  // -z
        {4, 5, 7, 6},  // +z
    };
    for (const auto& f : faces) {
        // Splits the quad along its a-c diagonal, which keeps the same winding in both halves.
        int tris[2][3] = {{f[0], f[1], f[2]}, {f[0], f[2], f[3]}};
        for (auto& t : tris) {
            if (flip) std::swap(t[1], t[2]);
            for (int k : t) mesh.indices.push_back(base + k);
        }
    }
}

TriangleMesh WallAndGapLevel() {
    TriangleMesh mesh;
    AddBox(mesh, {-10, -0.2f, -5}, {10, 0, 5});
    AddBox(mesh, {-0.25f, 0, -5}, {0.25f, 2, 3});
    AddBox(mesh, {12, -0.2f, -5}, {20, 0, 5});
    return mesh;
}

TriangleMesh OpenFloor() {
    TriangleMesh mesh;
    AddBox(mesh, {-10, -0.2f, -5}, {10, 0, 5});
    return mesh;
}

TriangleMesh Corridor() {
    TriangleMesh mesh;
    AddBox(mesh, {-10, -0.2f, -1.5f}, {10, 0, 1.5f});
    AddBox(mesh, {-10, 0, -1.8f}, {10, 2, -1.5f});
    AddBox(mesh, {-10, 0, 1.5f}, {10, 2, 1.8f});
    return mesh;
}

bool SegmentCrossesRect(Vec3 a, Vec3 b, Vec3 min, Vec3 max) {
    // Liang-Barsky clipping in (x, z).
    float t0 = 0;
    float t1 = 1;
    const float d[2] = {b.x - a.x, b.z - a.z};
    const float p[2] = {a.x, a.z};
    const float lo[2] = {min.x, min.z};
    const float hi[2] = {max.x, max.z};
    for (int axis = 0; axis < 2; ++axis) {
        // A segment with no extent on this axis would divide by zero below, so it is only tested
        // for lying between the two sides, edges included.
        if (d[axis] == 0) {
            if (p[axis] < lo[axis] || p[axis] > hi[axis]) return false;
            continue;
        }
        float ta = (lo[axis] - p[axis]) / d[axis];
        float tb = (hi[axis] - p[axis]) / d[axis];
        // A segment running towards the negative side meets the high edge first. From x 5 to -5
        // against -0.25..0.25 this gives ta 0.525 and tb 0.475 before the swap.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        // Equal values pass, so touching a corner or an edge counts as crossing.
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace engine::navtest
