#pragma once
// LevelState: how far the level has progressed, one per level scene.
// Setting State stores the value and announces it, every time, also when it
// does not change. The event's listeners are dropped when a LevelState is
// created and when it is destroyed, so the level scene creates its LevelState
// first (it runs before every other component).
#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/core/event.h"

namespace Corvale::Managers {

enum class LevelStates {
    Unset = -1,
    LevelInitialized = 0,
    GameModeSet = 1,
    LevelStarted = 2,
    LevelCompleted = 3
};
ENGINE_ENUM(LevelStates)

class LevelState final : public engine::Behaviour {
    ENGINE_TYPE(LevelState, engine::Behaviour)
public:
    // Before every other component of a level scene.
    static constexpr int kExecutionOrder = -1000;

    // The latest created level state, or nullptr.
    static LevelState* Instance();

    LevelStates State() const { return _state; }
    void SetState(LevelStates state);

    engine::Event<LevelStates> LevelStateChanged;

    int ExecutionOrder() const override { return kExecutionOrder; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    LevelStates _state = LevelStates::LevelInitialized;
};

}  // namespace Corvale::Managers
