#pragma once
// Crewmate: the role of every crewmate: each NPC crewmate and the player's
// body in the Crewmate role.
//
// - Reset (at creation) takes the speeds resolved for the current role and the
//   tired duration from m_Data, then the base Reset.
// - Activation lists it among the registry's crewmates and living crewmates.
// - Its nearby-character sensor, when the body has one, is the suspect range:
//   the role object's filter at m_SuspectRadius.
// - Death by health (the player crewmate's health ran out): the body dies, the
//   chase music stops and GotKilled is raised.
// - The revive: the body lives again, back among the living and out of the dead.
#include "characters/roles/character_role.h"
#include "core/constants/crewmate_data.h"
#include "engine/core/event.h"

namespace Corvale::Character::Roles {

class AssistantDevil;

class Crewmate final : public CharacterRole {
    ENGINE_TYPE(Crewmate, CharacterRole)
public:
    // Authored.
    engine::Ref<Constants::CrewmateData> m_Data;

    // Events.
    engine::Event<> DroppedShield;
    engine::Event<> GotKnockedBackByImposterEvent;
    engine::Callback<> AssistantDevilToKillChanged;
    engine::Callback<> SuspectablePersonChanged;
    engine::Callback<engine::Ref<CharacterRole>> SuspectedPerson;
    engine::Callback<engine::Ref<Crewmate>> SuspectedInnocentCrewmate;
    engine::Callback<bool> SuspectAbilityChanged;
    engine::Callback<float> SuspectCoolDownStarted;

    void GotKilledByHealthDrop() override;
    void InitNearbyCharacterVisibility() override;
    void Reset() override;
    void SetAsActived() override;

    // From the player's revive.
    void RevivePlayerCrewmate() { Revive(); }

protected:
    void OnCreate() override;

private:
    // The revive step every crewmate revive shares.
    void Revive();
};

}  // namespace Corvale::Character::Roles
