/*
 * Connects a character body to its parts at creation and keeps its belt state. OnCreate lists the
 * body in the registry and caches the parts that the getters hand out; one that was not found
 * stays an empty reference, so callers must test for null.
 */
#include "characters/controllers/character_controller.h"

#include "characters/abilities/character_health.h"
#include "characters/abilities/nearby/nearby_character_monitor.h"
#include "characters/controllers/character_manager.h"
#include "characters/roles/character_role.h"
#include "characters/skins/character_skin.h"
#include "characters/visual/character_visibility.h"
#include "characters/weapons/weapon_manager.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace Corvale::Character::Controllers {

void CharacterController::OnCreate() {
    // A missing registry does not stop creation: the parts below are still looked up, so the body
    // works but is absent from the list.
    if (CharacterManager* registry = CharacterManager::Instance()) {
        registry->All().emplace_back(this);
    } else {
        engine::Log::Error("{}: no CharacterManager in the scene; the character is not listed",
                           Name());
    }
    _characterSkin = GetComponentInChildren<Skins::CharacterSkin>(true);
    _role = GetComponentInChildren<Roles::CharacterRole>(true);
    _nearbyCharacterMonitor =
        GetComponent<Abilities::NearbyCharacterMonitoring::NearbyCharacterMonitor>();
    _collider = GetComponent<engine::CapsuleCollider>();
    _characterVisibility = GetComponent<Visual::CharacterVisibility>();
}

void CharacterController::SetRole(Roles::CharacterRole* role) {
    // Replaces the cached reference only; neither the old role nor the new one is notified here.
    _role = role;
}

engine::Animator* CharacterController::Anim() const {
    // The skin is asked on each call and the animator is not cached, so a change of the active one
    // is picked up at once.
    const Skins::CharacterSkin* skin = _characterSkin.Get();
    return skin ? skin->ActiveAnimator() : nullptr;
}

void CharacterController::SetWalkingOnConveyorBelt(bool onBelt, engine::Vec3 direction) {
    // Stepping from belt A straight onto belt B returns here and keeps A's direction. B's
    // direction takes hold only if a call with onBelt false comes in between.
    if (_isOnBelt && onBelt) return;
    _isOnBelt = onBelt;
    _beltDirection = direction;
}

void CharacterController::ShakeCamera(engine::Vec3 direction) {
    if (engine::ImpulseSource* impulse = m_Impulse.Get()) impulse->GenerateImpulse(direction);
}

}  // namespace Corvale::Character::Controllers

ENGINE_DEFINE_TYPE(Corvale::Character::Controllers::CharacterController, "CharacterController") {
    using Corvale::Character::Controllers::CharacterController;
    type.Field("rigid", &CharacterController::rigid);
    type.Field("m_Impulse", &CharacterController::m_Impulse);
    type.Field("HealthBar", &CharacterController::HealthBar);
    type.Field("m_WeaponManager", &CharacterController::m_WeaponManager);
    type.Property("IsSpawned", &CharacterController::IsSpawned);
    type.Property("IsDead", &CharacterController::IsDead);
    type.Property("IsCaged", &CharacterController::IsCaged);
    type.Property("IsOnBelt", &CharacterController::IsOnBelt);
}
