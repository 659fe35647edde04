#pragma once
// HidingPoint: a place where the computer-controlled imposter lies low or
// reappears; its position is the hiding place. The points of a level are the
// children of its HidingPointsManager.
#include "foundation/utilities/interest_point.h"

namespace Corvale::Environment {

class HidingPoint : public Pellbrook::Utilities::InterestPoint {
    ENGINE_TYPE(HidingPoint, Pellbrook::Utilities::InterestPoint)
};

}  // namespace Corvale::Environment
