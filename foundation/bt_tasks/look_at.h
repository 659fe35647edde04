#pragma once
// LookAt and LookAtVector: turn the owner to face a point in the ground plane
// with one rotation animation. Registered as "LookAt" and "LookAtVector".
//
// On execute the owner turns, in `duration` seconds (scaled time) with an
// out-cubic ease, the shortest way, to face (point x, its own height, point
// z) with the world's up as up; the run succeeds when the animation
// completes. LookAt's point is lookTarget's position (no target: failure at
// once, without turning); LookAtVector's is the lookTarget point. Stopping
// the task leaves the animation running to its end, but its completion ends
// nothing but the run that started it (run_stamp.h).
#include <string>

#include "engine/bt/task.h"
#include "engine/core/transform.h"
#include "engine/math/vec3.h"
#include "foundation/bt_tasks/run_stamp.h"

namespace Pellbrook::BTCustomTasks {

class LookAt final : public engine::bt::ActionTaskFor<engine::Transform> {
    ENGINE_TYPE(LookAt, engine::bt::ActionTaskFor<engine::Transform>)
public:
    engine::bt::BBParameter<engine::Ref<engine::GameObject>> lookTarget;
    engine::bt::BBParameter<float> duration;

    // "LookAt $target within 0.5"
    std::string Summary() const override;

protected:
    void OnExecute() override;

private:
    RunStamp _stamp;
};

class LookAtVector final : public engine::bt::ActionTaskFor<engine::Transform> {
    ENGINE_TYPE(LookAtVector, engine::bt::ActionTaskFor<engine::Transform>)
public:
    engine::bt::BBParameter<engine::Vec3> lookTarget;
    engine::bt::BBParameter<float> duration;

    // "LookAt (1, 0, 2) within 0.5"
    std::string Summary() const override;

protected:
    void OnExecute() override;

private:
    RunStamp _stamp;
};

}  // namespace Pellbrook::BTCustomTasks
