#pragma once
// PortalPoint: one end of a portal pair; its own transform is where the
// player arrives (at the point's x and z, the player keeping its height).
#include "engine/core/behaviour.h"

namespace Corvale::Environment {

class PortalPoint : public engine::Behaviour {
    ENGINE_TYPE(PortalPoint, engine::Behaviour)
};

}  // namespace Corvale::Environment
