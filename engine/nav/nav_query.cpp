/*
 * Answers point, path and ray queries on one Detour mesh. Points are first mapped to a polygon and
 * a position on it; a path then runs through FindCorridor, which picks the polygons, and
 * StraightPath, which pulls the corners out of them. The calls share one filter, reset to the
 * caller's mask before each search, and scratch buffers sized once in the constructor, so one
 * Query must not serve two threads at the same time.
 */
#include "engine/nav/nav_query.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cfloat>
#include <limits>

#include "engine/nav/nav_bake.h"

namespace engine::nav {
namespace {

// Polygon ids are kept as uint32_t and those buffers are handed to Detour as dtPolyRef arrays, so
// a build with 64-bit ids must not compile.
static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "Detour is built with 32-bit polygon ids");

constexpr int kMaxSearchNodes = 4096;

const float* Ptr(const Vec3& v) {
    // Detour reads three consecutive floats from here, so Vec3 must keep x, y and z adjacent and
    // in that order.
    return &v.x;
}
Vec3 ToVec3(const float* v) {
    return {v[0], v[1], v[2]};
}

// The nearest point over every polygon the search box touches.
class NearestPolygon final : public dtPolyQuery {
public:
    NearestPolygon(const dtNavMeshQuery& query, Vec3 center) : _query(query), _center(center) {}

    // Detour may deliver the polygons in several batches, so the best candidate lives in members
    // and carries over between calls. Squared distances are enough for comparing, and on a tie the
    // polygon met first stays.
    void process(const dtMeshTile* /*tile*/, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            if (polys[i]->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            float closest[3];
            if (dtStatusFailed(
                    _query.closestPointOnPoly(refs[i], Ptr(_center), closest, nullptr))) {
                continue;
            }
            const float d = dtVdistSqr(closest, Ptr(_center));
            if (d < _bestDistance) {
                _bestDistance = d;
                _best = refs[i];
                _point = ToVec3(closest);
            }
        }
    }

    dtPolyRef Best() const { return _best; }
    Vec3 Point() const { return _point; }

private:
    const dtNavMeshQuery& _query;
    Vec3 _center;
    dtPolyRef _best = 0;
    Vec3 _point;
    float _bestDistance = std::numeric_limits<float>::infinity();
};

}  // namespace

void Query::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    // The query comes from Detour's own allocator, so it has to go back through Detour rather than
    // through delete.
    dtFreeNavMeshQuery(query);
}

Query::Query(const dtNavMesh& mesh, const NavSettings& settings)
    : _settings(settings),
      _query(dtAllocNavMeshQuery()),
      _filter(std::make_unique<dtQueryFilter>()),
      _polygonBuffer(kMaxPathPolygons),
      _cornerBuffer(static_cast<size_t>(kMaxCorners) * 3),
      _cornerFlags(kMaxCorners),
      _cornerPolygons(kMaxCorners) {
    _query->init(&mesh, kMaxSearchNodes);
    for (int area = 0; area < NavSettings::kMaxAreas; ++area) {
        // Costs are copied into the filter here; SetAreaCost later changes only the filter, not
        // _settings.
        _filter->setAreaCost(DetourArea(area), settings.areas[area].cost);
    }
}

// Defined here because destroying the filter needs the complete dtQueryFilter type, which the
// header only forward declares.
Query::~Query() = default;

const dtQueryFilter& Query::Filter(int areaMask) {
    // Bit i of the mask matches the flag 1 << i that the bake gives polygons of area i. A mask of
    // 5 admits areas 0 and 2, -1 becomes 0xFFFF and admits all 16, and 0 admits none.
    _filter->setIncludeFlags(
        static_cast<unsigned short>(static_cast<uint32_t>(areaMask) & 0xFFFFu));
    _filter->setExcludeFlags(0);
    return *_filter;
}

float Query::AreaCost(int area) const {
    return NavSettings::IsValidArea(area) ? _filter->getAreaCost(DetourArea(area)) : 0.0f;
}

void Query::SetAreaCost(int area, float cost) {
    if (NavSettings::IsValidArea(area)) _filter->setAreaCost(DetourArea(area), cost);
}

bool Query::Nearest(Vec3 p, Vec3 halfExtents, int areaMask, uint32_t& polygon, Vec3& point) {
    NearestPolygon nearest(*_query, p);
    // Detour selects polygons by their bounding boxes, so the nearest point may lie outside the
    // search box. Callers that need a strict limit must check the distance themselves, as Sample
    // does.
    if (dtStatusFailed(
            _query->queryPolygons(Ptr(p), Ptr(halfExtents), &Filter(areaMask), &nearest)) ||
        !nearest.Best()) {
        return false;
    }
    polygon = nearest.Best();
    point = nearest.Point();
    return true;
}

bool Query::Snap(Vec3 p, int areaMask, uint32_t& polygon, Vec3& point) {
    const Vec3 extents{_settings.snapDistance, _settings.agentHeight, _settings.snapDistance};
    return Nearest(p, extents, areaMask, polygon, point);
}

bool Query::Sample(Vec3 source, float maxDistance, int areaMask, NavMeshHit& hit) {
    hit = NavMeshHit{};
    // Written as a negation so that NaN is rejected along with negative distances; zero passes.
    if (!(maxDistance >= 0)) return false;
    uint32_t polygon = 0;
    Vec3 point;
    if (!Nearest(source, {maxDistance, maxDistance, maxDistance}, areaMask, polygon, point)) {
        return false;
    }
    const float distance = Distance(point, source);
    // The search volume is a box, not a sphere: with maxDistance 1, a point 0.9 away in both x and
    // z is inside the box but about 1.27 away. As it was the nearest candidate, no other can be
    // within range either.
    if (distance > maxDistance) return false;
    hit.position = point;
    hit.distance = distance;
    hit.area = AreaOf(polygon);
    hit.hit = true;
    return true;
}

NavPathStatus Query::FindCorridor(uint32_t startPolygon, Vec3 start, uint32_t endPolygon, Vec3 end,
                                  int areaMask, std::vector<uint32_t>& polygons, Vec3& reached) {
    polygons.clear();
    int count = 0;
    const dtStatus status =
        _query->findPath(startPolygon, endPolygon, Ptr(start), Ptr(end), &Filter(areaMask),
                         _polygonBuffer.data(), &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return NavPathStatus::Invalid;
    polygons.assign(_polygonBuffer.begin(), _polygonBuffer.begin() + count);
    reached = end;
    // The corridor is complete only if it ends in the target polygon. One cut off at
    // kMaxPathPolygons ends in another polygon and so also counts as Partial.
    if (polygons.back() == endPolygon && !dtStatusDetail(status, DT_PARTIAL_RESULT)) {
        return NavPathStatus::Complete;
    }
    float closest[3];
    // Moves the target onto the last polygon reached, so that the straight path ends inside the
    // corridor; if this fails, `reached` stays at `end`.
    if (dtStatusSucceed(_query->closestPointOnPoly(polygons.back(), Ptr(end), closest, nullptr))) {
        reached = ToVec3(closest);
    }
    return NavPathStatus::Partial;
}

void Query::StraightPath(Vec3 start, Vec3 end, const std::vector<uint32_t>& polygons,
                         std::vector<Vec3>& corners) {
    corners.clear();
    int count = 0;
    if (polygons.empty() ||
        dtStatusFailed(_query->findStraightPath(Ptr(start), Ptr(end), polygons.data(),
                                                static_cast<int>(polygons.size()),
                                                _cornerBuffer.data(), _cornerFlags.data(),
                                                _cornerPolygons.data(), &count, kMaxCorners))) {
        return;
    }
    for (int i = 0; i < count; ++i)
        corners.push_back(ToVec3(&_cornerBuffer[static_cast<size_t>(i) * 3]));
}

bool Query::CalculatePath(Vec3 from, Vec3 to, int areaMask, NavPath& path, uint64_t meshVersion) {
    // Everything is reset before the first early return, so a failed call leaves no corners or
    // corridor from an earlier one. The status stays Invalid until the corners are known to exist.
    path.ClearCorners();
    path._polygons.clear();
    path._meshVersion = meshVersion;
    uint32_t startPolygon = 0;
    uint32_t endPolygon = 0;
    Vec3 start;
    Vec3 end;
    if (!Snap(from, areaMask, startPolygon, start) || !Snap(to, areaMask, endPolygon, end)) {
        return false;
    }
    Vec3 reached;
    const NavPathStatus status =
        FindCorridor(startPolygon, start, endPolygon, end, areaMask, path._polygons, reached);
    if (status == NavPathStatus::Invalid) return false;
    // Aims at `reached`, not `end`, because a partial corridor does not contain `end`.
    StraightPath(start, reached, path._polygons, path._corners);
    if (path._corners.empty()) {
        path._polygons.clear();
        return false;
    }
    path._status = status;
    return true;
}

bool Query::Raycast(Vec3 from, Vec3 to, int areaMask, NavMeshHit& hit) {
    // Start from the stopped-at-once result, which the early returns below hand back as it is.
    hit = NavMeshHit{};
    hit.position = from;
    hit.hit = true;
    uint32_t startPolygon = 0;
    Vec3 start;
    if (!Snap(from, areaMask, startPolygon, start)) return true;
    hit.position = start;
    hit.area = AreaOf(startPolygon);

    dtRaycastHit ray{};
    ray.path = _polygonBuffer.data();
    ray.maxPath = kMaxPathPolygons;
    const dtQueryFilter& filter = Filter(areaMask);
    if (dtStatusFailed(_query->raycast(startPolygon, Ptr(start), Ptr(to), &filter, 0, &ray, 0))) {
        return true;
    }
    const dtPolyRef last = ray.pathCount > 0 ? ray.path[ray.pathCount - 1] : startPolygon;
    // Detour leaves t at FLT_MAX when the ray reaches its end, so a value up to 1 means a wall.
    // With t = 0.25, a ray from x = 0 to x = 8 stops at x = 2.
    const bool blocked = ray.t <= 1.0f;
    Vec3 position = blocked ? LerpUnclamped(start, to, ray.t) : to;
    float height = position.y;
    // The ray is walked in the xz plane, so the interpolated y need not lie on the surface; the
    // last polygon supplies the height. If the position falls just outside that polygon, the
    // closest point on it is used instead.
    if (dtStatusSucceed(_query->getPolyHeight(last, Ptr(position), &height))) {
        position.y = height;
    } else {
        float closest[3];
        if (dtStatusSucceed(_query->closestPointOnPoly(last, Ptr(position), closest, nullptr))) {
            position = ToVec3(closest);
        }
    }
    hit.position = position;
    hit.normal = blocked ? ToVec3(ray.hitNormal) : Vec3{};
    hit.distance = Distance(start, position);
    hit.area = AreaOf(last);
    hit.hit = blocked;
    return blocked;
}

int Query::AreaOf(uint32_t polygon) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // Zero is Detour's null id, and the lookup fails for an id the mesh does not recognise; both
    // give -1.
    if (!polygon ||
        dtStatusFailed(_query->getAttachedNavMesh()->getTileAndPolyByRef(polygon, &tile, &poly))) {
        return -1;
    }
    return AreaOfDetour(poly->getArea());
}

}  // namespace engine::nav
