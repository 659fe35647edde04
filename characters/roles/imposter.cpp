#include "characters/roles/imposter.h"

#include "characters/abilities/nearby/alive_people_in_los_filter.h"
#include "characters/abilities/nearby/nearby_character_monitor.h"
#include "characters/controllers/character_controller.h"
#include "characters/controllers/character_manager.h"
#include "core/constants/anim_hashes.h"
#include "core/managers/audio_controller.h"
#include "engine/anim/animator.h"
#include "engine/log/log.h"

namespace Corvale::Character::Roles {

using Abilities::NearbyCharacterMonitoring::AlivePeopleInLOSFilter;
using Abilities::NearbyCharacterMonitoring::NearbyCharacterMonitor;

void Imposter::InitNearbyCharacterVisibility() {
    const Controllers::CharacterController* body = CharacterController();
    NearbyCharacterMonitor* sensor = body ? body->NearbyCharacterMonitor() : nullptr;
    if (!sensor) return;
    if (!m_Data) {
        engine::Log::Error("Imposter on '{}': no ImposterData for the kill range", Name());
        return;
    }
    sensor->Init(GetComponent<AlivePeopleInLOSFilter>(), m_Data->m_KillRadius, false);
}

void Imposter::Reset() {
    if (const ImposterData* data = m_Data.Get()) {
        SetMovementSpeeds(data->m_MovementSpeedNormal, data->m_MovementSpeedMax);
    } else {
        engine::Log::Error("Imposter on '{}': no ImposterData for its speeds", Name());
    }
    CharacterRole::Reset();
}

void Imposter::SetAsActived() {
    CharacterRole::SetAsActived();
    if (Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance()) {
        registry->SetImposter(*this);
    } else {
        engine::Log::Error("Imposter on '{}': no CharacterManager to register with", Name());
    }
}

void Imposter::ReviveImposter() {
    SetIsDead(false);
    if (engine::Animator* anim = Anim()) anim->SetTrigger(Constants::AnimHashes::REVIVED);
    if (const Managers::AudioController* audio = Managers::AudioController::Instance()) {
        Managers::AudioController::Play(audio->ReviveSFX, 1);
    }
}

}  // namespace Corvale::Character::Roles

ENGINE_DEFINE_TYPE(Corvale::Character::Roles::Imposter, "Imposter") {
    type.Field("m_Data", &Corvale::Character::Roles::Imposter::m_Data);
}
