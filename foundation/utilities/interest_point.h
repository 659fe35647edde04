#pragma once
// InterestPoint: the empty base of the level's points of interest (hiding
// points, NPC task points), so both can be found and typed as one kind. It
// cannot be placed on its own: only its derived kinds can.
#include "engine/core/behaviour.h"

namespace Pellbrook::Utilities {

class InterestPoint : public engine::Behaviour {
    ENGINE_TYPE(InterestPoint, engine::Behaviour)
protected:
    InterestPoint() = default;
};

}  // namespace Pellbrook::Utilities
