#pragma once
// FleeAtRandom: runs the owner's navigation agent to random nearby points for
// a while. Registered as "FleeAtRandom".
//
// Start: agent speed = speed; the run's clock starts (game time, so a paused
// graph's time counts towards the duration); not moving yet.
// Update: success once game time is past the start + duration (so a duration
// of 0 succeeds in the first update). While moving and farther than
// lookAhead (straight distance) from the current point, keep going.
// Otherwise up to 10 tries: p = agent position + (u.x, 0, u.y) x
// fledDistance, u uniform in the unit disc (the shared generator); the first
// p with a mesh point within 1 makes that point the current one and the
// agent's destination. When all 10 fail, the next update tries again.
// Stop (every end, and pause by the runtime's default): see flee_halt.h.
// After a pause the current point stays while the agent has no path, so it
// stands still until the duration ends.
#include <string>

#include "engine/bt/task.h"
#include "engine/math/vec3.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_path.h"

namespace Pellbrook::BTCustomTasks {

class FleeAtRandom final : public engine::bt::ActionTaskFor<engine::NavMeshAgent> {
    ENGINE_TYPE(FleeAtRandom, engine::bt::ActionTaskFor<engine::NavMeshAgent>)
public:
    static constexpr int kTries = 10;
    static constexpr float kSampleRadius = 1.0f;

    engine::bt::BBParameter<float> speed = 4.0f;
    // The radius of the random points.
    engine::bt::BBParameter<float> fledDistance = 10.0f;
    // How near the current point the agent gets before a new one is chosen.
    engine::bt::BBParameter<float> lookAhead = 2.0f;
    engine::bt::BBParameter<float> duration = 5.0f;

    // "Flee(Random) for 5"
    std::string Summary() const override;

protected:
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop(bool interrupted) override;

private:
    engine::Vec3 _targetPos;
    double _startedAt = 0;
    bool _startedMoving = false;
    engine::NavMeshHit _hit;
};

}  // namespace Pellbrook::BTCustomTasks
