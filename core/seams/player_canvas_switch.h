#pragma once
// The player's own world-space canvas is an interface object; the player
// controller switches it through this type only (off when the player leaves
// the level, on when it comes back). The interface's canvas holder
// implements it.
#include "engine/core/behaviour.h"

namespace Corvale::Seams {

class PlayerCanvasSwitch : public engine::Behaviour {
    ENGINE_TYPE(PlayerCanvasSwitch, engine::Behaviour)
public:
    virtual void SetCanvasAsEnabled(bool enabled) = 0;
};

}  // namespace Corvale::Seams
