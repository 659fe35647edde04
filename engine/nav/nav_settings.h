#pragma once
// NavSettings: how the navigation mesh is baked and how points are mapped onto
// it. Read from content/nav/settings.json (keys as the fields below; missing
// keys keep their defaults, bad values are reported and skipped).
//
// Agent shape: agentRadius 0.4, agentHeight 2, maxClimb 0.4 (highest step an
// agent walks up), maxSlope 45 degrees.
// Voxels: cellSize 0.1 across, cellHeight 0.05 up. The mesh surface lies at
// most one cell height above the floor it was baked from (heights round up to
// whole cells), so a character's pivot on a floor samples within 0.05 of the
// mesh; a 0.1 cell height would put a floor lying exactly on a cell boundary
// a full 0.1 up. tileSize is in cells (64 x 0.1 = 6.4 units): tiles are what
// carving obstacles rebuild.
// snapDistance: how far (horizontally; vertically up to agentHeight) a point
// may lie from the mesh and still be mapped onto it by path queries, warps,
// destinations and agents placing themselves.
//
// Areas: indices 0-15 (a polygon's flags carry one bit per area, so 16 is the
// limit). 0 Walkable, 1 Not Walkable (never on the mesh), 2 Jump, 3 and up
// custom. Each has a name and a travel cost (multiplies the length walked on
// it; at least 1).
#include <array>
#include <string>
#include <string_view>

namespace engine {

struct NavArea {
    std::string name;
    float cost = 1.0f;
    bool defined = false;
};

struct NavSettings {
    static constexpr int kMaxAreas = 16;
    static constexpr int kWalkable = 0;
    static constexpr int kNotWalkable = 1;
    static constexpr int kJump = 2;
    static constexpr const char* kContentPath = "nav/settings.json";

    float agentRadius = 0.4f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    float maxSlope = 45.0f;
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    int tileSize = 64;
    float snapDistance = 1.0f;
    std::array<NavArea, kMaxAreas> areas = DefaultAreas();

    static std::array<NavArea, kMaxAreas> DefaultAreas();
    // The settings in content (defaults where the file or a key is missing or
    // bad; each problem is one error line naming the file).
    static NavSettings Load(std::string_view relativePath = kContentPath);

    static bool IsValidArea(int area) { return area >= 0 && area < kMaxAreas; }
    // -1 when no defined area has that name.
    int AreaFromName(std::string_view name) const;
};

}  // namespace engine
