#include "core/managers/game_mode.h"

#include "core/managers/level_state.h"

namespace Corvale::Managers {

ENGINE_DEFINE_ENUM(GameModes, "GameModes", UnSet, Imposter, Crewmate)

void GameMode::SetMode(GameModes mode) {
    _mode = mode;
    GameModeSet.Raise(mode);
    // Outside a level scene the role is only stored and announced.
    if (LevelState* level = LevelState::Instance()) level->SetState(LevelStates::GameModeSet);
}

void GameMode::OnStartup() {
    _mode = GameModes::UnSet;
    GameModeSet.Clear();
}

}  // namespace Corvale::Managers
