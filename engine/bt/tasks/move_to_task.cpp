/*
 * Drives a navigation agent towards a goal that is worked out again in each update. OnExecute
 * makes the first request unless the agent is already close enough; OnUpdate asks for a new path
 * when the goal moved or the path is gone, then tests for arrival. OnStop clears the path however
 * the run ends.
 */
#include "engine/bt/tasks/move_to_task.h"

namespace engine::bt {

std::string MoveTo::Summary() const {
    return "Move to " + (target.IsUnset() ? position.ToString() : target.ToString());
}

std::string MoveTo::CheckFields() const {
    return target.IsUnset() && position.IsUnset() ? "give a 'target' or a 'position'"
                                                  : std::string();
}

bool MoveTo::Goal(Vec3& goal) const {
    if (target.IsUnset()) {
        goal = position.Value();
        return true;
    }
    Ref<GameObject> object = target.Value();
    // A target that is given but reads none fails the move; `position` is not used in its place.
    if (!object) return false;
    goal = object->transform().Position();
    return true;
}

float MoveTo::Threshold(const NavMeshAgent& agent) const {
    return stoppingDistance.IsUnset() ? agent.m_StoppingDistance : stoppingDistance.Value();
}

void MoveTo::ApplySpeed(NavMeshAgent& agent) const {
    if (!speed.IsUnset()) agent.m_Speed = speed.Value();
}

bool MoveTo::Request(NavMeshAgent& agent, Vec3 goal) {
    _requested = goal;
    // A path that gets only part of the way counts as a failure too.
    if (agent.SetDestination(goal) && agent.PathStatus() == NavPathStatus::Complete) return true;
    EndAction(false);
    return false;
}

void MoveTo::OnExecute() {
    NavMeshAgent& walker = agent();
    Vec3 goal;
    if (!Goal(goal)) {
        EndAction(false);
        return;
    }
    ApplySpeed(walker);
    if (Distance(walker.transform().Position(), goal) <= Threshold(walker) + kArrivalSlack) {
        EndAction(true);
        return;
    }
    Request(walker, goal);
}

void MoveTo::OnUpdate() {
    NavMeshAgent& walker = agent();
    Vec3 goal;
    if (!Goal(goal)) {
        EndAction(false);
        return;
    }
    ApplySpeed(walker);
    // The limit is squared, so 1e-6 means a move of 0.001 units. It is measured from the last
    // requested goal, so slow drift adds up until it passes the limit. The HasPath test also
    // restarts the walk after a pause, whose default hook cleared the path through OnStop.
    if ((goal - _requested).SqrLength() > kMovedSqr || !walker.HasPath()) {
        // Request has already ended the action.
        if (!Request(walker, goal)) return;
    }
    if (!walker.PathPending() && walker.RemainingDistance() <= Threshold(walker) + kArrivalSlack) {
        EndAction(true);
    }
}

void MoveTo::OnStop(bool) {
    // Looked up directly because agent() throws when the component is gone, and this hook also
    // runs then.
    NavMeshAgent* walker = owner().GetComponent<NavMeshAgent>();
    if (walker && walker->IsActiveAndEnabled() && walker->IsOnNavMesh()) walker->ResetPath();
}

}  // namespace engine::bt

ENGINE_DEFINE_TYPE(engine::bt::MoveTo, "MoveTo") {
    using engine::bt::MoveTo;
    type.Field("target", &MoveTo::target);
    type.Field("position", &MoveTo::position);
    type.Field("speed", &MoveTo::speed);
    type.Field("stoppingDistance", &MoveTo::stoppingDistance);
}
