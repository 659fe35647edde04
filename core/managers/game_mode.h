#pragma once
// GameMode: the player's role, process-wide. It survives scene changes, so a
// new level sees the previous level's role until it sets its own. Setting the
// role stores it, raises GameModeSet, then moves the level (when there is
// one) to the GameModeSet state.
#include "engine/core/enum_info.h"
#include "engine/core/event.h"

namespace Corvale::Managers {

enum class GameModes { UnSet = 0, Imposter = 1, Crewmate = 2 };
ENGINE_ENUM(GameModes)

class GameMode {
public:
    static GameModes Mode() { return _mode; }
    static void SetMode(GameModes mode);

    // Per-level listeners connect bound to their object, so they end with it.
    static inline engine::Event<GameModes> GameModeSet;

    // The earliest start-up stage: the role back to UnSet, every listener gone.
    static void OnStartup();

private:
    static inline GameModes _mode = GameModes::UnSet;
};

}  // namespace Corvale::Managers
