/*
 * Steers the agent along the line from the target through itself, with a new destination in each
 * update until Escaped holds. OnExecute works out _totalDistance, which OnUpdate uses both for the
 * escape test and for placing the destination, so the two agree.
 */
#include "foundation/bt_tasks/flee_simple.h"

#include "foundation/bt_tasks/flee_escape.h"
#include "foundation/bt_tasks/flee_halt.h"

namespace Pellbrook::BTCustomTasks {

using engine::NavMeshAgent;
using engine::Vec3;

std::string FleeSimple::Summary() const {
    return "Flee(Simple) from " + target.ToString();
}

void FleeSimple::OnExecute() {
    NavMeshAgent& walker = agent();
    _totalDistance = fledDistance.Value() + lookAhead.Value() + walker.m_StoppingDistance;
    const engine::Ref<engine::GameObject> from = target.Value();
    if (!from) {
        EndAction(false);
        return;
    }
    walker.m_Speed = speed.Value();
    const float distance =
        engine::Distance(walker.transform().Position(), from->transform().Position());
    // The start is judged by fledDistance alone: with 10, 2 and no stopping distance, an agent 11
    // away succeeds here, while one starting at 9 has to get to about 12.
    if (distance >= fledDistance.Value()) EndAction(true);
}

void FleeSimple::OnUpdate() {
    const engine::Ref<engine::GameObject> from = target.Value();
    if (!from) {
        EndAction(false);
        return;
    }
    NavMeshAgent& walker = agent();
    const Vec3 here = walker.transform().Position();
    const Vec3 there = from->transform().Position();
    if (Escaped(here, there, _totalDistance)) {
        EndAction(true);
        return;
    }
    // Target at the origin, agent at (3, 0, 4), total 12: the direction is (0.6, 0, 0.8) and the
    // destination (7.2, 0, 9.6).
    const Vec3 destination = there + (here - there).Normalized() * _totalDistance;
    if (!walker.IsOnNavMesh() || !walker.SetDestination(destination)) EndAction(false);
}

void FleeSimple::OnStop(bool) {
    if (NavMeshAgent* walker = owner().GetComponent<NavMeshAgent>()) HaltOnMesh(*walker);
}

}  // namespace Pellbrook::BTCustomTasks

ENGINE_DEFINE_TYPE(Pellbrook::BTCustomTasks::FleeSimple, "FleeSimple") {
    using Pellbrook::BTCustomTasks::FleeSimple;
    type.Field("target", &FleeSimple::target);
    type.Field("speed", &FleeSimple::speed);
    type.Field("fledDistance", &FleeSimple::fledDistance);
    type.Field("lookAhead", &FleeSimple::lookAhead);
}
