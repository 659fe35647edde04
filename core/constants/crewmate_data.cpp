/*
 * Registers the crewmate tuning values with the engine's type information, each under a string
 * equal to its member's name; renaming a member does not change its string, so the two have to be
 * kept in step by hand.
 */
#include "core/constants/crewmate_data.h"

ENGINE_DEFINE_TYPE(Corvale::Constants::CrewmateData, "CrewmateData") {
    using Corvale::Constants::CrewmateData;
    type.Field("speedNormal", &CrewmateData::speedNormal);
    type.Field("speedMax", &CrewmateData::speedMax);
    type.Field("m_AlertDuration", &CrewmateData::m_AlertDuration);
    type.Field("m_ChaseDuration", &CrewmateData::m_ChaseDuration);
    type.Field("m_FleeDistance", &CrewmateData::m_FleeDistance);
    type.Field("m_SuspectRadius", &CrewmateData::m_SuspectRadius);
    type.Field("m_SuspectCooldown", &CrewmateData::m_SuspectCooldown);
    type.Field("m_TiredDuration", &CrewmateData::m_TiredDuration);
    type.Field("m_ChaseDistance", &CrewmateData::m_ChaseDistance);
}
