/*
 * Gives the engine's enum info the crewmate kinds by name, in value order.
 */
#include "characters/data/crewmate_type.h"

namespace Corvale::Character::Roles {
ENGINE_DEFINE_ENUM(CrewmateType, "CrewmateType", Regular, AlwaysAggro, Shield, Ranged, BonusGem,
                   BonusFollow)
}  // namespace Corvale::Character::Roles
