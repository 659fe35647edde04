/*
 * Builds upright prisms from transformed boxes and answers containment questions about them.
 * BoxVolume projects the eight corners onto the ground plane and lets Hull order them
 * counter-clockwise. Overlaps and PushOut rely on that order, because SideDistance takes the
 * outward normal from the direction of each side. Fewer than three footprint points enclose
 * nothing, and both tests then report false.
 */
#include "engine/nav/nav_volume.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/transform.h"

namespace engine {
namespace {

// z-component of (b - a) x (c - a) in the (x, z) plane; > 0 turns counter-clockwise.
float Turn(Vec3 a, Vec3 b, Vec3 c) {
    return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

// Andrew's monotone chain over (x, z).
std::vector<Vec3> Hull(std::vector<Vec3> points) {
    std::sort(points.begin(), points.end(),
              [](Vec3 a, Vec3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    // Each of the two passes adds at most one entry per point, so twice the count is enough room.
    std::vector<Vec3> hull(points.size() * 2);
    size_t k = 0;
    // Lower chain. Popping on a zero turn also drops duplicates and points along a side: the eight
    // corners of an unrotated box fall in pairs on four spots, and four points remain.
    for (Vec3 p : points) {
        while (k >= 2 && Turn(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // Upper chain, walked back from the point before the last. The bound `lower` keeps the
    // finished lower chain from being popped.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The walk back ends on the starting point again, so that repeated entry is cut off.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// Signed distance of (x, z) of p outside the side a -> b of a counter-clockwise
// footprint, and the side's outward normal.
float SideDistance(Vec3 a, Vec3 b, Vec3 p, Vec3& normal) {
    const Vec3 edge{b.x - a.x, 0, b.z - a.z};
    // For a side running along +x the inside lies towards +z, and this gives (0, 0, -1), pointing
    // out.
    normal = Vec3{edge.z, 0, -edge.x}.Normalized();
    return (p.x - a.x) * normal.x + (p.z - a.z) * normal.z;
}

}  // namespace

Bounds NavVolume::WorldBounds() const {
    Bounds bounds{};
    if (footprint.empty()) return bounds;
    bounds = Bounds::FromMinMax({footprint[0].x, minY, footprint[0].z},
                                {footprint[0].x, maxY, footprint[0].z});
    for (Vec3 p : footprint) bounds.Encapsulate(Vec3{p.x, minY, p.z});
    return bounds;
}

bool NavVolume::Overlaps(Vec3 point, float margin, float bottom, float top) const {
    if (footprint.size() < 3 || top < minY || bottom > maxY) return false;
    Vec3 normal;
    for (size_t i = 0; i < footprint.size(); ++i) {
        const Vec3 a = footprint[i];
        const Vec3 b = footprint[(i + 1) % footprint.size()];
        if (SideDistance(a, b, point, normal) >= margin) return false;
    }
    return true;
}

bool NavVolume::PushOut(Vec3& point, float margin) const {
    if (footprint.size() < 3) return false;
    // Inside, the distances are negative or below the margin, so the largest one belongs to the
    // nearest side.
    float nearest = -std::numeric_limits<float>::infinity();
    Vec3 outward;
    for (size_t i = 0; i < footprint.size(); ++i) {
        Vec3 normal;
        const float d =
            SideDistance(footprint[i], footprint[(i + 1) % footprint.size()], point, normal);
        if (d >= margin) return false;
        if (d > nearest) {
            nearest = d;
            outward = normal;
        }
    }
    // Example: square from -1 to 1, margin 0.5, point at x = 0.8, z = 0. The nearest side is at
    // -0.2, so the point moves 0.7 to x = 1.5, exactly on the grown side.
    point += outward * (margin - nearest);
    return true;
}

NavVolume BoxVolume(const Transform& transform, Vec3 center, Vec3 size, int area) {
    const Vec3 half = size * 0.5f;
    std::vector<Vec3> corners;
    corners.reserve(8);
    NavVolume volume;
    volume.area = area;
    volume.minY = std::numeric_limits<float>::infinity();
    volume.maxY = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < 8; ++i) {
        const Vec3 local{center.x + ((i & 1) ? half.x : -half.x),
                         center.y + ((i & 2) ? half.y : -half.y),
                         center.z + ((i & 4) ? half.z : -half.z)};
        const Vec3 world = transform.TransformPoint(local);
        corners.push_back(world);
        volume.minY = std::min(volume.minY, world.y);
        volume.maxY = std::max(volume.maxY, world.y);
    }
    volume.footprint = Hull(std::move(corners));
    return volume;
}

}  // namespace engine
