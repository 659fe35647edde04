#pragma once
// PowerUpData: the tuning asset of one power-up kind; an equipped power-up is
// a copy of it. For now only the kind's magnitude.
#include "engine/scene/asset.h"

namespace Corvale::Character::PowerUps {

class PowerUpData : public engine::Asset {
    ENGINE_TYPE(PowerUpData, engine::Asset)
public:
    // The kind's magnitude.
    int m_Amount = 0;
};

}  // namespace Corvale::Character::PowerUps
