#include "characters/roles/crewmate.h"

#include <algorithm>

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

void Crewmate::OnCreate() {
    CharacterRole::OnCreate();
    Reset();
}

void Crewmate::Reset() {
    if (const Constants::CrewmateData* data = m_Data.Get()) {
        SetMovementSpeeds(data->speedNormal.Get(), data->speedMax.Get());
        SetTiredDuration(data->m_TiredDuration);
    } else {
        engine::Log::Error("Crewmate on '{}': no CrewmateData for its speeds", Name());
    }
    CharacterRole::Reset();
}

void Crewmate::SetAsActived() {
    CharacterRole::SetAsActived();
    Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance();
    if (!registry) {
        engine::Log::Error("Crewmate on '{}': no CharacterManager to register with", Name());
        return;
    }
    registry->Crewmates().emplace_back(this);
    registry->AliveCrewmates().emplace_back(this);
}

void Crewmate::InitNearbyCharacterVisibility() {
    const Controllers::CharacterController* body = CharacterController();
    NearbyCharacterMonitor* sensor = body ? body->NearbyCharacterMonitor() : nullptr;
    if (!sensor) return;
    engine::Log::Info("Setting Up: {}", sensor->Name());
    if (!m_Data) {
        engine::Log::Error("Crewmate on '{}': no CrewmateData for the suspect range", Name());
        return;
    }
    sensor->Init(GetComponent<AlivePeopleInLOSFilter>(), m_Data->m_SuspectRadius, false);
}

void Crewmate::GotKilledByHealthDrop() {
    if (Controllers::CharacterController* body = CharacterController()) body->SetAsDead();
    if (engine::Animator* anim = Anim()) anim->SetBool(Constants::AnimHashes::Is_DEAD, true);
    Managers::AudioController::StopChaseMusic();
    GotKilled();
}

void Crewmate::Revive() {
    SetIsDead(false);
    if (engine::Animator* anim = Anim()) anim->SetTrigger(Constants::AnimHashes::REVIVED);
    if (const Managers::AudioController* audio = Managers::AudioController::Instance()) {
        Managers::AudioController::Play(audio->ReviveSFX, 1);
    }
    Controllers::CharacterManager* registry = Controllers::CharacterManager::Instance();
    if (!registry) return;
    const engine::Ref<Crewmate> self(this);
    auto& alive = registry->AliveCrewmates();
    if (std::ranges::find(alive, self) == alive.end()) alive.push_back(self);
    std::erase(registry->DeadCrewmates(), self);
}

}  // namespace Corvale::Character::Roles

ENGINE_DEFINE_TYPE(Corvale::Character::Roles::Crewmate, "Crewmate") {
    type.Field("m_Data", &Corvale::Character::Roles::Crewmate::m_Data);
}
