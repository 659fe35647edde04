#pragma once
// Weapon: a weapon a character holds. For now a weapon does nothing: it takes
// no holder, shows no model, never counts as equipped and reaches nothing.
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
    bool IsEquipped() const { return false; }
    // One blow (or shot) of the weapon.
    void Attack() {}
    // The role the weapon aims at.
    void SetTarget(Roles::CharacterRole* /*target*/) {}
    // How far the weapon reaches; 0.
    float AttackRange() const { return 0; }
};

}  // namespace Corvale::Character::Weapons
