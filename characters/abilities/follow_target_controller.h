#pragma once
// FollowTargetController: a link of the bonus-level follower chain, on the
// player's object and on the NPCs that can follow. For now it follows no one.
#include "engine/core/behaviour.h"

namespace Corvale::Character::Roles {
class CharacterRole;
}

namespace Corvale::Character::Abilities {

class FollowTargetController : public engine::Behaviour {
    ENGINE_TYPE(FollowTargetController, engine::Behaviour)
public:
    // The role of the chain's head, as the player plays it.
    void SetRole(Roles::CharacterRole* /*role*/) {}
};

}  // namespace Corvale::Character::Abilities
