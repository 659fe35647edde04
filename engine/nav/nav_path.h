#pragma once
// Results of navigation queries: a path with its corners and status, and a hit
// record for sampling and mesh ray casts.
#include <cstdint>
#include <vector>

#include "engine/math/vec3.h"

namespace engine {

namespace nav {
class Query;
}
class NavMeshAgent;

// Complete: the path reaches the mapped end point. Partial: the end cannot be
// reached; the path leads to the reachable point nearest to it. Invalid: no
// path (an end off the mesh, no mesh, or never computed).
enum class NavPathStatus { Complete = 0, Partial = 1, Invalid = 2 };

// A reusable path: computing into the same object again reuses its storage, so
// repeated queries allocate nothing once it has grown.
class NavPath {
public:
    NavPathStatus Status() const { return _status; }
    // The straight path: the start point on the mesh, each turning point, then
    // the end (or the partial end).
    const std::vector<Vec3>& Corners() const { return _corners; }
    int CornerCount() const { return static_cast<int>(_corners.size()); }
    // Sum of the straight distances between consecutive corners.
    float Length() const;
    // Drops the corners; the status becomes Invalid.
    void ClearCorners();

private:
    friend class nav::Query;
    friend class NavMeshAgent;

    std::vector<Vec3> _corners;
    NavPathStatus _status = NavPathStatus::Invalid;
    // The polygon corridor behind the corners, valid for one mesh version.
    std::vector<uint32_t> _polygons;
    uint64_t _meshVersion = 0;
};

// hit: for sampling, a point was found; for a ray cast, the ray was stopped
// before its end. position: the point found (sampling) or where the ray
// stopped (its end when not stopped). normal: the wall's normal where a ray
// was stopped, else zero. distance: from the query point (for a ray cast, its
// start mapped onto the mesh) to position.
// area: the area index of the polygon at position (-1 when nothing was found).
struct NavMeshHit {
    Vec3 position;
    Vec3 normal;
    float distance = 0;
    int area = -1;
    bool hit = false;

    // The area as a mask bit (0 when none).
    int Mask() const { return area >= 0 ? (1 << area) : 0; }
};

}  // namespace engine
