#pragma once
// The queries (Detour inside) on one baked mesh. Engine use: NavWorld owns one
// and the NavMesh facade and the agents go through it.
//
// Mapping a point onto the mesh: the nearest mesh point, by straight distance,
// among the polygons within snapDistance horizontally and agentHeight
// vertically of it (NavSettings).
// Area masks: bit i admits area i; polygons of other areas are neither
// crossed nor found.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/nav/nav_path.h"
#include "engine/nav/nav_settings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine::nav {

class Query {
public:
    static constexpr int kMaxPathPolygons = 512;
    static constexpr int kMaxCorners = 256;

    Query(const dtNavMesh& mesh, const NavSettings& settings);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // The shared filter, set to `areaMask`; valid until the next call.
    const dtQueryFilter& Filter(int areaMask);
    float AreaCost(int area) const;
    void SetAreaCost(int area, float cost);

    // The nearest mesh point to `p` among the polygons inside the box of these
    // half extents around it.
    bool Nearest(Vec3 p, Vec3 halfExtents, int areaMask, uint32_t& polygon, Vec3& point);
    // Nearest within the snap extents.
    bool Snap(Vec3 p, int areaMask, uint32_t& polygon, Vec3& point);

    bool Sample(Vec3 source, float maxDistance, int areaMask, NavMeshHit& hit);
    // Maps both ends; false (Invalid, no corners) when either is off the mesh.
    bool CalculatePath(Vec3 from, Vec3 to, int areaMask, NavPath& path, uint64_t meshVersion);
    // Polygons from `start` (a point in `startPolygon`) towards `end` (a point
    // in `endPolygon`). `reached` is `end`, or for a partial path the point of
    // the last polygon nearest to it. Invalid leaves `polygons` empty.
    NavPathStatus FindCorridor(uint32_t startPolygon, Vec3 start, uint32_t endPolygon, Vec3 end,
                               int areaMask, std::vector<uint32_t>& polygons, Vec3& reached);
    // Straight path along a corridor into `corners`.
    void StraightPath(Vec3 start, Vec3 end, const std::vector<uint32_t>& polygons,
                      std::vector<Vec3>& corners);
    // A walk along the mesh surface from `from` towards `to`; true when a wall
    // stopped it. From a point off the mesh: stopped at once.
    bool Raycast(Vec3 from, Vec3 to, int areaMask, NavMeshHit& hit);

    // Area index of a polygon, -1 for none.
    int AreaOf(uint32_t polygon) const;
    dtNavMeshQuery& Raw() { return *_query; }

private:
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    NavSettings _settings;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
    std::unique_ptr<dtQueryFilter> _filter;
    std::vector<uint32_t> _polygonBuffer;
    std::vector<float> _cornerBuffer;
    std::vector<unsigned char> _cornerFlags;
    std::vector<uint32_t> _cornerPolygons;
};

}  // namespace engine::nav
