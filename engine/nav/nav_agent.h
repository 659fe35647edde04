#pragma once
// NavMeshAgent: walks its object over the navigation mesh.
//
// Placement. The agent stands on the mesh at NextPosition(). Enabling it (or a
// new bake, or any frame while it is off the mesh) places it at the mesh point
// nearest its transform within the snap extents (NavSettings); with
// m_UpdatePosition the transform is moved onto that point. Disabling it (or
// deactivating its object) stops it: path cleared, velocities zero, off the
// mesh until enabled again.
// Outside moves. When something else moves the transform of an enabled agent
// with m_UpdatePosition (a tween, a push, code), the agent takes the new
// position as its own at its next update (or at its next SetDestination,
// SetPath or Move), snapped to the nearest mesh point and written back to the
// transform; a path it had is planned again from there. If no mesh point is
// near, the agent is off the mesh and its path is cleared. Without
// m_UpdatePosition the transform is left alone and not read.
// Paths. SetDestination plans at once (PathPending() is always false after it
// returns): the target is mapped onto the mesh (destination = that point) and
// the path leads there (Complete) or to the reachable point nearest to it
// (Partial). SetDestination and SetPath return false, changing nothing, when
// the agent is disabled or off the mesh or when no path can be made. The path
// is planned again when the mesh changes (bake, carving) or its corridor
// stops being valid; the agent keeps its path after arriving.
// RemainingDistance: along the corners from the agent to the end of its path,
// the partial end for a partial path; 0 once within 0.01 of that end, and 0
// with no path (never set, reset, disabled, warped).
// PathStatus: that of the current path; Complete when there is none.
// Destination: the mapped target while there is a path, else the position.
// Path(): corners from the agent's position to the path's end; empty and
// Invalid with no path.
// SetPath follows the given path's corridor when it was computed on the
// current mesh through the polygon the agent stands on; otherwise it plans to
// the path's last corner.
// Movement, every frame (NavWorld's timer phase, scaled time): the desired
// velocity points across the ground at the next corner, at m_Speed; with
// m_AutoBraking the speed falls so as to stop m_StoppingDistance short of the
// end (sqrt(2 a d)); within m_StoppingDistance of the end, or while stopped,
// it is zero. Then avoidance adjusts it (nav_steering.h; m_AvoidancePriority
// 0-99, lower keeps its way; with m_ObstacleAvoidance false this agent avoids
// nobody, others still avoid it). The velocity moves towards it by at most
// m_Acceleration per second, the agent slides along the mesh by velocity x
// delta (never past the stopping point; the surface gives the height), and
// Velocity() is the distance actually moved over the delta, less the motion
// towards the end on the step that reaches the stopping point. SetVelocity
// replaces the velocity that the next update starts from.
// Rotation: with m_UpdateRotation, while the agent moves faster than 0.1 per
// second, its transform turns about the world up axis toward the direction of
// motion at m_AngularSpeed degrees per second; pitch and roll stay.
// Warp: moves the agent (and its transform) to the mesh point nearest the
// given point within the snap extents, clears the path and velocity; false,
// changing nothing, when no mesh point is that near or the agent is disabled.
// Move: slides the agent by an offset along the mesh, keeping its path.
// m_Radius and m_Height are the agent's size for avoidance and blocking
// obstacles; the mesh itself is baked for the settings' agent radius and
// height.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/math/vec3.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_path.h"

namespace engine {

class NavWorld;
namespace nav {
struct SteerAgent;
}

class NavMeshAgent : public Behaviour {
    ENGINE_TYPE(NavMeshAgent, Behaviour)
public:
    static constexpr float kMinTurnSpeed = 0.1f;

    float m_Speed = 3.5f;
    float m_AngularSpeed = 120.0f;
    float m_Acceleration = 8.0f;
    float m_StoppingDistance = 0.0f;
    bool m_AutoBraking = true;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_AvoidancePriority = 50;
    bool m_ObstacleAvoidance = true;
    int m_AreaMask = NavMesh::kAllAreas;
    bool m_UpdatePosition = true;
    bool m_UpdateRotation = true;

    NavMeshAgent();
    ~NavMeshAgent() override;

    bool IsOnNavMesh() const;
    bool SetDestination(Vec3 target);
    bool SetPath(const NavPath& path);
    void ResetPath();
    bool Warp(Vec3 position);
    void Move(Vec3 offset);
    // A walk along the mesh from the agent towards `target` (NavMesh::Raycast
    // with the agent's area mask); true when a wall stopped it.
    bool Raycast(Vec3 target, NavMeshHit& hit) const;

    bool IsStopped() const;
    void SetStopped(bool stopped);
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 DesiredVelocity() const;
    Vec3 Destination() const;
    Vec3 NextPosition() const;
    float RemainingDistance() const;
    bool HasPath() const;
    bool PathPending() const { return false; }
    NavPathStatus PathStatus() const;
    const NavPath& Path() const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class NavWorld;
    struct State;

    NavWorld* Nav() const;
    // Where the frame's step begins: mesh changes, outside moves, placement.
    void Sync(NavWorld& nav);
    bool Place(NavWorld& nav, Vec3 point);
    bool Plan(NavWorld& nav, Vec3 target);
    void ClearPath();
    void RefreshCorners(NavWorld& nav);
    void WriteTransform();
    Vec3 PathVelocity() const;
    void Turn(float dt);
    // NavWorld's frame: the velocity this agent wants, then the move.
    void BeginStep(NavWorld& nav);
    nav::SteerAgent SteerState() const;
    void EndStep(NavWorld& nav, float dt, Vec3 desired);

    std::unique_ptr<State> _state;
};

}  // namespace engine
