#pragma once
// The equipment models a character's skin switcher can show next to its skin
// (the weapons' models and the shield); the values are a stored format.
#include "engine/core/enum_info.h"

namespace Corvale::Character::Skins {

// CreateNew (0) means no equipment.
enum class Equipment { CreateNew = 0, DevilSword = 1, M4Gun = 2, Shield = 3, BaseballBat = 4 };
ENGINE_ENUM(Equipment)

}  // namespace Corvale::Character::Skins
