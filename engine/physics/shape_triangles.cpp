/*
 * Turns a collider shape into a triangle list in the shape's own space. Boxes, spheres and
 * capsules are built from corners or rings of vertices, and each of their triangles passes through
 * AddOutward, so the builders may list corners in either winding. Mesh shapes keep their own
 * triangles, scaled, with the winding corrected when the scale mirrors them.
 */
#include "engine/physics/shape_triangles.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// Places (across1, along, across2) on the capsule axis' frame: a cyclic
// permutation, so the winding is kept.
Vec3 OnAxis(int axis, float along, float across1, float across2) {
    // Any axis other than 0 or 2 is treated as Y.
    switch (axis) {
        case 0:
            return {along, across2, across1};
        case 2:
            return {across2, across1, along};
        default:
            return {across1, along, across2};
    }
}

// Adds triangle (a, b, c) turned so that its normal points away from the
// segment from `low` to `high` (the solid's core).
void AddOutward(TriangleMesh& mesh, int32_t a, int32_t b, int32_t c, Vec3 low, Vec3 high) {
    // These references stay valid because only the index list grows below.
    const Vec3& pa = mesh.vertices[static_cast<size_t>(a)];
    const Vec3& pb = mesh.vertices[static_cast<size_t>(b)];
    const Vec3& pc = mesh.vertices[static_cast<size_t>(c)];
    const Vec3 centroid = (pa + pb + pc) / 3.0f;
    const Vec3 axis = high - low;
    // Finds the core point nearest the centroid. A box or sphere has a core of zero length, where
    // the division would be 0 / 0, so t is 0 and the core is the point `low`.
    const float t =
        axis.SqrLength() > 0 ? Clamp01(Dot(centroid - low, axis) / axis.SqrLength()) : 0.0f;
    const Vec3 outward = centroid - (low + axis * t);
    // A negative dot product means the normal points at the core, and swapping b and c reverses
    // it. The box triangle 0, 2, 6 lies on the -x face but its normal points to +x, so it is
    // stored as 0, 6, 2.
    const bool flip = Dot(Cross(pb - pa, pc - pa), outward) < 0;
    mesh.indices.insert(mesh.indices.end(), {a, flip ? c : b, flip ? b : c});
}

TriangleMesh Box(Vec3 half) {
    TriangleMesh mesh;
    // The bits of a corner's index choose its signs, x in bit 0, y in bit 1, z in bit 2: corner 5
    // is (+x, -y, +z). The face table relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        mesh.vertices.push_back(
            {(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z});
    }
    // Two triangles per face: corners differing in the face's two free axes.
    const int32_t faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                 {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    // Each row goes around its face, so both triangles share the diagonal from f[0] to f[2].
    for (const auto& f : faces) {
        AddOutward(mesh, f[0], f[1], f[2], Vec3::Zero(), Vec3::Zero());
        AddOutward(mesh, f[0], f[2], f[3], Vec3::Zero(), Vec3::Zero());
    }
    return mesh;
}

// A sphere (halfCore 0) or a capsule whose half spheres sit halfCore from the
// centre along `axis`.
TriangleMesh Round(float radius, float halfCore, int axis) {
    TriangleMesh mesh;
    struct Ring {
        float along;
        float radius;
    };
    // Rings run from the low pole to the high one and leave out the poles themselves, which are
    // single vertices.
    std::vector<Ring> rings;
    for (int band = 1; band <= kRoundBands; ++band) {  // lower half, pole to equator
        const float angle = -kPi / 2 + (kPi / 2) * band / kRoundBands;
        rings.push_back({-halfCore + radius * std::sin(angle), radius * std::cos(angle)});
    }
    // A capsule needs a second equator ring, at the other end of its cylinder. For a sphere it
    // would coincide with the last lower ring and give triangles of no area, so band 0 is skipped.
    for (int band = halfCore > 0 ? 0 : 1; band < kRoundBands; ++band) {  // upper half
        const float angle = (kPi / 2) * band / kRoundBands;
        rings.push_back({halfCore + radius * std::sin(angle), radius * std::cos(angle)});
    }
    const Vec3 low = OnAxis(axis, -halfCore, 0, 0);
    const Vec3 high = OnAxis(axis, halfCore, 0, 0);
    mesh.vertices.push_back(OnAxis(axis, -halfCore - radius, 0, 0));
    for (const Ring& ring : rings) {
        for (int s = 0; s < kRoundSegments; ++s) {
            const float turn = 2 * kPi * s / kRoundSegments;
            mesh.vertices.push_back(OnAxis(axis, ring.along, ring.radius * std::cos(turn),
                                           ring.radius * std::sin(turn)));
        }
    }
    mesh.vertices.push_back(OnAxis(axis, halfCore + radius, 0, 0));
    // Vertex 0 is the low pole, so ring vertices start at 1. The modulo closes the ring: the
    // segment after the last is the first again.
    const auto ringVertex = [](size_t ring, int segment) {
        return static_cast<int32_t>(1 + ring * kRoundSegments + (segment % kRoundSegments));
    };
    const auto top = static_cast<int32_t>(mesh.vertices.size() - 1);
    for (int s = 0; s < kRoundSegments; ++s) {
        AddOutward(mesh, 0, ringVertex(0, s), ringVertex(0, s + 1), low, high);
        for (size_t r = 0; r + 1 < rings.size(); ++r) {
            AddOutward(mesh, ringVertex(r, s), ringVertex(r + 1, s), ringVertex(r + 1, s + 1), low,
                       high);
            AddOutward(mesh, ringVertex(r, s), ringVertex(r + 1, s + 1), ringVertex(r, s + 1), low,
                       high);
        }
        AddOutward(mesh, top, ringVertex(rings.size() - 1, s), ringVertex(rings.size() - 1, s + 1),
                   low, high);
    }
    return mesh;
}

}  // namespace

TriangleMesh ShapeTriangles(const ColliderShape& shape) {
    switch (shape.kind) {
        case ShapeKind::Box:
            return Box(shape.halfExtents);
        case ShapeKind::Sphere:
            return Round(shape.radius, 0, 1);
        case ShapeKind::Capsule:
            // The height includes both half spheres: height 2 and radius 0.5 give 0.5. A height
            // below the diameter is clamped to 0 and yields a sphere.
            return Round(shape.radius, std::max(shape.height * 0.5f - shape.radius, 0.0f),
                         shape.axis);
        case ShapeKind::Mesh:
            break;
    }
    TriangleMesh mesh;
    const Vec3 s = shape.meshScale;
    for (const Vec3& v : shape.mesh->vertices) mesh.vertices.push_back(Scale(v, s));
    // An odd number of negative factors turns triangles inside out: (-1, 1, 1) needs the swap,
    // (-1, -1, 1) does not.
    const bool mirrored = s.x * s.y * s.z < 0;
    // Leftover indices that do not fill a triangle are dropped: 7 indices give 2 triangles.
    for (size_t i = 0; i + 2 < shape.mesh->indices.size(); i += 3) {
        const int32_t* t = &shape.mesh->indices[i];
        mesh.indices.insert(mesh.indices.end(),
                            {t[0], mirrored ? t[2] : t[1], mirrored ? t[1] : t[2]});
    }
    return mesh;
}

}  // namespace engine
