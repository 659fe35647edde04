/*
 * Builds a look to both sides as one sequence and keeps it in _sequence, where the stop, pause and
 * resume hooks reach it. The run ends through the callback made from _stamp.
 */
#include "foundation/bt_tasks/look_sideways.h"

#include "engine/tween/tweens.h"

namespace Pellbrook::BTCustomTasks {

using engine::Ease;
using engine::Tweens;
using engine::Vec3;

void LookSideways::OnExecute() {
    _stamp.Next();
    engine::Transform& self = agent();
    // Read once before the turns, so all three are measured from the same pose: y = 10 with angle
    // 90 goes to 55, to -35 and back to 10.
    const Vec3 start = self.LocalEulerAngles();
    const float half = angle.Value() / 2;
    const double length = duration.Value();
    _sequence = Tweens::Sequence();
    // The three shares add up to 1: a duration of 2 splits into 0.5, 1 and 0.5.
    _sequence
        .Append(
            Tweens::LocalRotate(self, Vec3{start.x, start.y + half, start.z}, length * kFirstTurn)
                .SetEase(Ease::OutCubic))
        .Append(
            Tweens::LocalRotate(self, Vec3{start.x, start.y - half, start.z}, length * kSecondTurn)
                .SetEase(Ease::OutCubic))
        .Append(Tweens::LocalRotate(self, start, length * kTurnBack).SetEase(Ease::OutSine))
        .SetTarget(self)
        .OnComplete(_stamp.EndRun(*this, true));
}

void LookSideways::OnStop(bool) {
    _sequence.Kill();
}

void LookSideways::OnPause() {
    _sequence.Pause();
}

void LookSideways::OnResume() {
    _sequence.Play();
}

}  // namespace Pellbrook::BTCustomTasks

ENGINE_DEFINE_TYPE(Pellbrook::BTCustomTasks::LookSideways, "LookSideways") {
    using Pellbrook::BTCustomTasks::LookSideways;
    type.Field("duration", &LookSideways::duration);
    type.Field("angle", &LookSideways::angle);
}
