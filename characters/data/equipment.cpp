/*
 * Gives the engine's enum info the equipment names, in value order from 0.
 */
#include "characters/data/equipment.h"

namespace Corvale::Character::Skins {
ENGINE_DEFINE_ENUM(Equipment, "Equipment", CreateNew, DevilSword, M4Gun, Shield, BaseballBat)
}  // namespace Corvale::Character::Skins
