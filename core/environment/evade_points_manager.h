#pragma once
// EvadePointsManager: the parent of a level's evade points, an authoring
// marker. At creation it keeps the EvadePoint components of its active
// hierarchy (its own object included), in hierarchy order; nothing in play
// reads them.
#include <vector>

#include "core/environment/evade_point.h"
#include "engine/core/behaviour.h"

namespace Corvale::Environment {

class EvadePointsManager : public engine::Behaviour {
    ENGINE_TYPE(EvadePointsManager, engine::Behaviour)
public:
    const std::vector<engine::Ref<EvadePoint>>& EvadePoints() const { return _evadePoints; }

protected:
    void OnCreate() override;

private:
    std::vector<engine::Ref<EvadePoint>> _evadePoints;
};

}  // namespace Corvale::Environment
