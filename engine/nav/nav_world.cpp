/*
 * Owns the mesh together with the baker that can redo its tiles and the query object built over
 * it, and steps the registered agents each frame. A bake drops the old mesh, cuts the carving
 * obstacles, builds, and then syncs the agents. Afterwards obstacle changes go through Rebuild,
 * which bakes just the touched tiles from the stored area volumes and the current cuts. Both
 * routes issue a new mesh version, by which paths computed on an earlier mesh can be told apart.
 */
#include "engine/nav/nav_world.h"

#include <DetourNavMesh.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_area_volume.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_query.h"
#include "engine/nav/nav_steering.h"

namespace engine {
namespace {

// Mesh versions are unique across worlds, so a path never matches another
// world's mesh.
uint64_t NextMeshVersion() {
    // Numbering starts at 1, so the initial 0 of a NavWorld that has had no mesh is not handed
    // out.
    static uint64_t version = 0;
    return ++version;
}

// Compares the opposite corners of the boxes, so a change of size counts as well as a shift.
bool Moved(const Bounds& a, const Bounds& b, float tolerance) {
    const Vec3 lo = a.Min() - b.Min();
    const Vec3 hi = a.Max() - b.Max();
    return std::max({std::abs(lo.x), std::abs(lo.y), std::abs(lo.z), std::abs(hi.x), std::abs(hi.y),
                     std::abs(hi.z)}) > tolerance;
}

template <typename T>
void Prune(std::vector<Ref<T>>& items) {
    items.erase(std::remove_if(items.begin(), items.end(), [](const Ref<T>& r) { return !r; }),
                items.end());
}

}  // namespace

NavWorld::NavWorld(World& world) : WorldSystem(world), _settings(NavSettings::Load()) {}

NavWorld::~NavWorld() = default;

void NavWorld::SetSettings(const NavSettings& settings) {
    _settings = settings;
    // The query holds its own area costs, so they have to be passed on for a live mesh to use
    // them.
    if (_query) {
        for (int area = 0; area < NavSettings::kMaxAreas; ++area) {
            _query->SetAreaCost(area, settings.areas[area].cost);
        }
    }
}

bool NavWorld::Bake(const TriangleMesh& geometry, const Object* owner) {
    std::vector<NavVolume> volumes;
    for (NavMeshAreaVolume* volume : world().FindObjectsOfType<NavMeshAreaVolume>()) {
        if (!volume->Enabled()) continue;
        if (!NavSettings::IsValidArea(volume->m_Area)) {
            Log::Error("{}: NavMeshAreaVolume area {} is not 0-{}; skipped", volume->Name(),
                       volume->m_Area, NavSettings::kMaxAreas - 1);
            continue;
        }
        volumes.push_back(volume->WorldVolume());
    }
    return Bake(geometry, std::move(volumes), owner);
}

bool NavWorld::Bake(const TriangleMesh& geometry, std::vector<NavVolume> areaVolumes,
                    const Object* owner) {
    // This must come before Install: it clears the carved flags and prunes dead obstacles, which
    // Install then dereferences without a check. Agents are not told until the new mesh is in
    // place, so they sync once per bake.
    DropMesh();
    Install(std::make_unique<nav::Baker>(_settings, geometry), std::move(areaVolumes), owner);
    return _mesh != nullptr && PolygonCount() > 0;
}

void NavWorld::Install(std::unique_ptr<nav::Baker> baker, std::vector<NavVolume> areaVolumes,
                       const Object* owner) {
    _areaVolumes = std::move(areaVolumes);
    _baker = std::move(baker);
    const double now = world().clock().Time();
    // Cuts come before Build because BakeVolumes takes only obstacles already marked as carved.
    for (const Ref<NavMeshObstacle>& ref : _obstacles) {
        if (ref->IsActiveAndEnabled() && ref->m_Carve) Cut(*ref, now);
    }
    _mesh = _baker->Build(BakeVolumes());
    // Agents are synced here too, so that they notice the old mesh is gone. DropMesh has already
    // changed the version.
    if (!_mesh) {
        _baker.reset();
        PlaceAgents();
        return;
    }
    _query = std::make_unique<nav::Query>(*_mesh, _settings);
    _meshVersion = NextMeshVersion();
    // The cast only fits the type of Ref; the owner is used for an identity comparison and not
    // modified.
    _owner = Ref<Object>(const_cast<Object*>(owner));
    PlaceAgents();
}

void NavWorld::Clear() {
    DropMesh();
    PlaceAgents();
}

void NavWorld::DropMesh() {
    // The query was built over *_mesh, so it goes before the mesh does.
    _query.reset();
    _mesh.reset();
    _baker.reset();
    _owner.Reset();
    _meshVersion = NextMeshVersion();
    Prune(_obstacles);
    // With the holes gone along with the mesh, each obstacle has to be cut afresh, where it stands
    // at that time.
    for (const Ref<NavMeshObstacle>& obstacle : _obstacles) obstacle->_carved = false;
}

void NavWorld::ReleaseFrom(const Object& owner) {
    if (_owner.Raw() == &owner) Clear();
}

int NavWorld::TileCount() const {
    if (!_mesh) return 0;
    int count = 0;
    const dtNavMesh& mesh = *_mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        // Detour keeps a fixed array of tile slots; an unused slot has no header.
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) ++count;
    }
    return count;
}

int NavWorld::PolygonCount() const {
    if (!_mesh) return 0;
    int count = 0;
    const dtNavMesh& mesh = *_mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

std::vector<NavVolume> NavWorld::BakeVolumes() const {
    std::vector<NavVolume> volumes = _areaVolumes;
    for (const Ref<NavMeshObstacle>& ref : _obstacles) {
        NavMeshObstacle* obstacle = ref.Get();
        if (!obstacle || !obstacle->_carved) continue;
        // Uses the stored cut, not the obstacle's present position. When a tile is rebuilt for
        // another reason, an obstacle still on the move keeps its old hole until UpdateObstacles
        // accepts the new place.
        volumes.push_back(obstacle->_cut);
    }
    return volumes;
}

void NavWorld::Rebuild(const Bounds& region) {
    if (!_mesh || !_baker) return;
    // The version stays as it is when no tile was rebuilt, so paths are not invalidated for
    // nothing.
    if (_baker->RebuildTiles(*_mesh, region, BakeVolumes()) > 0) _meshVersion = NextMeshVersion();
}

void NavWorld::PlaceAgents() {
    for (NavMeshAgent* agent : LiveAgents()) agent->Sync(*this);
}

std::vector<NavMeshAgent*> NavWorld::LiveAgents() {
    // Pruning first makes the unchecked dereference below valid. The raw pointers returned are
    // meant for immediate use, not for keeping.
    Prune(_agents);
    std::vector<NavMeshAgent*> live;
    live.reserve(_agents.size());
    for (const Ref<NavMeshAgent>& agent : _agents) {
        if (agent->IsActiveAndEnabled()) live.push_back(agent.Get());
    }
    return live;
}

void NavWorld::AddAgent(NavMeshAgent& agent) {
    Ref<NavMeshAgent> ref(&agent);
    // Adding an agent twice leaves a single entry, so it is not stepped twice in a frame.
    if (std::find(_agents.begin(), _agents.end(), ref) == _agents.end()) _agents.push_back(ref);
}

void NavWorld::RemoveAgent(NavMeshAgent& agent) {
    const Ref<NavMeshAgent> ref(&agent);
    _agents.erase(std::remove(_agents.begin(), _agents.end(), ref), _agents.end());
}

void NavWorld::AddObstacle(NavMeshObstacle& obstacle) {
    Ref<NavMeshObstacle> ref(&obstacle);
    if (std::find(_obstacles.begin(), _obstacles.end(), ref) == _obstacles.end()) {
        _obstacles.push_back(ref);
    }
    // Blocking obstacles need no change to the mesh; UpdateObstacles lists them in _blockers. One
    // already carved has its hole.
    if (!obstacle.m_Carve || obstacle._carved) return;
    Cut(obstacle, world().clock().Time());
    Rebuild(obstacle._cut.WorldBounds());
}

void NavWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
    const Ref<NavMeshObstacle> ref(&obstacle);
    _obstacles.erase(std::remove(_obstacles.begin(), _obstacles.end(), ref), _obstacles.end());
    if (!obstacle._carved) return;
    // Cleared before Rebuild, which would otherwise collect this cut again and leave the hole in
    // place.
    obstacle._carved = false;
    Rebuild(obstacle._cut.WorldBounds());
}

NavVolume NavWorld::CutOf(const NavMeshObstacle& obstacle) const {
    NavVolume cut = obstacle.WorldVolume();
    // Removes floor without headroom under the box. With an agent height of 2, a box from y = 1 to
    // 3 cuts from -1 to 3, so the floor at y = 0 beneath it goes too.
    cut.minY -= _settings.agentHeight;
    return cut;
}

void NavWorld::Cut(NavMeshObstacle& obstacle, double now) const {
    obstacle._cut = CutOf(obstacle);
    obstacle._carved = true;
    obstacle._lastSeen = obstacle._cut.WorldBounds();
    obstacle._stillSince = now;
}

void NavWorld::UpdateObstacles(double now) {
    Prune(_obstacles);
    // The blockers are gathered anew each frame, so moved, disabled or removed ones need no
    // bookkeeping.
    _blockers.clear();
    // Regions are only noted during the loop and rebuilt after it, when every flag and cut is up
    // to date; a tile shared by two obstacles then gets both changes.
    std::vector<Bounds> dirty;
    for (const Ref<NavMeshObstacle>& ref : _obstacles) {
        NavMeshObstacle& obstacle = *ref;
        if (!obstacle.IsActiveAndEnabled()) continue;
        if (!obstacle.m_Carve) {
            // m_Carve was switched off while a hole existed: fill the hole and treat the obstacle
            // as a blocker from now on.
            if (obstacle._carved) {
                obstacle._carved = false;
                dirty.push_back(obstacle._cut.WorldBounds());
            }
            _blockers.push_back(obstacle.WorldVolume());
            continue;
        }
        if (!obstacle._carved) {
            Cut(obstacle, now);
            dirty.push_back(obstacle._cut.WorldBounds());
            continue;
        }
        NavVolume current = CutOf(obstacle);
        const Bounds bounds = current.WorldBounds();
        // Even a tiny move since the last look restarts the stationary clock; the threshold below
        // decides separately whether a new cut is worth it.
        if (Moved(bounds, obstacle._lastSeen, 1e-4f)) {
            obstacle._lastSeen = bounds;
            obstacle._stillSince = now;
        }
        const Bounds cut = obstacle._cut.WorldBounds();
        // Measured against the cut, not the previous frame, so slow drift adds up: with a
        // threshold of 0.1 and steps of 0.04, the third step (0.12) exceeds it.
        if (!Moved(bounds, cut, obstacle.m_MoveThreshold)) continue;
        // With m_TimeToStationary at 0.5, an obstacle last seen moving at time 10 is cut again
        // from 10.5 on.
        if (obstacle.m_CarveOnlyStationary &&
            now - obstacle._stillSince < obstacle.m_TimeToStationary) {
            continue;
        }
        // Both places are needed: the old one to fill the hole, the new one to cut it.
        dirty.push_back(cut);
        dirty.push_back(bounds);
        obstacle._cut = std::move(current);
    }
    for (const Bounds& region : dirty) Rebuild(region);
}

void NavWorld::OnFrameTimers() {
    UpdateObstacles(world().clock().Time());
    const float dt = world().clock().DeltaTime();
    // Obstacles are brought up to date even while time stands still; agents are not stepped.
    if (dt <= 0) return;
    std::vector<NavMeshAgent*> agents = LiveAgents();
    for (NavMeshAgent* agent : agents) agent->BeginStep(*this);
    // Checked after BeginStep, since that step can change whether an agent is on the mesh. From
    // here on the list keeps its order, so steering[i] belongs to agents[i].
    agents.erase(std::remove_if(agents.begin(), agents.end(),
                                [](NavMeshAgent* agent) { return !agent->IsOnNavMesh(); }),
                 agents.end());
    std::vector<nav::SteerAgent> steering;
    steering.reserve(agents.size());
    // All states are taken before the first EndStep, so avoidance sees every agent at the same
    // moment.
    for (NavMeshAgent* agent : agents) steering.push_back(agent->SteerState());
    nav::Avoid(steering);
    for (size_t i = 0; i < agents.size(); ++i) agents[i]->EndStep(*this, dt, steering[i].desired);
}

bool NavWorld::SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    if (!_query) {
        hit = NavMeshHit{};
        return false;
    }
    return _query->Sample(source, maxDistance, areaMask, hit);
}

bool NavWorld::CalculatePath(Vec3 from, Vec3 to, int areaMask, NavPath& path) {
    if (!_query) {
        path.ClearCorners();
        return false;
    }
    return _query->CalculatePath(from, to, areaMask, path, _meshVersion);
}

bool NavWorld::Raycast(Vec3 from, Vec3 to, NavMeshHit& hit, int areaMask) {
    // Without a mesh the ray counts as blocked at its start, so a caller does not mistake the way
    // for clear.
    if (!_query) {
        hit = NavMeshHit{};
        hit.position = from;
        hit.hit = true;
        return true;
    }
    return _query->Raycast(from, to, areaMask, hit);
}

float NavWorld::PathLength(Vec3 from, Vec3 to) {
    _sharedPath.ClearCorners();
    // A partial path also gives 0, so 0 can mean "not reachable" as well as "no distance".
    if (!CalculatePath(from, to, NavMesh::kAllAreas, _sharedPath) ||
        _sharedPath.Status() != NavPathStatus::Complete || _sharedPath.CornerCount() < 2) {
        return 0;
    }
    return _sharedPath.Length();
}

float NavWorld::AreaCost(int area) const {
    return NavSettings::IsValidArea(area) ? _settings.areas[area].cost : 0.0f;
}

void NavWorld::SetAreaCost(int area, float cost) {
    if (!NavSettings::IsValidArea(area)) return;
    // A cost of 0.25 is stored as 1, in the settings and the live query alike.
    cost = std::max(1.0f, cost);
    _settings.areas[area].cost = cost;
    if (_query) _query->SetAreaCost(area, cost);
}

}  // namespace engine
