#pragma once
// WaitRandom: waits a random time, then ends with a chosen result.
// Registered as "WaitRandom".
//
// On execute the run's time is drawn uniformly in [min, max] from the shared
// generator (RandomNumber); on every update, once the elapsed time (scaled,
// paused spans excluded) is at least that time, the run ends with success
// when finishStatus is Success and with failure otherwise. finishStatus is
// an authored constant, not a blackboard parameter.
#include <string>

#include "engine/bt/status.h"
#include "engine/bt/task.h"

namespace Pellbrook::BTCustomTasks {

class WaitRandom final : public engine::bt::ActionTask {
    ENGINE_TYPE(WaitRandom, engine::bt::ActionTask)
public:
    engine::bt::BBParameter<float> min;
    engine::bt::BBParameter<float> max;
    engine::bt::Status finishStatus = engine::bt::Status::Success;

    // "Wait randomly between 1 to 3 sec."
    std::string Summary() const override;
    // The time the current (or last) run waits.
    float RandomTime() const { return _randomTime; }

protected:
    void OnExecute() override;
    void OnUpdate() override;

private:
    float _randomTime = 0;
};

}  // namespace Pellbrook::BTCustomTasks
