#pragma once
// The role picker (interface) announces every pick here as well as on its own
// GameModePicked, right after it, so the level's objects in the game core can
// react to the picked role without knowing the picker. Listeners connect bound
// to their objects, so they end with the level.
#include "core/managers/game_mode.h"
#include "engine/core/event.h"

namespace Corvale::Seams {

struct RolePickerEvents {
    static inline engine::Event<Managers::GameModes> GameModePicked;
};

}  // namespace Corvale::Seams
