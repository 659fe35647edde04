#pragma once
// FollowTargetController: a link of the bonus-level follower chain, on the
// player's object and on the NPCs that can follow. For now it follows no one.
#include "engine/core/behaviour.h"

namespace Corvale::Character::Abilities {

class FollowTargetController : public engine::Behaviour {
    ENGINE_TYPE(FollowTargetController, engine::Behaviour)
};

}  // namespace Corvale::Character::Abilities
