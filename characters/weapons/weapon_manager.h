#pragma once
// WeaponManager: the holder of a character's weapons. For now it holds none.
#include "characters/weapons/weapon.h"
#include "engine/core/behaviour.h"

namespace Corvale::Character::Weapons {

class WeaponManager : public engine::Behaviour {
    ENGINE_TYPE(WeaponManager, engine::Behaviour)
public:
    // The weapon of that type; none.
    Weapon* GetWeapon(WeaponType /*type*/) const { return nullptr; }
};

}  // namespace Corvale::Character::Weapons
