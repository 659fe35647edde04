#pragma once
// LookSideways: the owner looks to one side, then to the other and back, in
// one animation sequence of its local rotation. Registered as "LookSideways".
//
// On execute, from the local rotation's Euler angles (x, y, z): to
// (x, y + angle / 2, z) in duration x 0.25 (out-cubic), to
// (x, y - angle / 2, z) in duration x 0.5 (out-cubic), back to (x, y, z) in
// duration x 0.25 (out-sine), each turn the shortest way, on scaled time;
// success when the sequence completes. So angle 90 turns 45 degrees one way,
// 90 the other way, then back.
// Stop kills the sequence, leaving the owner at the angle it reached (an
// interrupted run ends with failure); pause pauses the sequence and resume
// plays it on.
#include "engine/bt/task.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "foundation/bt_tasks/run_stamp.h"

namespace Pellbrook::BTCustomTasks {

class LookSideways final : public engine::bt::ActionTaskFor<engine::Transform> {
    ENGINE_TYPE(LookSideways, engine::bt::ActionTaskFor<engine::Transform>)
public:
    static constexpr double kFirstTurn = 0.25;
    static constexpr double kSecondTurn = 0.5;
    static constexpr double kTurnBack = 0.25;

    engine::bt::BBParameter<float> duration;
    // Degrees from one side to the other.
    engine::bt::BBParameter<float> angle;

protected:
    void OnExecute() override;
    void OnStop(bool interrupted) override;
    void OnPause() override;
    void OnResume() override;

private:
    engine::Sequence _sequence;
    RunStamp _stamp;
};

}  // namespace Pellbrook::BTCustomTasks
