#include "characters/skins/character_skin.h"

ENGINE_DEFINE_TYPE(Corvale::Character::Skins::CharacterSkin, "CharacterSkin") {}
