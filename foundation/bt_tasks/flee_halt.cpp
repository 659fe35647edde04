/*
 * Two ways to stop an agent on the spot, differing in when the mesh is tested: HaltByWarpThenClear
 * asks after the warp, HaltOnMesh before it.
 */
#include "foundation/bt_tasks/flee_halt.h"

#include "engine/core/game_object.h"

namespace Pellbrook::BTCustomTasks {

void HaltByWarpThenClear(engine::NavMeshAgent& agent) {
    if (agent.gameObject().ActiveInHierarchy()) agent.Warp(agent.transform().Position());
    if (agent.IsOnNavMesh()) agent.ResetPath();
}

void HaltOnMesh(engine::NavMeshAgent& agent) {
    if (!agent.gameObject().ActiveInHierarchy() || !agent.IsOnNavMesh()) return;
    agent.Warp(agent.transform().Position());
    agent.ResetPath();
}

}  // namespace Pellbrook::BTCustomTasks
