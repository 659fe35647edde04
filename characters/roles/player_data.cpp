/*
 * Binds each tuning name to its PlayerData member, so a name changed here no longer matches values
 * that were stored under the old one.
 */
#include "characters/roles/player_data.h"

ENGINE_DEFINE_TYPE(Corvale::Character::Roles::PlayerData, "PlayerData") {
    using Corvale::Character::Roles::PlayerData;
    type.Field("m_RotateSpeed", &PlayerData::m_RotateSpeed);
    type.Field("m_SpeedBoostMultiplier", &PlayerData::m_SpeedBoostMultiplier);
    type.Field("m_SpeedBoostDuration", &PlayerData::m_SpeedBoostDuration);
    type.Field("m_VisibilityRangeDefault", &PlayerData::m_VisibilityRangeDefault);
    type.Field("m_VisibilityRangeTutorial", &PlayerData::m_VisibilityRangeTutorial);
    type.Field("m_ChaseStartRadius", &PlayerData::m_ChaseStartRadius);
}
