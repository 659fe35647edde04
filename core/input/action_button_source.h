#pragma once
// What the input facade reads from an on-screen action button: whether it is
// pressed this frame. The interface's buttons implement it; the facade holds
// them through this type only.
#include "engine/core/behaviour.h"

namespace Corvale::Input {

class ActionButtonSource : public engine::Behaviour {
    ENGINE_TYPE(ActionButtonSource, engine::Behaviour)
public:
    virtual bool ButtonActivated() const = 0;
};

}  // namespace Corvale::Input
