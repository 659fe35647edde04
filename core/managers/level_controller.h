#pragma once
// LevelController: the referee of one level scene. It opens the level, readies
// it once the role is known, starts it, follows the characters' role events,
// ends it exactly once (until a revive reopens it) and announces all of it.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Corvale::Managers {

class LevelController final : public engine::Behaviour {
    ENGINE_TYPE(LevelController, engine::Behaviour)
public:
    static LevelController* Instance();

    bool IsStarted() const { return _isStarted; }
    void SetIsStarted(bool started) { _isStarted = started; }
    bool IsCompleted() const { return _isCompleted; }
    void SetIsCompleted(bool completed) { _isCompleted = completed; }

    engine::Event<bool> GameCompleted;
    engine::Event<> PlayerRevived;
    engine::Event<bool> CoreGameFunctionlityPaused;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool _isStarted = false;
    bool _isCompleted = false;
};

}  // namespace Corvale::Managers
