#pragma once
// The bake (Recast inside): world-space triangles and volumes in, a tiled
// Detour navigation mesh out. Engine use only; game code sees the queries and
// the agents.
//
// - Triangles are walkable when their slope is at most maxSlope, whichever way
//   they wind (the static geometry comes from several sources that do not agree
//   on winding). Every triangle blocks, walkable or not.
// - The surface is eroded by the agent radius from every edge, ledges higher
//   than maxClimb are cut, and spaces lower than the agent height are dropped.
// - Volumes mark the surfaces whose height lies inside their prism, the bottom
//   lowered by maxClimb so that a box standing on a floor takes that floor.
//   Not Walkable (area 1) cuts the surface, grown by the agent radius like any
//   other edge; where other areas overlap, the higher index wins.
// - Polygons carry their area (Detour area = index + 1) and the flag bit
//   1 << index, which area masks filter on.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/triangle_mesh.h"
#include "engine/nav/nav_settings.h"
#include "engine/nav/nav_volume.h"

class dtNavMesh;

namespace engine::nav {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Detour area id of an area index, and back.
inline unsigned char DetourArea(int area) {
    return static_cast<unsigned char>(area + 1);
}
inline int AreaOfDetour(unsigned char detourArea) {
    return static_cast<int>(detourArea) - 1;
}

class Baker {
public:
    Baker(const NavSettings& settings, const TriangleMesh& geometry);
    ~Baker();
    Baker(const Baker&) = delete;
    Baker& operator=(const Baker&) = delete;

    // A mesh with every tile that has walkable surface; nullptr (and an error
    // line) when Detour refuses the mesh parameters.
    NavMeshPtr Build(const std::vector<NavVolume>& volumes);
    // Rebuilds the tiles of `mesh` that `region` touches (x and z), with these
    // volumes; returns how many were rebuilt.
    int RebuildTiles(dtNavMesh& mesh, const Bounds& region, const std::vector<NavVolume>& volumes);

    int TilesX() const { return _tilesX; }
    int TilesZ() const { return _tilesZ; }

private:
    struct TileData;
    TileData BuildTile(int tx, int tz, const std::vector<NavVolume>& volumes) const;
    void PlaceTile(dtNavMesh& mesh, int tx, int tz, const std::vector<NavVolume>& volumes) const;

    NavSettings _settings;
    std::vector<float> _vertices;            // x, y, z per vertex
    std::vector<int> _triangles;             // three per triangle
    std::vector<unsigned char> _triAreas;    // Detour area of walkable triangles, else 0
    std::vector<std::vector<int>> _buckets;  // per tile: triangles touching it with its border
    float _min[3] = {0, 0, 0};
    float _max[3] = {0, 0, 0};
    int _tileCells = 64;
    float _tileWidth = 6.4f;
    int _tilesX = 1;
    int _tilesZ = 1;
    int _borderCells = 0;
};

}  // namespace engine::nav
