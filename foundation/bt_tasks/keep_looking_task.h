#pragma once
// KeepLookingTask: keeps turning the owner towards a target, in the ground
// plane, for a while. Registered as "KeepLookingTask".
//
// On execute and on every update: no lookTarget: failure. Otherwise the
// rotation moves from where it is towards looking horizontally at the
// target (the height difference ignored) by the interpolation factor
// frame delta x speed (1 or more lands on it; 0 never turns); a target
// straight above or below gives no direction and leaves the rotation. Then,
// once the elapsed time is at least duration, success: so a duration of 0
// turns once and succeeds in the first tick.
#include <string>

#include "engine/bt/task.h"
#include "engine/core/transform.h"

namespace Pellbrook::BTCustomTasks {

class KeepLookingTask final : public engine::bt::ActionTaskFor<engine::Transform> {
    ENGINE_TYPE(KeepLookingTask, engine::bt::ActionTaskFor<engine::Transform>)
public:
    engine::bt::BBParameter<engine::Ref<engine::GameObject>> lookTarget;
    engine::bt::BBParameter<float> duration;
    engine::bt::BBParameter<float> speed;

    // "Keep looking at $target\nfor 2 seconds." when duration is not 0 (a
    // bound duration counts as not 0), else "Keep looking at $target."
    std::string Summary() const override;

protected:
    void OnExecute() override { Turn(); }
    void OnUpdate() override { Turn(); }

private:
    void Turn();
};

}  // namespace Pellbrook::BTCustomTasks
