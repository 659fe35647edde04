#pragma once
// What took health away from the player.
#include "engine/core/enum_info.h"

namespace Corvale::Character::Abilities {

enum class ReducedByType { Melee = 0, Electric = 1, Turret = 2 };
ENGINE_ENUM(ReducedByType)

}  // namespace Corvale::Character::Abilities
