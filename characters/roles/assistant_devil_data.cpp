/*
 * Registers the four tuning values of the assistant devil under their member names;
 * AssistantDevil::Reset reads the two speeds from this asset.
 */
#include "characters/roles/assistant_devil_data.h"

ENGINE_DEFINE_TYPE(Corvale::Character::Roles::AssistantDevilData, "AssistantDevilData") {
    using Corvale::Character::Roles::AssistantDevilData;
    type.Field("m_MovementSpeedNormal", &AssistantDevilData::m_MovementSpeedNormal);
    type.Field("m_MovementSpeedMax", &AssistantDevilData::m_MovementSpeedMax);
    type.Field("m_ChaseDuration", &AssistantDevilData::m_ChaseDuration);
    type.Field("m_ChaseDistance", &AssistantDevilData::m_ChaseDistance);
}
