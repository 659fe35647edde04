#pragma once
// PowerUpsManager: the level scene's equipped power-ups (the latest created is
// the instance). For now nothing is ever equipped.
#include "characters/data/power_up.h"
#include "characters/power_ups/power_up_data.h"
#include "engine/core/behaviour.h"

namespace Corvale::Character::PowerUps {

class PowerUpsManager : public engine::Behaviour {
    ENGINE_TYPE(PowerUpsManager, engine::Behaviour)
public:
    static PowerUpsManager* Instance();

    // The first equipped copy of that kind; none.
    PowerUpData* GetPowerUpEquipped(PowerUp /*kind*/) const { return nullptr; }
    bool HasPowerUpEquipped(PowerUp kind) const { return GetPowerUpEquipped(kind) != nullptr; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Corvale::Character::PowerUps
