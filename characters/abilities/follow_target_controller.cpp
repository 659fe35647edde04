/*
 * Registers the component type by name, with no fields to author.
 */
#include "characters/abilities/follow_target_controller.h"

ENGINE_DEFINE_TYPE(Corvale::Character::Abilities::FollowTargetController,
                   "FollowTargetController") {}
