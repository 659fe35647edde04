/*
 * Registers MovingLaserGrid by name, with an empty registration body.
 */
#include "core/environment/moving_laser_grid.h"

namespace Corvale::Environment {

ENGINE_DEFINE_TYPE(MovingLaserGrid, "MovingLaserGrid") {}

}  // namespace Corvale::Environment
