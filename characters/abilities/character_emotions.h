#pragma once
// CharacterEmotions: the emoji bubble of a character, on its own object. For
// now it shows nothing; the bubbles come with the emotion work.
#include "engine/core/behaviour.h"

namespace Corvale::Character::Abilities {

class CharacterEmotions : public engine::Behaviour {
    ENGINE_TYPE(CharacterEmotions, engine::Behaviour)
};

}  // namespace Corvale::Character::Abilities
