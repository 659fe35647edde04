#pragma once
// FleeSimple: runs the owner's navigation agent straight away from a target.
// Registered as "FleeSimple".
//
// Start: totalDistance = fledDistance + lookAhead + the agent's stopping
// distance; no target: failure; agent speed = speed; already at least
// fledDistance from the target (straight distance): success.
// Update: no target: failure; at least totalDistance from the target
// (flee_escape.h): success; else the destination becomes target +
// (direction target -> agent) x totalDistance, every update (so a target that
// moves is fled from where it is, and a path cleared by a pause is made again
// at once). The run fails
// when the agent is off the mesh or refuses the destination (one farther
// from the mesh than the snap distance, say).
// Stop (every end, and pause by the runtime's default): see flee_halt.h.
// With a stopping distance the agent rests that far short of its destination,
// so it escapes only when the target falls back.
#include <string>

#include "engine/bt/task.h"
#include "engine/nav/nav_agent.h"

namespace Pellbrook::BTCustomTasks {

class FleeSimple final : public engine::bt::ActionTaskFor<engine::NavMeshAgent> {
    ENGINE_TYPE(FleeSimple, engine::bt::ActionTaskFor<engine::NavMeshAgent>)
public:
    engine::bt::BBParameter<engine::Ref<engine::GameObject>> target;
    engine::bt::BBParameter<float> speed = 4.0f;
    engine::bt::BBParameter<float> fledDistance = 10.0f;
    engine::bt::BBParameter<float> lookAhead = 2.0f;

    // "Flee(Simple) from $target"
    std::string Summary() const override;

protected:
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop(bool interrupted) override;

private:
    float _totalDistance = 0;
};

}  // namespace Pellbrook::BTCustomTasks
