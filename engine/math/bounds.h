#pragma once

#include "engine/math/vec3.h"

namespace engine {

// Axis-aligned box given by its centre and half-size (extents). == compares exactly.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }
    static constexpr Bounds FromCenterSize(Vec3 center, Vec3 size) { return {center, size * 0.5f}; }

    constexpr Vec3 Size() const { return extents * 2.0f; }
    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    constexpr void SetMinMax(Vec3 min, Vec3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Closed box: points on the faces are inside.
    constexpr bool Contains(Vec3 p) const {
        const Vec3 lo = Min();
        const Vec3 hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // Closed boxes: touching faces intersect.
    constexpr bool Intersects(const Bounds& o) const {
        const Vec3 lo = Min(), hi = Max(), olo = o.Min(), ohi = o.Max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
               hi.z >= olo.z;
    }
    // Grows the box just enough to hold p (or o).
    constexpr void Encapsulate(Vec3 p) { SetMinMax(engine::Min(Min(), p), engine::Max(Max(), p)); }
    constexpr void Encapsulate(const Bounds& o) {
        SetMinMax(engine::Min(Min(), o.Min()), engine::Max(Max(), o.Max()));
    }
    // Grows the size by amount on every axis (extents by amount / 2).
    constexpr void Expand(float amount) { extents += Vec3{amount, amount, amount} * 0.5f; }
    constexpr void Expand(Vec3 amount) { extents += amount * 0.5f; }

    // The point of the box nearest to p (p itself when inside).
    constexpr Vec3 ClosestPoint(Vec3 p) const {
        const Vec3 lo = Min();
        const Vec3 hi = Max();
        return {Clamp(p.x, lo.x, hi.x), Clamp(p.y, lo.y, hi.y), Clamp(p.z, lo.z, hi.z)};
    }
    // Squared distance from p to the box; 0 inside.
    constexpr float SqrDistance(Vec3 p) const { return (p - ClosestPoint(p)).SqrLength(); }

    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
