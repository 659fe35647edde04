#pragma once
// Imposter: the role of the level's one imposter, on the player's body in the
// Imposter role and on one NPC in the Crewmate role.
//
// - Reset takes the walking and running speeds from m_Data, then the base
//   Reset; it runs when the role starts.
// - Activation registers it as the level's imposter.
// - Its nearby-character sensor, when the body has one, is the kill range: the
//   role object's filter at m_KillRadius.
#include <vector>

#include "characters/data/imposter_data.h"
#include "characters/roles/character_role.h"
#include "engine/core/event.h"
#include "engine/math/vec3.h"

namespace Corvale::Character::Abilities {
class ChaseController;
}
namespace Corvale::Environment {
class CameraBase;
}

namespace Corvale::Character::Roles {

class Crewmate;

class Imposter final : public CharacterRole {
    ENGINE_TYPE(Imposter, CharacterRole)
public:
    using Crewmates = std::vector<engine::Ref<Crewmate>>;
    using Chasers = std::vector<engine::Ref<Abilities::ChaseController>>;

    // Authored.
    engine::Ref<ImposterData> m_Data;

    // Events.
    // (crewmates that died, their average position)
    engine::Event<const Crewmates&, engine::Vec3> KilledCrewmate;
    engine::Event<float> TransformationCooldownChanged;
    engine::Event<bool> SkinTransformed;
    engine::Event<float> KillCooldownStarted;
    engine::Event<bool> KillAbilityChanged;
    engine::Event<> KillableListChanged;
    // (being chased, the chasers)
    engine::Event<bool, const Chasers&> ChaseStateChanged;
    engine::Event<> ChaseEnded;
    // The crewmate that caught the imposter, or none.
    engine::Event<engine::Ref<Crewmate>> GotCaught;
    // True at the kill decision, false when the swing ends.
    engine::Event<bool> KillAnimation;
    engine::Callback<> CoolDownEnded;
    // (in a camera's view, the camera)
    engine::Callback<bool, engine::Ref<Environment::CameraBase>> ImposterGotCaughtInCamera;
    engine::Callback<bool> InsideVent;

    void InitNearbyCharacterVisibility() override;
    void Reset() override;
    void SetAsActived() override;

    // The body lives again.
    void ReviveImposter();

protected:
    void OnStart() override { Reset(); }
};

}  // namespace Corvale::Character::Roles
