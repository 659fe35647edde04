/*
 * Describes the imposter's tuning asset to the engine's type system, pairing a string key with
 * each member.
 */
#include "characters/data/imposter_data.h"

ENGINE_DEFINE_TYPE(Corvale::Character::Roles::ImposterData, "ImposterData") {
    using Corvale::Character::Roles::ImposterData;
    // The key is separate text from the member pointer, so renaming the member in code leaves the
    // key as it was.
    type.Field("m_KillSkinCoolDown", &ImposterData::m_KillSkinCoolDown);
    type.Field("m_KillSkinCoolDownAfterChase", &ImposterData::m_KillSkinCoolDownAfterChase);
    type.Field("m_KillButtonCoolDown", &ImposterData::m_KillButtonCoolDown);
    type.Field("m_MovementSpeedNormal", &ImposterData::m_MovementSpeedNormal);
    type.Field("m_MovementSpeedMax", &ImposterData::m_MovementSpeedMax);
    type.Field("m_KillRadius", &ImposterData::m_KillRadius);
    type.Field("m_ChaseCrewmateDuration", &ImposterData::m_ChaseCrewmateDuration);
}
