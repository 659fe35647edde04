#pragma once
// NavMesh: static queries on the current world's navigation mesh (NavWorld).
// With no current world or no baked mesh every query finds nothing.
//
// SamplePosition: the mesh point nearest `source` (straight distance) within
// `maxDistance`, over the areas of `areaMask`; hit.position, distance, area.
// CalculatePath: maps both ends onto the mesh (within the snap extents, see
// nav_query.h) and fills `path` with the straight path: Complete to the end,
// or Partial to the reachable point nearest to it. False (Invalid, no corners)
// when an end is off the mesh.
// Raycast: walks the mesh surface from `from` straight towards `to`; true when
// a wall (the mesh edge) stops it: hit.position where, hit.normal the wall's,
// hit.distance how far. False when `to` is reached (hit.position = `to` on the
// mesh). From a point off the mesh: true, stopped at `from`.
// PathLength: the length of the complete path between two points over all
// areas, 0 when there is none: a partial or invalid path, or fewer than two
// corners. It computes into one path object kept by the world for every call,
// so it allocates nothing once that has grown; not re-entrant.
#include <string_view>

#include "engine/math/vec3.h"
#include "engine/nav/nav_path.h"

namespace engine {

class NavMesh {
public:
    static constexpr int kAllAreas = -1;

    static bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance,
                               int areaMask = kAllAreas);
    static bool CalculatePath(Vec3 from, Vec3 to, int areaMask, NavPath& path);
    static bool Raycast(Vec3 from, Vec3 to, NavMeshHit& hit, int areaMask = kAllAreas);
    static float PathLength(Vec3 from, Vec3 to);
    // The index of a named area (content/nav/settings.json), -1 for none.
    static int AreaFromName(std::string_view name);
    static float AreaCost(int area);
    static void SetAreaCost(int area, float cost);
};

}  // namespace engine
