#pragma once
// EvadePoint: an authoring marker of a place to evade to. Nothing in play
// reads it: its object deactivates itself when it starts.
#include "engine/core/behaviour.h"

namespace Corvale::Environment {

class EvadePoint : public engine::Behaviour {
    ENGINE_TYPE(EvadePoint, engine::Behaviour)
protected:
    void OnStart() override;
};

}  // namespace Corvale::Environment
