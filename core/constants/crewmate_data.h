#pragma once
// CrewmateData: the tuning of crewmates (one asset for the player's crewmate,
// one for the NPC crewmates). The remote configuration may patch the speeds
// and the chase duration in memory.
#include "core/constants/variation_mode.h"
#include "engine/scene/asset.h"

namespace Corvale::Constants {

class CrewmateData final : public engine::Asset {
    ENGINE_TYPE(CrewmateData, engine::Asset)
public:
    VariationModeFloat speedNormal;
    VariationModeFloat speedMax;
    VariationModeFloat m_AlertDuration;
    VariationModeFloat m_ChaseDuration;
    VariationModeFloat m_FleeDistance;
    float m_SuspectRadius = 0;
    float m_SuspectCooldown = 0;
    float m_TiredDuration = 0;
    float m_ChaseDistance = 9999;
};

}  // namespace Corvale::Constants
