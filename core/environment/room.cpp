/*
 * Tracks the player's crewmate through trigger callbacks. Enter and exit share one filter, so a
 * collider that cannot set the flag cannot clear it either.
 */
#include "core/environment/room.h"

#include "characters/roles/crewmate.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace Corvale::Environment {

namespace {

bool IsPlayersCrewmate(const engine::Collider& other) {
    if (!other.CompareTag("Player")) return false;
    const auto* role = other.GetComponentInParent<Character::Roles::CharacterRole>();
    // The cast of a null role gives null, so a tagged collider without a role is rejected too.
    return dynamic_cast<const Character::Roles::Crewmate*>(role) != nullptr;
}

}  // namespace

void Room::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayersCrewmate(other)) _visible = true;
}

void Room::OnTriggerExit(engine::Collider& other) {
    if (IsPlayersCrewmate(other)) _visible = false;
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::Room, "Room") {
    using Corvale::Environment::Room;
    type.Property("Visible", &Room::Visible);
}
