#pragma once
// RunStamp: tells one run of an action task from the next. A callback made
// during a run (a tween that completes later) ends that run only: it does
// nothing once the task is gone, once the run has ended, or in a later run of
// the same task.
#include <functional>

#include "engine/bt/task.h"
#include "engine/core/ref.h"

namespace Pellbrook::BTCustomTasks {

class RunStamp {
public:
    // Marks the start of a new run (call it in OnExecute).
    void Next() { ++_run; }

    // A callback that ends the current run of `task` with `success`.
    std::function<void()> EndRun(engine::bt::ActionTask& task, bool success) const {
        return
            [task = engine::Ref<engine::bt::ActionTask>(&task), stamp = this, run = _run, success] {
                engine::bt::ActionTask* live = task.Get();
                if (live && stamp->_run == run) live->EndAction(success);
            };
    }

private:
    unsigned _run = 0;
};

}  // namespace Pellbrook::BTCustomTasks
