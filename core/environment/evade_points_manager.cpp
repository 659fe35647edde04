/*
 * Collects the evade points below this object once, at creation; points added later are not picked
 * up.
 */
#include "core/environment/evade_points_manager.h"

#include "engine/core/game_object.h"

namespace Corvale::Environment {

void EvadePointsManager::OnCreate() {
    for (EvadePoint* point : gameObject().GetComponentsInChildren<EvadePoint>()) {
        _evadePoints.emplace_back(point);
    }
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::EvadePointsManager, "EvadePointsManager") {}
