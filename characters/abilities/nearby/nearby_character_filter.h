#pragma once
// INearbyCharacterFilter: decides whether a body may be listed by a
// nearby-character sensor. Filters are components, so sensors hold them by
// reference.
#include "engine/core/behaviour.h"

namespace Corvale::Character::Controllers {
class CharacterController;
}

namespace Corvale::Character::Abilities::NearbyCharacterMonitoring {

class INearbyCharacterFilter : public engine::Behaviour {
    ENGINE_TYPE(INearbyCharacterFilter, engine::Behaviour)
public:
    virtual bool PerformFilter(const Controllers::CharacterController& body) const = 0;
};

}  // namespace Corvale::Character::Abilities::NearbyCharacterMonitoring
