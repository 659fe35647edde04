/*
 * Turns a triangle mesh into a tiled Detour navigation mesh by running Recast on one tile at a
 * time. The Baker constructor prepares what the tiles share: checked triangles with their areas,
 * the tile grid, and a bucket of triangle indices per tile. Build fills a new mesh over that grid,
 * while RebuildTiles replaces the tiles a changed region can affect. Both go through PlaceTile,
 * which swaps in whatever BuildTile produces, so a rebuilt tile follows the same steps as a first
 * bake. Volumes are passed to each call and are not part of the shared state.
 */
#include "engine/nav/nav_bake.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/log/log.h"

namespace engine::nav {
namespace {

// Tiles and polygons share the 22 bits a 32-bit polygon id leaves beside its
// salt; at most 2^14 tiles.
constexpr int kMaxTileBits = 14;
constexpr int kIdBits = 22;
// Detour's own limit per polygon is also 6; a larger value would make dtCreateNavMeshData refuse
// the tile.
constexpr int kVertsPerPoly = 6;
constexpr float kEdgeMaxLength = 12.0f;  // world units
constexpr float kSimplification = 1.3f;  // cells
constexpr int kMinRegionCells = 8 * 8;   // isolated islands smaller than this go
constexpr int kMergeRegionCells = 20 * 20;
constexpr float kDetailSampleCells = 6.0f;

class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }

protected:
    // Only errors reach the engine log; Recast's warnings and progress messages are dropped.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) {
            Log::Error("Navigation bake: {}", std::string_view(msg, static_cast<size_t>(len)));
        }
    }
};

// Recast objects own inner arrays, so each needs its matching rcFree call. Wrapping them in
// unique_ptr lets BuildTile return early from a failed step without leaking.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Rounds up to a power of two: 5 gives 8, 8 stays 8, and anything below 2 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

int Log2(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
}

// Compares the normal's vertical share with the cosine of the slope limit. The absolute value
// makes winding irrelevant, and a degenerate triangle with zero length is never walkable. With a
// 45 degree limit (0.707), a 30 degree slope passes at 0.866 and a 60 degree one fails at 0.5.
bool Walkable(const float* a, const float* b, const float* c, float cosSlope) {
    const float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                        e0[0] * e1[1] - e0[1] * e1[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    return length > 0 && std::abs(n[1]) / length >= cosSlope;
}

}  // namespace

// Freeing the mesh also frees the tile data it owns, which PlaceTile hands over with
// DT_TILE_FREE_DATA.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

// Plain holder for a buffer allocated by Detour; it does not free itself. Null data means there is
// nothing to place, either because the tile has no walkable surface or because a step failed.
struct Baker::TileData {
    unsigned char* data = nullptr;
    int size = 0;
};

Baker::Baker(const NavSettings& settings, const TriangleMesh& geometry) : _settings(settings) {
    _vertices.reserve(geometry.vertices.size() * 3);
    for (Vec3 v : geometry.vertices) {
        _vertices.insert(_vertices.end(), {v.x, v.y, v.z});
    }
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    for (int t = 0; t < geometry.TriangleCount(); ++t) {
        const int32_t* tri = &geometry.indices[static_cast<size_t>(t) * 3];
        // Later code indexes the vertex array without checks, so bad triangles must be dropped
        // here. The indices used from now on count only the kept triangles.
        if (tri[0] < 0 || tri[1] < 0 || tri[2] < 0 || tri[0] >= vertexCount ||
            tri[1] >= vertexCount || tri[2] >= vertexCount) {
            Log::Error("Navigation bake: triangle {} names a vertex that does not exist; skipped",
                       t);
            continue;
        }
        _triangles.insert(_triangles.end(), {tri[0], tri[1], tri[2]});
    }
    if (vertexCount > 0) rcCalcBounds(_vertices.data(), vertexCount, _min, _max);

    const float cosSlope = std::cos(settings.maxSlope * 3.14159265358979f / 180.0f);
    const size_t triangleCount = _triangles.size() / 3;
    _triAreas.resize(triangleCount);
    for (size_t t = 0; t < triangleCount; ++t) {
        const float* a = &_vertices[static_cast<size_t>(_triangles[t * 3]) * 3];
        const float* b = &_vertices[static_cast<size_t>(_triangles[t * 3 + 1]) * 3];
        const float* c = &_vertices[static_cast<size_t>(_triangles[t * 3 + 2]) * 3];
        // Steep triangles are kept with the null area rather than removed, because they must still
        // be rasterized as solid obstacles.
        _triAreas[t] =
            Walkable(a, b, c, cosSlope) ? DetourArea(NavSettings::kWalkable) : RC_NULL_AREA;
    }

    // Tiles: grow them until the grid fits the id bits.
    _tileCells = settings.tileSize;
    // Doubling the tile edge cuts the tile count to about a quarter. With 64 cells of 0.25 a tile
    // is 16 units, so a 4000 x 4000 level needs 250 x 250 = 62500 tiles, over the limit of 16384;
    // at 128 cells it needs 125 x 125 = 15625 and fits.
    for (;;) {
        _tileWidth = static_cast<float>(_tileCells) * settings.cellSize;
        _tilesX = std::max(1, static_cast<int>(std::ceil((_max[0] - _min[0]) / _tileWidth)));
        _tilesZ = std::max(1, static_cast<int>(std::ceil((_max[2] - _min[2]) / _tileWidth)));
        if (_tilesX * _tilesZ <= (1 << kMaxTileBits)) break;
        _tileCells *= 2;
    }
    const int radiusCells = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize));
    // The border lets a tile see geometry beyond its edge, so erosion and regions agree with the
    // neighbour's. A radius of 0.5 with 0.2 cells gives 3 + 3 = 6 cells.
    _borderCells = radiusCells + 3;

    _buckets.assign(static_cast<size_t>(_tilesX * _tilesZ), {});
    const float border = static_cast<float>(_borderCells) * settings.cellSize;
    // Files each triangle under the tiles its XZ box touches once widened by the border. With 16
    // unit tiles and a 1.5 border, a triangle spanning 15 to 15.5 reaches from 13.5 to 17 and
    // lands in tiles 0 and 1. Clamping keeps geometry on the outer edge of the grid in the last
    // tile.
    for (size_t t = 0; t < triangleCount; ++t) {
        float lo[2] = {1e30f, 1e30f};
        float hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* v = &_vertices[static_cast<size_t>(_triangles[t * 3 + k]) * 3];
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        const int x0 = std::clamp(
            static_cast<int>(std::floor((lo[0] - border - _min[0]) / _tileWidth)), 0, _tilesX - 1);
        const int x1 = std::clamp(
            static_cast<int>(std::floor((hi[0] + border - _min[0]) / _tileWidth)), 0, _tilesX - 1);
        const int z0 = std::clamp(
            static_cast<int>(std::floor((lo[1] - border - _min[2]) / _tileWidth)), 0, _tilesZ - 1);
        const int z1 = std::clamp(
            static_cast<int>(std::floor((hi[1] + border - _min[2]) / _tileWidth)), 0, _tilesZ - 1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                _buckets[static_cast<size_t>(z * _tilesX + x)].push_back(static_cast<int>(t));
            }
        }
    }
}

Baker::~Baker() = default;

// Runs the whole Recast pipeline for one tile and changes neither the baker nor a mesh. An empty
// result covers both a tile without walkable ground and a failed step.
Baker::TileData Baker::BuildTile(int tx, int tz, const std::vector<NavVolume>& volumes) const {
    const std::vector<int>& bucket = _buckets[static_cast<size_t>(tz * _tilesX + tx)];
    if (bucket.empty()) return {};

    BuildContext context;
    rcConfig cfg{};
    cfg.cs = _settings.cellSize;
    cfg.ch = _settings.cellHeight;
    cfg.walkableSlopeAngle = _settings.maxSlope;
    // Height and radius round up and climb rounds down, so voxel rounding never grants more room
    // or a higher step than the settings allow. A height of 2 with 0.3 cells gives 7 cells, and a
    // climb of 0.4 gives 1. Recast needs a walkable height of at least 3.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(_settings.agentHeight / cfg.ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(_settings.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(_settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(kEdgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = kSimplification;
    cfg.minRegionArea = kMinRegionCells;
    cfg.mergeRegionArea = kMergeRegionCells;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.tileSize = _tileCells;
    cfg.borderSize = _borderCells;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cfg.cs * kDetailSampleCells;
    cfg.detailSampleMaxError = cfg.ch;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = _min[0] + static_cast<float>(tx) * _tileWidth - border;
    // Tiles share the full vertical range, so their heights are quantized from the same origin and
    // edges of neighbouring tiles line up.
    cfg.bmin[1] = _min[1];
    cfg.bmin[2] = _min[2] + static_cast<float>(tz) * _tileWidth - border;
    cfg.bmax[0] = _min[0] + static_cast<float>(tx + 1) * _tileWidth + border;
    cfg.bmax[1] = _max[1];
    cfg.bmax[2] = _min[2] + static_cast<float>(tz + 1) * _tileWidth + border;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        return {};
    }
    for (int t : bucket) {
        const auto index = static_cast<size_t>(t) * 3;
        if (!rcRasterizeTriangle(&context, &_vertices[static_cast<size_t>(_triangles[index]) * 3],
                                 &_vertices[static_cast<size_t>(_triangles[index + 1]) * 3],
                                 &_vertices[static_cast<size_t>(_triangles[index + 2]) * 3],
                                 _triAreas[static_cast<size_t>(t)], *solid, cfg.walkableClimb)) {
            return {};
        }
    }
    // The order matters: this filter can make low obstacles walkable again, so the ledge and
    // headroom filters must run afterwards to have the last word.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid,
                                            *open)) {
        return {};
    }
    // The solid field is no longer needed; releasing it now lowers peak memory for the later
    // stages.
    solid.reset();

    // Volumes by area index, so that the higher index is marked last and wins.
    std::vector<const NavVolume*> ordered;
    for (const NavVolume& volume : volumes) {
        // A footprint needs three corners to enclose anything. The test below compares X and Z
        // with the tile including its border, since a volume just outside the tile can still
        // affect erosion inside it.
        if (volume.footprint.size() < 3 || !NavSettings::IsValidArea(volume.area)) continue;
        const Bounds b = volume.WorldBounds();
        if (b.Max().x < cfg.bmin[0] || b.Min().x > cfg.bmax[0] || b.Max().z < cfg.bmin[2] ||
            b.Min().z > cfg.bmax[2]) {
            continue;
        }
        ordered.push_back(&volume);
    }
    // Recast skips cells that are already null, so a later volume cannot bring back ground that is
    // too steep or was cut out. Among walkable areas the later mark replaces the earlier one:
    // where areas 2 and 3 overlap, the result is 3.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const NavVolume* a, const NavVolume* b) { return a->area < b->area; });
    std::vector<float> polygon;
    for (const NavVolume* volume : ordered) {
        polygon.clear();
        // Recast reads only X and Z of these points; the height range is passed separately.
        for (Vec3 p : volume->footprint) polygon.insert(polygon.end(), {p.x, 0.0f, p.z});
        const unsigned char area =
            volume->area == NavSettings::kNotWalkable ? RC_NULL_AREA : DetourArea(volume->area);
        // The range starts one climb height lower so that ground slightly below the box still
        // counts. A bottom at 1.0 with a climb of 0.4 marks surfaces from 0.6 up.
        rcMarkConvexPolyArea(&context, polygon.data(), static_cast<int>(volume->footprint.size()),
                             volume->minY - _settings.maxClimb, volume->maxY, area, *open);
    }

    // Eroding after the volumes are marked keeps the agent's radius clear of cut-out areas as well
    // as walls. The distance field must exist before regions are built from it.
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *open) ||
        !rcBuildDistanceField(&context, *open) ||
        !rcBuildRegions(&context, *open, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return {};
    }

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    // Only edges along walls are split to the maximum length; edges shared between regions stay
    // whole.
    if (!contours || !rcBuildContours(&context, *open, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                      *contours, RC_CONTOUR_TESS_WALL_EDGES)) {
        return {};
    }
    if (contours->nconts == 0) return {};

    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys)) return {};
    if (polys->npolys == 0) return {};
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    // Samples surface heights from the compact field, which therefore has to live until this step.
    if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *open, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return {};
    }
    for (int i = 0; i < polys->npolys; ++i) {
        // Each polygon gets one flag bit for its area, so an area mask can serve directly as a
        // query filter: area 3 becomes flag 8. Flags are 16 bits wide, so area indices must stay
        // below 16.
        polys->flags[i] = static_cast<unsigned short>(1u << AreaOfDetour(polys->areas[i]));
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts given to Recast above.
    params.walkableHeight = _settings.agentHeight;
    params.walkableRadius = _settings.agentRadius;
    params.walkableClimb = _settings.maxClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // Recast has already taken the border off the polygon mesh bounds. Using the bounds in cfg
    // instead would shift the tile by the border width.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    TileData tile;
    if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) {
        Log::Error("Navigation bake: Detour refused tile ({}, {})", tx, tz);
        return {};
    }
    return tile;
}

void Baker::PlaceTile(dtNavMesh& mesh, int tx, int tz,
                      const std::vector<NavVolume>& volumes) const {
    // The old tile goes first because Detour refuses to add to an occupied slot. It goes even if
    // the new build yields nothing, so ground that has disappeared does not linger. Polygon
    // references into the removed tile stop being valid.
    if (const dtTileRef old = mesh.getTileRefAt(tx, tz, 0)) mesh.removeTile(old, nullptr, nullptr);
    TileData tile = BuildTile(tx, tz, volumes);
    if (!tile.data) return;
    if (dtStatusFailed(mesh.addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        Log::Error("Navigation bake: could not add tile ({}, {})", tx, tz);
        // The mesh takes ownership of the buffer only when addTile succeeds, so a refused buffer
        // must be freed here.
        dtFree(tile.data);
    }
}

// Returns null only when the mesh itself cannot be set up. A tile that fails is left empty and the
// rest are still built.
NavMeshPtr Baker::Build(const std::vector<NavVolume>& volumes) {
    NavMeshPtr mesh(dtAllocNavMesh());
    const int tileBits = std::min(Log2(NextPow2(_tilesX * _tilesZ)), kMaxTileBits);
    dtNavMeshParams params{};
    rcVcopy(params.orig, _min);
    params.tileWidth = _tileWidth;
    params.tileHeight = _tileWidth;
    params.maxTiles = 1 << tileBits;
    // Tiles and polygons split the id bits between them. A 10 x 10 grid rounds up to 128 tiles, or
    // 7 bits, leaving 15 bits for 32768 polygons per tile; at the full 14 tile bits only 256
    // remain.
    params.maxPolys = 1 << (kIdBits - tileBits);
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        Log::Error("Navigation bake: Detour refused a {} x {} tile grid", _tilesX, _tilesZ);
        return nullptr;
    }
    for (int z = 0; z < _tilesZ; ++z) {
        for (int x = 0; x < _tilesX; ++x) PlaceTile(*mesh, x, z, volumes);
    }
    return mesh;
}

// The mesh must use this baker's grid, and the volumes must be the full current list, because
// affected tiles are built again from scratch. Returns how many tiles were processed, including
// those that came out empty.
int Baker::RebuildTiles(dtNavMesh& mesh, const Bounds& region,
                        const std::vector<NavVolume>& volumes) {
    const auto tileOf = [this](float v, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((v - origin) / _tileWidth)), 0, count - 1);
    };
    // Erosion and the border reach this far into neighbouring tiles.
    const float reach = static_cast<float>(_borderCells) * _settings.cellSize;
    // This test has to come before tileOf, whose clamping would otherwise pull a distant region
    // onto the edge tiles and rebuild them for nothing.
    if (region.Max().x + reach < _min[0] || region.Max().z + reach < _min[2] ||
        region.Min().x - reach > _min[0] + static_cast<float>(_tilesX) * _tileWidth ||
        region.Min().z - reach > _min[2] + static_cast<float>(_tilesZ) * _tileWidth) {
        return 0;
    }
    // With 16 unit tiles and a reach of 1.5, a region from 14 to 15 widens to 12.5 to 16.5 and
    // rebuilds tiles 0 and 1.
    const int x0 = tileOf(region.Min().x - reach, _min[0], _tilesX);
    const int x1 = tileOf(region.Max().x + reach, _min[0], _tilesX);
    const int z0 = tileOf(region.Min().z - reach, _min[2], _tilesZ);
    const int z1 = tileOf(region.Max().z + reach, _min[2], _tilesZ);
    int rebuilt = 0;
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            PlaceTile(mesh, x, z, volumes);
            ++rebuilt;
        }
    }
    return rebuilt;
}

}  // namespace engine::nav
