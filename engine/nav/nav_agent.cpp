/*
 * Moves an agent over a Detour navigation mesh by keeping a corridor of polygons from its position
 * to its target. In each step BeginStep re-syncs with the mesh and the transform, repairs the path
 * and computes a desired velocity; SteerState exposes that for steering, and EndStep takes the
 * resulting velocity, moves along the mesh and writes the transform. The public commands sync or
 * re-place the agent first, so they act on its current placement. The corridor, the position and
 * the corner list in State describe the same path and have to change together.
 */
#include "engine/nav/nav_agent.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/nav/nav_query.h"
#include "engine/nav/nav_steering.h"
#include "engine/nav/nav_world.h"

namespace engine {
namespace {

// A transform further than this from where the agent last put it was moved by
// someone else.
constexpr float kMovedTolerance = 1e-4f;
// Closer than this to the end of its path, an agent has arrived.
constexpr float kArrival = 0.01f;
// Polygons ahead checked for validity each frame.
constexpr int kValidLookAhead = 16;

// Relies on x, y and z lying next to each other in Vec3. The pointer refers to the argument, so it
// must not outlive it.
const float* Ptr(const Vec3& v) {
    return &v.x;
}
Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}
Vec3 ToVec3(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

// Methods below still guard against negative speeds, distances and accelerations where they use
// them, so the movement code does not depend on these ranges.
ENGINE_DEFINE_TYPE(NavMeshAgent, "NavMeshAgent") {
    type.Field("m_Speed", &NavMeshAgent::m_Speed).Range(0, 100);
    type.Field("m_AngularSpeed", &NavMeshAgent::m_AngularSpeed).Range(0, 3600);
    type.Field("m_Acceleration", &NavMeshAgent::m_Acceleration).Range(0, 1000);
    type.Field("m_StoppingDistance", &NavMeshAgent::m_StoppingDistance).Range(0, 100);
    type.Field("m_AutoBraking", &NavMeshAgent::m_AutoBraking);
    type.Field("m_Radius", &NavMeshAgent::m_Radius).Range(0, 10);
    type.Field("m_Height", &NavMeshAgent::m_Height).Range(0, 10);
    type.Field("m_AvoidancePriority", &NavMeshAgent::m_AvoidancePriority).Range(0, 99);
    type.Field("m_ObstacleAvoidance", &NavMeshAgent::m_ObstacleAvoidance);
    type.Field("m_AreaMask", &NavMeshAgent::m_AreaMask);
    type.Field("m_UpdatePosition", &NavMeshAgent::m_UpdatePosition);
    type.Field("m_UpdateRotation", &NavMeshAgent::m_UpdateRotation);
    type.Property("IsOnNavMesh", &NavMeshAgent::IsOnNavMesh);
    type.Property("HasPath", &NavMeshAgent::HasPath);
    type.Property("RemainingDistance", &NavMeshAgent::RemainingDistance);
    type.Property("Velocity", &NavMeshAgent::Velocity);
    type.Property("DesiredVelocity", &NavMeshAgent::DesiredVelocity);
    type.Property("Destination", &NavMeshAgent::Destination);
    type.Property("IsStopped", &NavMeshAgent::IsStopped, &NavMeshAgent::SetStopped);
    type.Method("SetDestination", &NavMeshAgent::SetDestination);
    type.Method("Warp", &NavMeshAgent::Warp);
    type.Method("ResetPath", &NavMeshAgent::ResetPath);
}

struct NavMeshAgent::State {
    // init allocates the corridor's polygon buffer and has to run before any reset or setCorridor.
    State() { corridor.init(nav::Query::kMaxPathPolygons); }

    dtPathCorridor corridor;
    bool onMesh = false;
    // Mesh version at the last successful Place; Sync reads 0 as never placed.
    uint64_t meshVersion = 0;
    Vec3 position;          // on the mesh
    Vec3 written;           // the transform's position as last written
    bool tracking = false;  // the last write moved the transform
    bool hasPath = false;
    // The snapped target asked for. On a partial path the corridor ends elsewhere, and a replan
    // still aims here.
    Vec3 destination;
    NavPathStatus status = NavPathStatus::Complete;
    NavPath path;  // corners from `position`
    // Length along the corners; 0 on arrival and also when there is no path.
    float remaining = 0;
    // Set by Place, which moves the agent without rebuilding the corners.
    bool cornersDirty = false;
    Vec3 velocity;
    Vec3 desired;
    bool stopped = false;
    // Scratch output of Plan, kept to reuse its storage; the corridor holds its own copy.
    std::vector<uint32_t> polygons;
    float cornerVerts[nav::Query::kMaxCorners * 3] = {};
    unsigned char cornerFlags[nav::Query::kMaxCorners] = {};
    dtPolyRef cornerPolygons[nav::Query::kMaxCorners] = {};
};

NavMeshAgent::NavMeshAgent() : _state(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State type to delete it.
NavMeshAgent::~NavMeshAgent() = default;

NavWorld* NavMeshAgent::Nav() const {
    return world().FindSystem<NavWorld>();
}

bool NavMeshAgent::IsOnNavMesh() const {
    const NavWorld* nav = Nav();
    // onMesh is only updated by the next Sync after a mesh disappears, hence the extra HasMesh
    // test.
    return IsActiveAndEnabled() && _state->onMesh && nav && nav->HasMesh();
}

void NavMeshAgent::OnActivate() {
    NavWorld& nav = world().System<NavWorld>();
    nav.AddAgent(*this);
    _state->onMesh = false;
    _state->tracking = false;
    // A failed placement is tolerated: the agent stays registered and Sync tries again on each
    // step.
    Place(nav, transform().Position());
}

void NavMeshAgent::OnDeactivate() {
    if (NavWorld* nav = Nav()) nav->RemoveAgent(*this);
    // Must come before onMesh is cleared, since ClearPath resets the corridor only for an agent on
    // the mesh.
    ClearPath();
    _state->onMesh = false;
    _state->velocity = {};
    _state->desired = {};
}

void NavMeshAgent::WriteTransform() {
    State& s = *_state;
    s.tracking = m_UpdatePosition;
    if (!m_UpdatePosition) return;
    transform().SetPosition(s.position);
    // Read back instead of copying s.position, so that a rounding difference in the transform is
    // not mistaken by Sync for an outside move.
    s.written = transform().Position();
}

// Snaps point to the mesh and restarts the corridor there as a single polygon. On failure State is
// untouched. On success hasPath may still be set although the corridor no longer leads anywhere,
// so a caller with a path must follow with Plan or ClearPath.
bool NavMeshAgent::Place(NavWorld& nav, Vec3 point) {
    nav::Query* query = nav.Query();
    uint32_t polygon = 0;
    Vec3 snapped;
    if (!query || !query->Snap(point, m_AreaMask, polygon, snapped)) return false;
    State& s = *_state;
    s.corridor.reset(polygon, Ptr(snapped));
    s.position = snapped;
    s.onMesh = true;
    s.meshVersion = nav.MeshVersion();
    s.cornersDirty = true;
    WriteTransform();
    return true;
}

// Brings the agent back in line after the mesh changed or something else moved the transform. A
// path survives by being replanned from the new place to the same destination; it is dropped if
// that fails.
void NavMeshAgent::Sync(NavWorld& nav) {
    State& s = *_state;
    if (!nav.HasMesh()) {
        if (s.onMesh) ClearPath();
        s.onMesh = false;
        return;
    }
    // Where the agent should stand now, when its old placement no longer holds.
    bool replace = !s.onMesh || s.meshVersion != nav.MeshVersion();
    Vec3 from = s.meshVersion == 0 ? transform().Position() : s.position;
    if (m_UpdatePosition) {
        const Vec3 current = transform().Position();
        // Off the mesh, the transform is the only guide to where the agent belongs. On the mesh,
        // it overrides the agent only if the agent wrote it last time and it has moved since.
        if (!s.onMesh || (s.tracking && Distance(current, s.written) > kMovedTolerance)) {
            replace = true;
            from = current;
        }
    }
    if (!replace) return;
    const bool wasOnMesh = s.onMesh;
    // Cleared first so that a failed Place leaves the agent off the mesh.
    s.onMesh = false;
    if (!Place(nav, from)) {
        if (wasOnMesh) ClearPath();
        return;
    }
    if (s.hasPath && !Plan(nav, s.destination)) ClearPath();
}

// Finds a corridor from the agent's polygon to target. The failure returns come before the path in
// use is changed, so the caller decides whether to keep it or clear it.
bool NavMeshAgent::Plan(NavWorld& nav, Vec3 target) {
    State& s = *_state;
    nav::Query* query = nav.Query();
    uint32_t endPolygon = 0;
    Vec3 end;
    if (!query || !s.onMesh || !query->Snap(target, m_AreaMask, endPolygon, end)) return false;
    Vec3 reached;
    const NavPathStatus status = query->FindCorridor(
        s.corridor.getFirstPoly(), s.position, endPolygon, end, m_AreaMask, s.polygons, reached);
    if (status == NavPathStatus::Invalid) return false;
    // The corridor ends at reached, which can differ from end when the path is partial.
    s.corridor.setCorridor(Ptr(reached), s.polygons.data(), static_cast<int>(s.polygons.size()));
    s.hasPath = true;
    s.destination = end;
    s.status = status;
    RefreshCorners(nav);
    return true;
}

void NavMeshAgent::ClearPath() {
    State& s = *_state;
    s.hasPath = false;
    s.status = NavPathStatus::Complete;
    s.path.ClearCorners();
    s.remaining = 0;
    s.cornersDirty = false;
    // Shrinks the corridor to the polygon under the agent. Velocity is left alone, so a moving
    // agent brakes instead of halting at once.
    if (s.onMesh) s.corridor.reset(s.corridor.getFirstPoly(), Ptr(s.position));
}

// Rebuilds the corners and remaining distance from the corridor. The list ends up either empty or
// with at least two entries: the agent's position, then the next corner to steer for.
void NavMeshAgent::RefreshCorners(NavWorld& nav) {
    State& s = *_state;
    s.cornersDirty = false;
    s.path.ClearCorners();
    s.remaining = 0;
    nav::Query* query = nav.Query();
    if (!s.hasPath || !s.onMesh || !query) return;
    const int count =
        s.corridor.findCorners(s.cornerVerts, s.cornerFlags, s.cornerPolygons,
                               nav::Query::kMaxCorners, &query->Raw(), &query->Filter(m_AreaMask));
    s.path._corners.push_back(s.position);
    for (int i = 0; i < count; ++i) s.path._corners.push_back(ToVec3(&s.cornerVerts[i * 3]));
    // When the corner buffer filled before the path's end, the rest is stood in for by a straight
    // line to the target, so remaining may be too short on long paths.
    if (count == 0 || !(s.cornerFlags[count - 1] & DT_STRAIGHTPATH_END)) {
        s.path._corners.push_back(ToVec3(s.corridor.getTarget()));
    }
    s.path._status = s.status;
    // Arrival is judged across the ground: the mesh's heights at the end and
    // under the agent may differ by a little.
    s.remaining = s.path.Length();
    // An end 0.005 away across the ground but 0.1 higher counts as reached, though the path length
    // is still about 0.1.
    if (s.path._corners.size() == 2 && Flat(s.path._corners[1] - s.position).Length() <= kArrival) {
        s.remaining = 0;
    }
}

Vec3 NavMeshAgent::PathVelocity() const {
    const State& s = *_state;
    const float stopAt = std::max(0.0f, m_StoppingDistance);
    if (!s.hasPath || s.stopped || m_Speed <= 0 || s.path._corners.size() < 2 ||
        s.remaining <= std::max(stopAt, kArrival)) {
        return {};
    }
    const Vec3 direction = Flat(s.path._corners[1] - s.position).Normalized();
    float speed = m_Speed;
    if (m_AutoBraking) {
        // Highest speed from which the acceleration can still stop the agent in the distance left:
        // with acceleration 8, 5 remaining and a stopping distance of 1, sqrt(2 * 8 * 4) = 8.
        speed = std::min(speed, std::sqrt(2.0f * std::max(0.0f, m_Acceleration) *
                                          std::max(0.0f, s.remaining - stopAt)));
    }
    return direction * speed;
}

// Sync has to come first, because the corridor and corners can only be trusted once the placement
// matches the current mesh.
void NavMeshAgent::BeginStep(NavWorld& nav) {
    State& s = *_state;
    Sync(nav);
    if (!s.onMesh) {
        s.velocity = {};
        s.desired = {};
        return;
    }
    nav::Query* query = nav.Query();
    // Only the next few polygons are checked, so a blockage further on is noticed as the agent
    // approaches. If no new path is found, the agent gives up its path.
    if (s.hasPath &&
        !s.corridor.isValid(kValidLookAhead, &query->Raw(), &query->Filter(m_AreaMask)) &&
        !Plan(nav, s.destination)) {
        ClearPath();
    }
    if (s.cornersDirty) RefreshCorners(nav);
    s.desired = PathVelocity();
}

nav::SteerAgent NavMeshAgent::SteerState() const {
    nav::SteerAgent agent;
    agent.position = _state->position;
    agent.velocity = _state->velocity;
    agent.desired = _state->desired;
    agent.radius = m_Radius;
    agent.maxSpeed = std::max(0.0f, m_Speed);
    agent.priority = m_AvoidancePriority;
    agent.avoids = m_ObstacleAvoidance;
    return agent;
}

// Applies the steered velocity for one step. dt must be greater than zero, since the final
// velocity is the distance moved divided by it.
void NavMeshAgent::EndStep(NavWorld& nav, float dt, Vec3 desired) {
    State& s = *_state;
    nav::Query* query = nav.Query();
    if (!s.onMesh || !query) return;
    s.desired = desired;
    Vec3 change = desired - s.velocity;
    const float maxChange = std::max(0.0f, m_Acceleration) * dt;
    // Limits the change as a vector, so turning and braking share one budget: acceleration 8 and
    // dt 0.02 allow a change of 0.16.
    if (change.Length() > maxChange) change = change.Normalized() * maxChange;
    s.velocity += change;

    // Never past the stopping point of the path in one step.
    Vec3 step = s.velocity * dt;
    // Stays zero unless the step is cut short below, which makes the later onward correction do
    // nothing.
    Vec3 finalDirection;
    if (s.hasPath && s.path._corners.size() == 2 &&
        s.remaining > std::max(0.0f, m_StoppingDistance)) {
        const Vec3 ahead = Flat(s.path._corners[1] - s.position);
        const float toGo = ahead.Length() - std::max(0.0f, m_StoppingDistance);
        const Vec3 direction = ahead.Normalized();
        const float along = Dot(step, direction);
        if (along > toGo) {
            // Removes only the excess along the path and keeps sideways motion: with 0.05 to go
            // and 0.07 along, 0.02 is taken off.
            step -= direction * (along - toGo);
            finalDirection = direction;
        }
    }
    Vec3 target = s.position + step;
    // Blockers act in turn on the same target, so each sees the position left by those before it.
    for (const NavVolume& blocker : nav.Blockers()) {
        if (blocker.Overlaps(target, m_Radius, target.y, target.y + m_Height)) {
            blocker.PushOut(target, m_Radius);
        }
    }
    const Vec3 before = s.position;
    // Detour slides the move along the mesh surface and stops it at borders, so the position
    // reached may fall short of target.
    if (s.corridor.movePosition(Ptr(target), &query->Raw(), &query->Filter(m_AreaMask))) {
        s.position = ToVec3(s.corridor.getPos());
    }
    // Measured from the actual movement, so an agent held by a wall or blocker does not build up
    // speed.
    s.velocity = (s.position - before) / dt;
    // Arrived this step: the motion towards the end stops there.
    const float onward = Dot(s.velocity, finalDirection);
    if (onward > 0) s.velocity -= finalDirection * onward;
    Turn(dt);
    WriteTransform();
    // The first corner is the agent's own position, so the list is stale after every move.
    RefreshCorners(nav);
}

void NavMeshAgent::Turn(float dt) {
    const Vec3 motion{_state->velocity.x, 0, _state->velocity.z};
    if (!m_UpdateRotation || motion.Length() <= kMinTurnSpeed) return;
    Transform& t = transform();
    const Vec3 forward = t.Forward();
    // A forward axis pointing almost straight up or down has no usable heading.
    if (forward.x * forward.x + forward.z * forward.z < 1e-8f) return;
    const float current = std::atan2(forward.x, forward.z) * kRad2Deg;
    const float wanted = std::atan2(motion.x, motion.z) * kRad2Deg;
    const float maxTurn = std::max(0.0f, m_AngularSpeed) * dt;
    // Facing +z and moving along +x asks for 90 degrees; at 120 degrees per second and dt 0.5 the
    // turn is limited to 60.
    const float delta = std::clamp(DeltaAngle(current, wanted), -maxTurn, maxTurn);
    // Multiplying on the left turns about the world's up axis and keeps any existing tilt.
    if (delta != 0) t.SetRotation(Quat::AngleAxis(delta, Vec3::Up()) * t.Rotation());
}

// A false result from Plan leaves the earlier path in use. A stopped agent accepts the path but
// stays stopped.
bool NavMeshAgent::SetDestination(Vec3 target) {
    NavWorld* nav = Nav();
    if (!IsActiveAndEnabled() || !nav) return false;
    Sync(*nav);
    return _state->onMesh && Plan(*nav, target);
}

bool NavMeshAgent::SetPath(const NavPath& path) {
    NavWorld* nav = Nav();
    if (!IsActiveAndEnabled() || !nav) return false;
    Sync(*nav);
    State& s = *_state;
    if (!s.onMesh || path.Status() == NavPathStatus::Invalid || path.Corners().empty()) {
        return false;
    }
    const Vec3 end = path.Corners().back();
    // Polygon references are reused only when they come from the same mesh version.
    if (path._meshVersion == nav->MeshVersion()) {
        const auto from =
            std::find(path._polygons.begin(), path._polygons.end(), s.corridor.getFirstPoly());
        if (from != path._polygons.end()) {
            // Skips the polygons before the agent's own: for 4, 7, 9, 12 with the agent on 9, the
            // corridor becomes 9, 12.
            s.corridor.setCorridor(Ptr(end), &*from, static_cast<int>(path._polygons.end() - from));
            s.hasPath = true;
            s.destination = end;
            s.status = path.Status();
            RefreshCorners(*nav);
            return true;
        }
    }
    return Plan(*nav, end);
}

void NavMeshAgent::ResetPath() {
    ClearPath();
}

bool NavMeshAgent::Warp(Vec3 position) {
    NavWorld* nav = Nav();
    if (!IsActiveAndEnabled() || !nav) return false;
    // Placing first means a failed warp keeps the old path and motion; after success ClearPath
    // works from the new polygon.
    if (!Place(*nav, position)) return false;
    ClearPath();
    _state->velocity = {};
    _state->desired = {};
    return true;
}

// Shifts the agent along the mesh at once, keeping its path and velocity. Blockers are not
// consulted.
void NavMeshAgent::Move(Vec3 offset) {
    NavWorld* nav = Nav();
    if (!IsActiveAndEnabled() || !nav) return;
    Sync(*nav);
    State& s = *_state;
    nav::Query* query = nav->Query();
    if (!s.onMesh || !query) return;
    const Vec3 target = s.position + offset;
    if (s.corridor.movePosition(Ptr(target), &query->Raw(), &query->Filter(m_AreaMask))) {
        s.position = ToVec3(s.corridor.getPos());
    }
    WriteTransform();
    RefreshCorners(*nav);
}

bool NavMeshAgent::Raycast(Vec3 target, NavMeshHit& hit) const {
    NavWorld* nav = Nav();
    if (!nav || !IsOnNavMesh()) {
        // Off the mesh the ray counts as blocked right at the agent's position.
        hit = NavMeshHit{};
        hit.position = _state->position;
        hit.hit = true;
        return true;
    }
    return nav->Raycast(_state->position, target, hit, m_AreaMask);
}

bool NavMeshAgent::IsStopped() const {
    return _state->stopped;
}
void NavMeshAgent::SetStopped(bool stopped) {
    // The path is kept; PathVelocity just returns zero until the flag is cleared.
    _state->stopped = stopped;
}
Vec3 NavMeshAgent::Velocity() const {
    return _state->velocity;
}
void NavMeshAgent::SetVelocity(Vec3 velocity) {
    // The next EndStep accelerates from this value towards the desired velocity.
    _state->velocity = velocity;
}
Vec3 NavMeshAgent::DesiredVelocity() const {
    return _state->desired;
}
Vec3 NavMeshAgent::Destination() const {
    return _state->hasPath ? _state->destination : _state->position;
}
Vec3 NavMeshAgent::NextPosition() const {
    // This differs from the transform's position when m_UpdatePosition is off.
    return _state->position;
}
float NavMeshAgent::RemainingDistance() const {
    return _state->remaining;
}
bool NavMeshAgent::HasPath() const {
    return _state->hasPath;
}
NavPathStatus NavMeshAgent::PathStatus() const {
    // Also Complete when there is no path, so check HasPath as well.
    return _state->status;
}
const NavPath& NavMeshAgent::Path() const {
    // Refers to live state whose corners are rebuilt as the agent moves; copy it to keep a
    // snapshot.
    return _state->path;
}

}  // namespace engine
