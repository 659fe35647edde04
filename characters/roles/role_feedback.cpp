/*
 * Plays shared sounds and effects, doing nothing when the audio controller or the effect is
 * absent, so callers need no check of their own.
 */
#include "characters/roles/role_feedback.h"

#include "core/managers/audio_controller.h"

namespace Corvale::Character::Roles {

void PlaySound(SoundField sound) {
    if (const Managers::AudioController* audio = Managers::AudioController::Instance()) {
        Managers::AudioController::Play(audio->*sound, 1);
    }
}

void PlayEffect(const engine::Ref<engine::ParticleSystem>& effect) {
    if (engine::ParticleSystem* particles = effect.Get()) particles->Play();
}

}  // namespace Corvale::Character::Roles
