/*
 * Switches the marker's whole object off on start, along with anything else attached to it.
 */
#include "core/environment/evade_point.h"

#include "engine/core/game_object.h"

namespace Corvale::Environment {

void EvadePoint::OnStart() {
    gameObject().SetActive(false);
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::EvadePoint, "EvadePoint") {}
