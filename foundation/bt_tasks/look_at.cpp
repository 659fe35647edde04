/*
 * Both tasks reduce their input to one point and pass it to TurnToFace, which starts a single
 * tween and returns. The run then stays open until the tween completes and the callback made by
 * the task's own _stamp ends it. The point is read once, so a target that moves during the turn is
 * not followed.
 */
#include "foundation/bt_tasks/look_at.h"

#include "engine/tween/tweens.h"

namespace Pellbrook::BTCustomTasks {

using engine::Vec3;

namespace {

// The turn both tasks make; the run ends with success when it completes.
void TurnToFace(engine::bt::ActionTask& task, RunStamp& stamp, engine::Transform& self, Vec3 point,
                float duration) {
    // Comes before EndRun makes the callback, so that a tween left over from an earlier run cannot
    // end this one.
    stamp.Next();
    // Taking the owner's height keeps it from tilting: at height 1, the point (4, 3, 0) becomes
    // (4, 1, 0).
    const Vec3 level{point.x, self.Position().y, point.z};
    engine::Tweens::LookAt(self, level, duration, Vec3::Up(), engine::AxisLock::None)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(stamp.EndRun(task, true));
}

}  // namespace

std::string LookAt::Summary() const {
    return "LookAt " + lookTarget.ToString() + " within " + duration.ToString();
}

void LookAt::OnExecute() {
    const engine::Ref<engine::GameObject> target = lookTarget.Value();
    if (!target) {
        EndAction(false);
        return;
    }
    TurnToFace(*this, _stamp, agent(), target->transform().Position(), duration.Value());
}

std::string LookAtVector::Summary() const {
    return "LookAt " + lookTarget.ToString() + " within " + duration.ToString();
}

void LookAtVector::OnExecute() {
    TurnToFace(*this, _stamp, agent(), lookTarget.Value(), duration.Value());
}

}  // namespace Pellbrook::BTCustomTasks

ENGINE_DEFINE_TYPE(Pellbrook::BTCustomTasks::LookAt, "LookAt") {
    using Pellbrook::BTCustomTasks::LookAt;
    type.Field("lookTarget", &LookAt::lookTarget);
    type.Field("duration", &LookAt::duration);
}

ENGINE_DEFINE_TYPE(Pellbrook::BTCustomTasks::LookAtVector, "LookAtVector") {
    using Pellbrook::BTCustomTasks::LookAtVector;
    type.Field("lookTarget", &LookAtVector::lookTarget);
    type.Field("duration", &LookAtVector::duration);
}
