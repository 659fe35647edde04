#pragma once
// AlivePeopleInLOSFilter: passes a body whose role is of an allowed kind
// (crewmate, imposter or, with both allowed, any role; with neither, none),
// that is alive, and to which a line from this component's object is not
// blocked on the see-through obstacle mask. A body without a role fails.
#include "characters/abilities/nearby/nearby_character_filter.h"

namespace Corvale::Character::Abilities::NearbyCharacterMonitoring {

class AlivePeopleInLOSFilter final : public INearbyCharacterFilter {
    ENGINE_TYPE(AlivePeopleInLOSFilter, INearbyCharacterFilter)
public:
    bool m_AllowCrewmate = false;
    bool m_AllowImposter = false;

    bool PerformFilter(const Controllers::CharacterController& body) const override;
};

}  // namespace Corvale::Character::Abilities::NearbyCharacterMonitoring
