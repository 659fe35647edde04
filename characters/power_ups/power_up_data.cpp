/*
 * Describes the power-up tuning asset and its single integer field to the engine's type system.
 */
#include "characters/power_ups/power_up_data.h"

ENGINE_DEFINE_TYPE(Corvale::Character::PowerUps::PowerUpData, "PowerUpData") {
    type.Field("m_Amount", &Corvale::Character::PowerUps::PowerUpData::m_Amount);
}
