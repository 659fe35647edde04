/*
 * Keeps the level's progress value for the scene and passes each write on to its listeners,
 * through an instance slot that the newest component takes over.
 */
#include "core/managers/level_state.h"

#include "engine/core/instance.h"

namespace Corvale::Managers {

ENGINE_DEFINE_ENUM(LevelStates, "LevelStates", Unset, LevelInitialized, GameModeSet, LevelStarted,
                   LevelCompleted)

LevelState* LevelState::Instance() {
    return engine::SceneInstance<LevelState>::Get();
}

// The value is stored before the event goes out, so a listener that reads State() already gets the
// new one.
void LevelState::SetState(LevelStates state) {
    _state = state;
    LevelStateChanged.Raise(state);
}

void LevelState::OnCreate() {
    engine::SceneInstance<LevelState>::Claim(*this, engine::InstancePolicy::LatestWins);
    LevelStateChanged.Clear();
}

void LevelState::OnDestroy() {
    LevelStateChanged.Clear();
    engine::SceneInstance<LevelState>::Release(*this);
}

}  // namespace Corvale::Managers

ENGINE_DEFINE_TYPE(Corvale::Managers::LevelState, "LevelState") {}
