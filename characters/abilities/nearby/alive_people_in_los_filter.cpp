/*
 * Decides whether a body counts as a living person in view, testing role kind, then death, then
 * line of sight. The physics query comes last, so it runs only for bodies that passed the cheaper
 * tests. Both allow flags are registered as authored fields and start off, so a filter left at its
 * defaults passes nobody.
 */
#include "characters/abilities/nearby/alive_people_in_los_filter.h"

#include "characters/controllers/character_controller.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "core/asset_singletons/game_layer_masks.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"

namespace Corvale::Character::Abilities::NearbyCharacterMonitoring {

bool AlivePeopleInLOSFilter::PerformFilter(const Controllers::CharacterController& body) const {
    const Roles::CharacterRole* role = body.Role();
    if (!role) return false;
    // The casts also accept classes derived from each role. A role of neither kind passes only
    // through the case where both flags are on.
    const bool crewmate = dynamic_cast<const Roles::Crewmate*>(role) != nullptr;
    const bool imposter = dynamic_cast<const Roles::Imposter*>(role) != nullptr;
    const bool kind = (m_AllowCrewmate && m_AllowImposter) || (m_AllowCrewmate && crewmate) ||
                      (m_AllowImposter && imposter);
    if (!kind || body.IsDead()) return false;
    // Linecast is true when something on the mask is hit, so the negation turns a clear line into
    // a pass.
    return !engine::Physics::Linecast(
        transform().Position(), body.transform().Position(),
        AssetSingletons::GameLayerMasks::ObstacleWithSeeThroughLayerMask());
}

}  // namespace Corvale::Character::Abilities::NearbyCharacterMonitoring

ENGINE_DEFINE_TYPE(Corvale::Character::Abilities::NearbyCharacterMonitoring::INearbyCharacterFilter,
                   "INearbyCharacterFilter") {}

ENGINE_DEFINE_TYPE(Corvale::Character::Abilities::NearbyCharacterMonitoring::AlivePeopleInLOSFilter,
                   "AlivePeopleInLOSFilter") {
    using Corvale::Character::Abilities::NearbyCharacterMonitoring::AlivePeopleInLOSFilter;
    type.Field("m_AllowCrewmate", &AlivePeopleInLOSFilter::m_AllowCrewmate);
    type.Field("m_AllowImposter", &AlivePeopleInLOSFilter::m_AllowImposter);
}
