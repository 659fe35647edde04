#pragma once
// The kinds of crewmates; the values are a stored format.
#include "engine/core/enum_info.h"

namespace Corvale::Character::Roles {

enum class CrewmateType {
    Regular = 0,
    AlwaysAggro = 1,
    Shield = 2,
    Ranged = 3,
    BonusGem = 4,
    BonusFollow = 5
};
ENGINE_ENUM(CrewmateType)

}  // namespace Corvale::Character::Roles
