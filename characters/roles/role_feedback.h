#pragma once
// The small feedback steps the roles and the player body share: a sound of
// the audio facade by its field (nothing without a facade) and a particle
// effect that may be absent.
#include <string>

#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

namespace Corvale::Managers {
class AudioController;
}

namespace Corvale::Character::Roles {

using SoundField = std::string Managers::AudioController::*;

// Plays the facade's sound group named by `sound` at volume 1.
void PlaySound(SoundField sound);
void PlayEffect(const engine::Ref<engine::ParticleSystem>& effect);

}  // namespace Corvale::Character::Roles
