/*
 * Draws the wait once as a run starts; updates then only compare elapsed time with it.
 */
#include "foundation/bt_tasks/wait_random.h"

#include "foundation/utilities/random_number.h"

namespace Pellbrook::BTCustomTasks {

std::string WaitRandom::Summary() const {
    return "Wait randomly between " + min.ToString() + " to " + max.ToString() + " sec.";
}

void WaitRandom::OnExecute() {
    _randomTime = Utilities::RandomNumber::GetNextRandomNumber(min.Value(), max.Value());
}

void WaitRandom::OnUpdate() {
    // EndAction takes a bool, so a finishStatus other than Success counts as failure. The >= lets
    // a drawn time of 0 end on the first update.
    if (ElapsedTime() >= _randomTime) EndAction(finishStatus == engine::bt::Status::Success);
}

}  // namespace Pellbrook::BTCustomTasks

ENGINE_DEFINE_TYPE(Pellbrook::BTCustomTasks::WaitRandom, "WaitRandom") {
    using Pellbrook::BTCustomTasks::WaitRandom;
    type.Field("min", &WaitRandom::min);
    type.Field("max", &WaitRandom::max);
    type.Field("finishStatus", &WaitRandom::finishStatus);
}
