#pragma once
// MoveTo: walks the owner's navigation agent to `target` (an object, followed
// while it moves) or, when no target is given, to `position`.
//
// - speed: the agent's speed, applied at the start and in every update (so a
//   bound variable may change it); unset leaves the agent's own speed.
// - stoppingDistance: arrival when the path's remaining distance is at most
//   this (unset: the agent's m_StoppingDistance); already that close in a
//   straight line at the start, it succeeds without moving.
// Fails when the target reads none (or is destroyed on the way), when the
// agent refuses the destination (disabled, off the mesh) or finds no complete
// path to it. A target that moves gets a new destination in the update that
// sees it moved. The stop hook (at every end, see task.h) halts the agent
// where it stands: its path is cleared while it is active and on the mesh.
#include "engine/bt/task.h"
#include "engine/math/vec3.h"
#include "engine/nav/nav_agent.h"

namespace engine::bt {

class MoveTo final : public ActionTaskFor<NavMeshAgent> {
    ENGINE_TYPE(MoveTo, ActionTaskFor<NavMeshAgent>)
public:
    static constexpr float kArrivalSlack = 0.01f;
    static constexpr float kMovedSqr = 1e-6f;

    BBParameter<Ref<GameObject>> target;
    BBParameter<Vec3> position;
    BBParameter<float> speed;
    BBParameter<float> stoppingDistance;

    // "Move to $target" or "Move to (1, 0, 4)"
    std::string Summary() const override;
    std::string CheckFields() const override;

protected:
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop(bool interrupted) override;

private:
    // The goal now; false when the target reads none.
    bool Goal(Vec3& goal) const;
    float Threshold(const NavMeshAgent& agent) const;
    void ApplySpeed(NavMeshAgent& agent) const;
    // Requests `goal`; false (the action failed) when refused or unreachable.
    bool Request(NavMeshAgent& agent, Vec3 goal);

    Vec3 _requested;
};

}  // namespace engine::bt
