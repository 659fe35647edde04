/*
 * Gives the engine's enum info the power-up names in value order, MiniHealthPack (0) to
 * DevilFootsteps (12).
 */
#include "characters/data/power_up.h"

namespace Corvale::Character::PowerUps {
ENGINE_DEFINE_ENUM(PowerUp, "PowerUp", MiniHealthPack, BigHealthPack, SpeedBoost, SilentKill,
                   VisibilityRange, HideAsObject, HealOnKill, EarnGem, FasterSuspect, InstantRevive,
                   ArmourVest, ReviveCrewmate, DevilFootsteps)
}  // namespace Corvale::Character::PowerUps
