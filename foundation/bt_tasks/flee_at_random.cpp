/*
 * Flees by wandering: an update either lets the agent run on or picks a fresh random mesh point
 * around it, until the clock started in OnExecute runs out. _targetPos and _startedMoving carry
 * the current choice from one update to the next.
 */
#include "foundation/bt_tasks/flee_at_random.h"

#include "engine/nav/nav_mesh.h"
#include "engine/random/random.h"
#include "foundation/bt_tasks/flee_halt.h"

namespace Pellbrook::BTCustomTasks {

using engine::NavMeshAgent;
using engine::Vec3;

std::string FleeAtRandom::Summary() const {
    return "Flee(Random) for " + duration.ToString();
}

void FleeAtRandom::OnExecute() {
    agent().m_Speed = speed.Value();
    _startedAt = Now();
    // Without this reset a second run could wait for the agent to near the _targetPos of the run
    // before, though it has no path there.
    _startedMoving = false;
}

void FleeAtRandom::OnUpdate() {
    if (Now() > _startedAt + duration.Value()) {
        EndAction(true);
        return;
    }
    NavMeshAgent& walker = agent();
    const Vec3 here = walker.transform().Position();
    if (_startedMoving && engine::Distance(here, _targetPos) > lookAhead.Value()) return;
    const float radius = fledDistance.Value();
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const engine::Vec2 u = engine::Random::InsideUnitCircle();
        // The disc's y becomes world z and the height stays the agent's: radius 10 and u = (0.5,
        // -0.2) give here + (5, 0, -2).
        const Vec3 point = here + Vec3{u.x * radius, 0, u.y * radius};
        if (!engine::NavMesh::SamplePosition(point, _hit, kSampleRadius)) continue;
        _targetPos = _hit.position;
        walker.SetDestination(_targetPos);
        _startedMoving = true;
        return;
    }
}

void FleeAtRandom::OnStop(bool) {
    if (NavMeshAgent* walker = owner().GetComponent<NavMeshAgent>()) HaltOnMesh(*walker);
}

}  // namespace Pellbrook::BTCustomTasks

ENGINE_DEFINE_TYPE(Pellbrook::BTCustomTasks::FleeAtRandom, "FleeAtRandom") {
    using Pellbrook::BTCustomTasks::FleeAtRandom;
    type.Field("speed", &FleeAtRandom::speed);
    type.Field("fledDistance", &FleeAtRandom::fledDistance);
    type.Field("lookAhead", &FleeAtRandom::lookAhead);
    type.Field("duration", &FleeAtRandom::duration);
}
