#pragma once
// CharacterEmotions: the emoji bubble of a character, on its own object. For
// now it shows nothing; the bubbles come with the emotion work.
#include "engine/core/behaviour.h"
#include "foundation/emotion_system/emotion_type.h"

namespace Corvale::Character::Abilities {

class CharacterEmotions : public engine::Behaviour {
    ENGINE_TYPE(CharacterEmotions, engine::Behaviour)
public:
    using EmotionType = Pellbrook::EmotionSystem::EmotionType;

    // Shows the emotion's bubble for `seconds`.
    void ShowEmotion(EmotionType /*emotion*/, float /*seconds*/) {}
};

}  // namespace Corvale::Character::Abilities
