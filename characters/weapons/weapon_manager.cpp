/*
 * Registers WeaponManager under its type name, with no authored fields.
 */
#include "characters/weapons/weapon_manager.h"

ENGINE_DEFINE_TYPE(Corvale::Character::Weapons::WeaponManager, "WeaponManager") {}
