#pragma once
// NavWorld: the world's navigation service (world.System<NavWorld>()). It holds
// the baked mesh and its query object, and moves the agents.
//
// Baking runs only when asked: Bake() with world-space static geometry (the
// scene's NavMeshSurface does it when it starts, from the physics colliders),
// or an explicit call of the scene loader or a test. A bake replaces the whole
// mesh; area volumes are those active and enabled at that moment (a volume
// changed later takes effect at the next bake); carving obstacles cut in where
// they stand. Every enabled agent then places itself on the new mesh and plans
// its path again.
//
// Each frame, in the timer phase before routines, delayed calls and tweens
// (PhaseOrder -10), at scaled time (nothing moves at time scale 0):
//  1. carving obstacles that moved and settled re-cut their tiles;
//  2. every enabled agent takes up outside moves of its transform, re-plans
//     where the mesh changed, and works out where its path wants it to go;
//  3. avoidance between agents adjusts those velocities (nav_steering.h);
//  4. every agent moves along its corridor and writes its transform.
// A tween that moves an agent's object in the same phase runs after step 4;
// the agent takes up that position in the next frame's step 2.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world_system.h"
#include "engine/math/bounds.h"
#include "engine/math/triangle_mesh.h"
#include "engine/nav/nav_bake.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_path.h"
#include "engine/nav/nav_settings.h"
#include "engine/nav/nav_volume.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class Object;

namespace nav {
class Query;
}

class NavWorld final : public WorldSystem {
public:
    explicit NavWorld(World& world);
    ~NavWorld() override;
    int PhaseOrder() const override { return -10; }

    // Loaded from content when the system is made; a change applies from the
    // next bake (area costs at once).
    const NavSettings& Settings() const { return _settings; }
    void SetSettings(const NavSettings& settings);

    // Bakes from world-space geometry and the world's area volumes. `owner`
    // (optional) is the object the mesh belongs to: ReleaseFrom(owner) clears
    // it. False when nothing could be baked (the old mesh is gone either way).
    bool Bake(const TriangleMesh& geometry, const Object* owner = nullptr);
    // The same with the area volumes given instead of looked up.
    bool Bake(const TriangleMesh& geometry, std::vector<NavVolume> areaVolumes,
              const Object* owner = nullptr);
    // Drops the mesh; agents are then off it.
    void Clear();
    // Clears the mesh when `owner` baked it.
    void ReleaseFrom(const Object& owner);

    bool HasMesh() const { return _query != nullptr; }
    // Changes with every bake and every rebuilt tile.
    uint64_t MeshVersion() const { return _meshVersion; }
    int TileCount() const;
    int PolygonCount() const;

    // Queries (see nav_mesh.h for the rules).
    bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance, int areaMask);
    bool CalculatePath(Vec3 from, Vec3 to, int areaMask, NavPath& path);
    bool Raycast(Vec3 from, Vec3 to, NavMeshHit& hit, int areaMask);
    float PathLength(Vec3 from, Vec3 to);
    float AreaCost(int area) const;
    // Costs below 1 are raised to 1 (the path search needs at least 1).
    void SetAreaCost(int area, float cost);
    int AreaFromName(std::string_view name) const { return _settings.AreaFromName(name); }

    // Engine use (agents and obstacles) -----------------------------------
    nav::Query* Query() { return _query.get(); }
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    // Volumes of the blocking (not carving) obstacles, as of this frame.
    const std::vector<NavVolume>& Blockers() const { return _blockers; }

    void OnFrameTimers() override;

private:
    // Forgets the mesh without telling the agents yet.
    void DropMesh();
    void Install(std::unique_ptr<nav::Baker> baker, std::vector<NavVolume> areaVolumes,
                 const Object* owner);
    std::vector<NavVolume> BakeVolumes() const;
    void Rebuild(const Bounds& region);
    // A carving obstacle's cut reaches one agent height below its box.
    NavVolume CutOf(const NavMeshObstacle& obstacle) const;
    void Cut(NavMeshObstacle& obstacle, double now) const;
    void UpdateObstacles(double now);
    void PlaceAgents();
    std::vector<NavMeshAgent*> LiveAgents();

    NavSettings _settings;
    std::unique_ptr<nav::Baker> _baker;
    nav::NavMeshPtr _mesh;
    std::unique_ptr<nav::Query> _query;
    uint64_t _meshVersion = 0;
    Ref<Object> _owner;
    std::vector<NavVolume> _areaVolumes;
    std::vector<Ref<NavMeshAgent>> _agents;
    std::vector<Ref<NavMeshObstacle>> _obstacles;
    std::vector<NavVolume> _blockers;
    NavPath _sharedPath;
};

}  // namespace engine
