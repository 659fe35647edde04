/*
 * Picks a goal, steps back from it towards the agent, snaps that point to the navigation mesh and
 * warps there. The whole run starts and ends inside OnExecute, so no update step exists.
 */
#include "foundation/bt_tasks/warp_to_target.h"

#include "engine/nav/nav_mesh.h"

namespace Pellbrook::BTCustomTasks {

using engine::NavMesh;
using engine::Vec3;

ENGINE_DEFINE_ENUM(WarpToTarget::TargetType, "WarpToTarget.TargetType", TargetObject, Vector)

std::string WarpToTarget::Summary() const {
    return "Warp to " +
           (targetType == TargetType::TargetObject ? target.ToString() : targetVector.ToString());
}

void WarpToTarget::OnExecute() {
    engine::NavMeshAgent& walker = agent();
    Vec3 goal = targetVector.Value();
    if (targetType == TargetType::TargetObject) {
        const engine::Ref<engine::GameObject> object = target.Value();
        if (!object) {
            EndAction(false);
            return;
        }
        goal = object->transform().Position();
    }
    // With the goal at (0, 0, 0), the agent at (10, 0, 0) and distance 1.5, the aim is (1.5, 0,
    // 0). An agent already closer than the distance is moved outwards to it.
    const Vec3 aim = goal + (walker.transform().Position() - goal).Normalized() * distance.Value();
    engine::NavMeshHit hit;
    Vec3 point = aim;
    if (NavMesh::SamplePosition(aim, hit, kNearSample) ||
        NavMesh::SamplePosition(aim, hit, kFarSample)) {
        point = hit.position;
    }
    // Clearing comes before the warp, so a path planned from the old place is not carried to the
    // new one.
    if (walker.IsOnNavMesh()) walker.ResetPath();
    EndAction(walker.Warp(point));
}

}  // namespace Pellbrook::BTCustomTasks

ENGINE_DEFINE_TYPE(Pellbrook::BTCustomTasks::WarpToTarget, "WarpToTarget") {
    using Pellbrook::BTCustomTasks::WarpToTarget;
    type.Field("targetType", &WarpToTarget::targetType);
    type.Field("target", &WarpToTarget::target);
    type.Field("targetVector", &WarpToTarget::targetVector);
    type.Field("distance", &WarpToTarget::distance);
}
