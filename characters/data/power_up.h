#pragma once
// The kinds of power-ups; the values are a stored format.
#include "engine/core/enum_info.h"

namespace Corvale::Character::PowerUps {

enum class PowerUp {
    MiniHealthPack = 0,
    BigHealthPack = 1,
    SpeedBoost = 2,
    SilentKill = 3,
    VisibilityRange = 4,
    HideAsObject = 5,
    HealOnKill = 6,
    EarnGem = 7,
    FasterSuspect = 8,
    InstantRevive = 9,
    ArmourVest = 10,
    ReviveCrewmate = 11,
    DevilFootsteps = 12
};
ENGINE_ENUM(PowerUp)

}  // namespace Corvale::Character::PowerUps
