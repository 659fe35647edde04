#pragma once
// AssistantDevil: the role of the imposter's armed NPC allies in the Crewmate
// role.
//
// - Reset (at creation) takes the speeds from m_Data, then the base Reset.
// - Activation lists it among the registry's assistant devils, all and living.
#include "characters/roles/assistant_devil_data.h"
#include "characters/roles/character_role.h"

namespace Corvale::Character::Roles {

class AssistantDevil final : public CharacterRole {
    ENGINE_TYPE(AssistantDevil, CharacterRole)
public:
    // Authored.
    engine::Ref<AssistantDevilData> m_Data;

    void Reset() override;
    void SetAsActived() override;

protected:
    void OnCreate() override;
};

}  // namespace Corvale::Character::Roles
