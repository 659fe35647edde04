/*
 * Turns the owner part of the way towards the target in each tick and ends the run when its time
 * is up. Execute and update share Turn, so the first tick already turns.
 */
#include "foundation/bt_tasks/keep_looking_task.h"

#include "engine/math/mathf.h"
#include "engine/math/quat.h"

namespace Pellbrook::BTCustomTasks {

using engine::Quat;
using engine::Vec3;

std::string KeepLookingTask::Summary() const {
    std::string text = "Keep looking at " + lookTarget.ToString();
    if (duration.IsBound() || duration.Value() != 0) {
        return text + "\nfor " + duration.ToString() + " seconds.";
    }
    return text + ".";
}

void KeepLookingTask::Turn() {
    const engine::Ref<engine::GameObject> target = lookTarget.Value();
    if (!target) {
        EndAction(false);
        return;
    }
    engine::Transform& self = agent();
    Vec3 flat = target->transform().Position() - self.Position();
    flat.y = 0;
    if (flat.Length() >= engine::kNormalizeThreshold) {
        const Quat desired = Quat::LookRotation(flat);
        // The factor applies to the angle still left, so the turn slows as it closes in: frame
        // delta 0.02 and speed 5 give 0.1, and 90 degrees become 81, then 72.9.
        self.SetRotation(Quat::Slerp(self.Rotation(), desired, DeltaTime() * speed.Value()));
    }
    // Tested even when the rotation was skipped, so a target straight overhead cannot hold the run
    // open.
    if (ElapsedTime() >= duration.Value()) EndAction(true);
}

}  // namespace Pellbrook::BTCustomTasks

ENGINE_DEFINE_TYPE(Pellbrook::BTCustomTasks::KeepLookingTask, "KeepLookingTask") {
    using Pellbrook::BTCustomTasks::KeepLookingTask;
    type.Field("lookTarget", &KeepLookingTask::lookTarget);
    type.Field("duration", &KeepLookingTask::duration);
    type.Field("speed", &KeepLookingTask::speed);
}
