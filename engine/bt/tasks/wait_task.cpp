/*
 * Waits by comparing the run's elapsed time with a duration fixed when the run starts.
 */
#include "engine/bt/tasks/wait_task.h"

#include "engine/random/random.h"

namespace engine::bt {

std::string Wait::Summary() const {
    if (maxSeconds.IsUnset()) return "Wait " + seconds.ToString() + " sec.";
    return "Wait " + seconds.ToString() + " to " + maxSeconds.ToString() + " sec.";
}

void Wait::OnExecute() {
    _duration = seconds.Value();
    // Drawn once per run: a bound variable that changes later does not alter the current wait.
    if (!maxSeconds.IsUnset()) _duration = Random::Range(_duration, maxSeconds.Value());
    // The graph sends no update in the starting tick, so the check is made here, at elapsed time
    // 0.
    OnUpdate();
}

void Wait::OnUpdate() {
    if (ElapsedTime() >= _duration) EndAction(true);
}

}  // namespace engine::bt

ENGINE_DEFINE_TYPE(engine::bt::Wait, "Wait") {
    type.Field("seconds", &engine::bt::Wait::seconds);
    type.Field("maxSeconds", &engine::bt::Wait::maxSeconds);
}
