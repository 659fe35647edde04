#pragma once
// Avoidance between agents: our own, on top of each agent's path velocity
// (Detour's crowd has no per-agent priority).
//
// For each pair of agents near enough to meet within kHorizon seconds, the
// one with the higher priority number yields: it alone changes course (equal
// numbers: both do, half as much each); the one with the lower number keeps
// its way. Yielding means steering sideways away from the point of closest
// approach predicted from the yielder's wanted velocity and the other's
// current velocity (to its own right when they meet head on), more strongly
// the sooner and the closer they would meet, and backing off when already
// closer than their radii plus kMargin. Only the horizontal plane counts; the
// result never exceeds the agent's speed.
#include <vector>

#include "engine/math/vec3.h"

namespace engine::nav {

struct SteerAgent {
    Vec3 position;
    Vec3 velocity;  // current
    Vec3 desired;   // in: from the path; out: after avoidance
    float radius = 0.5f;
    float maxSpeed = 0;
    int priority = 50;  // 0-99, lower keeps its way
    bool avoids = true;
};

inline constexpr float kHorizon = 1.5f;
inline constexpr float kMargin = 0.1f;

void Avoid(std::vector<SteerAgent>& agents);

}  // namespace engine::nav
