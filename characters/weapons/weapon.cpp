/*
 * Registers the weapon kinds and a weapon type that exposes no fields.
 */
#include "characters/weapons/weapon.h"

namespace Corvale::Character::Weapons {
ENGINE_DEFINE_ENUM(WeaponType, "WeaponType", DevilSword, BaseballBat, M4)
}  // namespace Corvale::Character::Weapons

ENGINE_DEFINE_TYPE(Corvale::Character::Weapons::Weapon, "Weapon") {}
