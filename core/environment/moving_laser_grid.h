#pragma once
// MovingLaserGrid: a marker on moving laser fences, with no behaviour of its
// own; the fence itself is a LaserGrid of type Moving.
#include "engine/core/behaviour.h"

namespace Corvale::Environment {

class MovingLaserGrid : public engine::Behaviour {
    ENGINE_TYPE(MovingLaserGrid, engine::Behaviour)
};

}  // namespace Corvale::Environment
