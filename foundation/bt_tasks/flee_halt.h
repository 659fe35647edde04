#pragma once
// How the flee tasks halt their navigation agent where it stands: at the end
// of every run and when their graph pauses (the runtime's default pause runs
// the stop hook). Both leave the agent without a path and without velocity.
#include "engine/nav/nav_agent.h"

namespace Pellbrook::BTCustomTasks {

// FleeAdvance: when the agent's object is active, warp the agent onto its own
// position; then, when it is on the navigation mesh, clear its path.
void HaltByWarpThenClear(engine::NavMeshAgent& agent);

// FleeAtRandom and FleeSimple: only when the agent's object is active and the
// agent is on the navigation mesh, warp it onto its own position and clear
// its path.
void HaltOnMesh(engine::NavMeshAgent& agent);

}  // namespace Pellbrook::BTCustomTasks
