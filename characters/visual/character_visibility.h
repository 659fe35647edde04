#pragma once
// CharacterVisibility: each character's fade state machine, on the body's
// object. For now it holds no state; the fades come with the visibility work.
#include "engine/core/behaviour.h"

namespace Corvale::Character::Visual {

class CharacterVisibility : public engine::Behaviour {
    ENGINE_TYPE(CharacterVisibility, engine::Behaviour)
};

}  // namespace Corvale::Character::Visual
