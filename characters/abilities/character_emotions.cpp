#include "characters/abilities/character_emotions.h"

ENGINE_DEFINE_TYPE(Corvale::Character::Abilities::CharacterEmotions, "CharacterEmotions") {}
