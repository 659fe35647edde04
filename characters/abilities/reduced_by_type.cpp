/*
 * Registers the enum's name and its three value names with the engine.
 */
#include "characters/abilities/reduced_by_type.h"

namespace Corvale::Character::Abilities {
ENGINE_DEFINE_ENUM(ReducedByType, "ReducedByType", Melee, Electric, Turret)
}  // namespace Corvale::Character::Abilities
