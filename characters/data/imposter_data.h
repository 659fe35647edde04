#pragma once
// ImposterData: the imposter's tuning (one asset for the player's imposter,
// one for the NPC imposter). The remote configuration may patch the speeds.
#include "engine/scene/asset.h"

namespace Corvale::Character::Roles {

class ImposterData final : public engine::Asset {
    ENGINE_TYPE(ImposterData, engine::Asset)
public:
    float m_KillSkinCoolDown = 0;
    float m_KillSkinCoolDownAfterChase = 0;
    float m_KillButtonCoolDown = 0;
    float m_MovementSpeedNormal = 0;
    float m_MovementSpeedMax = 0;
    float m_KillRadius = 0;
    float m_ChaseCrewmateDuration = 0;
};

}  // namespace Corvale::Character::Roles
