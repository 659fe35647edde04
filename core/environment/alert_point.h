#pragma once
// AlertPoint: a place an alerted crewmate goes to search. The scene's points
// register in a process-wide list when they start; the level referee empties
// the list when a level is created.
#include <vector>

#include "engine/core/behaviour.h"

namespace Corvale::Environment {

class AlertPoint : public engine::Behaviour {
    ENGINE_TYPE(AlertPoint, engine::Behaviour)
public:
    // The registry, in registration order; destroyed points read none.
    static std::vector<engine::Ref<AlertPoint>>& AlertPoints();
    static void ClearRegistry() { AlertPoints().clear(); }

protected:
    void OnStart() override;
};

}  // namespace Corvale::Environment
