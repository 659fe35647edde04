#pragma once
// Weapon: a weapon a character holds. For now a weapon does nothing: it takes
// no holder and shows no model.
#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"

namespace Corvale::Character::Roles {
class CharacterRole;
}

namespace Corvale::Character::Weapons {

enum class WeaponType { DevilSword = 100, BaseballBat = 200, M4 = 300 };
ENGINE_ENUM(WeaponType)

class Weapon : public engine::Behaviour {
    ENGINE_TYPE(Weapon, engine::Behaviour)
public:
    using WeaponType = Weapons::WeaponType;

    // Takes the holder and the hand the weapon is mounted in.
    void Init(Roles::CharacterRole& /*role*/, engine::Transform* /*handMount*/) {}
    // Shows the weapon in the hand or puts it away.
    void Equip(bool /*equip*/) {}
};

}  // namespace Corvale::Character::Weapons
