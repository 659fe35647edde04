#pragma once
// AssistantDevilData: the tuning of the assistant devils.
#include "engine/scene/asset.h"

namespace Corvale::Character::Roles {

class AssistantDevilData final : public engine::Asset {
    ENGINE_TYPE(AssistantDevilData, engine::Asset)
public:
    float m_MovementSpeedNormal = 0;
    float m_MovementSpeedMax = 0;
    // Chase length and reach of the assistant devil's chase.
    float m_ChaseDuration = 0;
    float m_ChaseDistance = 5;
};

}  // namespace Corvale::Character::Roles
