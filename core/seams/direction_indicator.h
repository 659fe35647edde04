#pragma once
// An on-screen arrow towards a point of the level (the interface's target
// indicator implements it); the dead-body indicator drives one.
#include "engine/core/behaviour.h"
#include "engine/math/vec3.h"

namespace Corvale::Seams {

class DirectionIndicator : public engine::Behaviour {
    ENGINE_TYPE(DirectionIndicator, engine::Behaviour)
public:
    virtual void SetTarget(engine::Vec3 position) = 0;
    virtual void ShowIndicator() = 0;
    virtual void HideIndicator() = 0;
    virtual bool IsShowing() const = 0;
    // The target lies within the player's visibility range.
    virtual bool IsTargetInVisibilityRange() const = 0;
};

}  // namespace Corvale::Seams
