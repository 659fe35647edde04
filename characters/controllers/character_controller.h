#pragma once
// CharacterController: the base body of every character (the player's and the
// NPCs'): the part that moves, collides, is spawned, caged and killed, and that
// owns the character's parts.
//
// At creation a body adds itself to the level's registry (CharacterManager;
// without one it logs an error and stays unlisted), then looks up its skin and
// its role among its own object and its children (the first role found) and
// its sensor, capsule and visibility on its own object. The registry is
// therefore created before any body.
//
// - A body told it is on a belt while already on one keeps the first belt's
//   direction; otherwise the flag and direction take the given values.
// - IsDead is set by SetAsDead and cleared only by the roles' revives.
#include "engine/core/behaviour.h"
#include "engine/math/vec3.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/vcam/impulse.h"

namespace engine {
class Animator;
}
namespace Corvale::Character::Roles {
class CharacterRole;
}
namespace Corvale::Character::Skins {
class CharacterSkin;
}
namespace Corvale::Character::Visual {
class CharacterVisibility;
}
namespace Corvale::Character::Abilities {
class CharacterHealth;
namespace NearbyCharacterMonitoring {
class NearbyCharacterMonitor;
}
}  // namespace Corvale::Character::Abilities
namespace Corvale::Character::Weapons {
class WeaponManager;
}

namespace Corvale::Character::Controllers {

class CharacterController : public engine::Behaviour {
    ENGINE_TYPE(CharacterController, engine::Behaviour)
public:
    // Authored.
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::ImpulseSource> m_Impulse;
    engine::Ref<Abilities::CharacterHealth> HealthBar;
    engine::Ref<Weapons::WeaponManager> m_WeaponManager;

    // Parts found at creation.
    Abilities::NearbyCharacterMonitoring::NearbyCharacterMonitor* NearbyCharacterMonitor() const {
        return _nearbyCharacterMonitor.Get();
    }
    Roles::CharacterRole* Role() const { return _role.Get(); }
    void SetRole(Roles::CharacterRole* role);
    Skins::CharacterSkin* CharacterSkin() const { return _characterSkin.Get(); }
    Visual::CharacterVisibility* CharacterVisibility() const { return _characterVisibility.Get(); }
    engine::CapsuleCollider* Collider() const { return _collider.Get(); }
    Weapons::WeaponManager* WeaponManager() const { return m_WeaponManager.Get(); }
    // The active skin's animation controller, or none.
    engine::Animator* Anim() const;

    // State.
    bool IsSpawned() const { return _isSpawned; }
    void SetIsSpawned(bool spawned) { _isSpawned = spawned; }
    bool IsDead() const { return _isDead; }
    void SetIsDead(bool dead) { _isDead = dead; }
    bool IsCaged() const { return _isCaged; }
    void SetIsCaged(bool caged) { _isCaged = caged; }
    bool IsOnBelt() const { return _isOnBelt; }
    engine::Vec3 BeltDirection() const { return _beltDirection; }

    // Virtual operations, in their order.
    virtual void SetWalkingOnConveyorBelt(bool onBelt, engine::Vec3 direction);
    virtual void SetAsDead() { _isDead = true; }

    // Fires the body's camera impulse with this velocity.
    void ShakeCamera(engine::Vec3 direction);

protected:
    void OnCreate() override;

private:
    engine::Ref<Abilities::NearbyCharacterMonitoring::NearbyCharacterMonitor>
        _nearbyCharacterMonitor;
    engine::Ref<Roles::CharacterRole> _role;
    engine::Ref<Skins::CharacterSkin> _characterSkin;
    engine::Ref<Visual::CharacterVisibility> _characterVisibility;
    engine::Ref<engine::CapsuleCollider> _collider;
    bool _isSpawned = false;
    bool _isDead = false;
    bool _isCaged = false;
    bool _isOnBelt = false;
    engine::Vec3 _beltDirection;
};

}  // namespace Corvale::Character::Controllers
