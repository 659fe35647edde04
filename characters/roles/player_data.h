#pragma once
// PlayerData: the player body's tuning, held by the player controller.
#include "engine/scene/asset.h"

namespace Corvale::Character::Roles {

class PlayerData final : public engine::Asset {
    ENGINE_TYPE(PlayerData, engine::Asset)
public:
    // Turning rate: the share of the way to the walking direction per physics step.
    float m_RotateSpeed = 0;
    // Speed factor while the speed pick-up lasts.
    float m_SpeedBoostMultiplier = 0;
    // Seconds the speed pick-up lasts.
    float m_SpeedBoostDuration = 0;
    // The player's view radius outside and inside tutorial levels.
    float m_VisibilityRangeDefault = 6;
    float m_VisibilityRangeTutorial = 6;
    // The distance at which the player crewmate starts chasing the revealed imposter.
    float m_ChaseStartRadius = 6;
};

}  // namespace Corvale::Character::Roles
