#pragma once
// SkinManager: the level scene's keeper of skin choices (the latest created is
// the instance). For now it keeps no skins: refilling the crewmate pool does
// nothing.
#include "engine/core/behaviour.h"

namespace Corvale::Character::Skins {

class SkinManager : public engine::Behaviour {
    ENGINE_TYPE(SkinManager, engine::Behaviour)
public:
    static SkinManager* Instance();

    // Refills the pool of unique crewmate skins.
    void UpdateCrewmateAvailableSkins() {}

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Corvale::Character::Skins
