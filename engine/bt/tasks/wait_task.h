#pragma once
// Wait: an action that succeeds after a number of scaled seconds (paused time
// not counted): `seconds`, or, when `maxSeconds` is set, a uniform random
// time between `seconds` and `maxSeconds` drawn from the shared generator at
// each start. A time of 0 or less succeeds in the first tick. Also the
// {"node": "wait"} node of graph files.
#include "engine/bt/task.h"

namespace engine::bt {

class Wait final : public ActionTask {
    ENGINE_TYPE(Wait, ActionTask)
public:
    BBParameter<float> seconds = 1.0f;
    BBParameter<float> maxSeconds;

    // "Wait 2 sec." or "Wait 1 to 3 sec."
    std::string Summary() const override;

    // The time the current run waits.
    float Duration() const { return _duration; }

protected:
    void OnExecute() override;
    void OnUpdate() override;

private:
    float _duration = 0;
};

}  // namespace engine::bt
