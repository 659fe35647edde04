#pragma once
// The role picker (interface) pre-selects a role for the level and hides
// itself; the referee asks for it through this seam.
#include <functional>

#include "core/managers/game_mode.h"

namespace Corvale::Seams {

struct RolePickerSeam {
    static inline std::function<void(Managers::GameModes)> PreSelectModeAndHide;
};

}  // namespace Corvale::Seams
