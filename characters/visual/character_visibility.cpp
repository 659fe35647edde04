#include "characters/visual/character_visibility.h"

ENGINE_DEFINE_TYPE(Corvale::Character::Visual::CharacterVisibility, "CharacterVisibility") {}
