/*
 * Gives the assistant devil its speeds and its place in the character registry. Creation runs the
 * base component lookup and then Reset; registration waits for activation, which is a separate
 * call.
 */
#include "characters/roles/assistant_devil.h"

#include "characters/controllers/character_manager.h"
#include "engine/log/log.h"

namespace Corvale::Character::Roles {

void AssistantDevil::OnCreate() {
    engine::Log::Info("Assistant Devil");
    CharacterRole::OnCreate();
    Reset();
}

void AssistantDevil::Reset() {
    if (const AssistantDevilData* data = m_Data.Get()) {
        SetMovementSpeeds(data->m_MovementSpeedNormal, data->m_MovementSpeedMax);
    } else {
        engine::Log::Error("AssistantDevil on '{}': no AssistantDevilData for its speeds", Name());
    }
    // Must follow SetMovementSpeeds, because the base copies the normal speed into the current
    // one. Without data the earlier speeds stay.
    CharacterRole::Reset();
}

void AssistantDevil::SetAsActived() {
    CharacterRole::SetAsActived();
    Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance();
    if (!registry) {
        engine::Log::Error("AssistantDevil on '{}': no CharacterManager to register with", Name());
        return;
    }
    registry->AssistantDevils().emplace_back(this);
    registry->AliveAssistantDevils().emplace_back(this);
}

}  // namespace Corvale::Character::Roles

ENGINE_DEFINE_TYPE(Corvale::Character::Roles::AssistantDevil, "AssistantDevil") {
    type.Field("m_Data", &Corvale::Character::Roles::AssistantDevil::m_Data);
}
