#pragma once
// When a flee run counts as escaped: the agent stands at least totalDistance
// (straight distance) from the point it flees from. The flee destinations lie
// exactly totalDistance from that point and a navigation agent comes to rest
// within 0.01 of its destination, so the test allows that much; otherwise an
// agent that arrived would stand a hair short and run on for ever.
#include "engine/math/vec3.h"

namespace Pellbrook::BTCustomTasks {

inline constexpr float kArrivalSlack = 0.01f;

inline bool Escaped(engine::Vec3 agentPosition, engine::Vec3 from, float totalDistance) {
    return engine::Distance(agentPosition, from) >= totalDistance - kArrivalSlack;
}

}  // namespace Pellbrook::BTCustomTasks
