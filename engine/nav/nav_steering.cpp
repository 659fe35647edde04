/*
 * Turns the path velocities of a group of agents into velocities that keep them apart. Avoid sums
 * one correction per other agent for each agent that avoids; Adjustment builds it from a push out
 * of present overlap and a sidestep around predicted contact, both scaled by Yield. The
 * corrections are gathered in full before a desired velocity is changed, so the outcome does not
 * depend on which agent of a pair comes first.
 */
#include "engine/nav/nav_steering.h"

#include <algorithm>

namespace engine::nav {
namespace {

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

// How much `self` gives way to `other`: all, half or nothing.
float Yield(const SteerAgent& self, const SteerAgent& other) {
    const int mine = std::clamp(self.priority, 0, 99);
    const int theirs = std::clamp(other.priority, 0, 99);
    if (mine > theirs) return 1.0f;
    return mine == theirs ? 0.5f : 0.0f;
}

// Sideways to the right of a heading (x right, z forward), or +x with none.
Vec3 RightOf(Vec3 heading) {
    const Vec3 flat = Flat(heading).Normalized();
    if (flat == Vec3::Zero()) return Vec3::Right();
    return {flat.z, 0, -flat.x};
}

Vec3 Adjustment(const SteerAgent& self, const SteerAgent& other) {
    const float yield = Yield(self, other);
    if (yield <= 0) return {};
    const Vec3 rel = Flat(other.position - self.position);
    const float distance = rel.Length();
    const float clearance = self.radius + other.radius + kMargin;
    const Vec3 desired = Flat(self.desired);
    const Vec3 theirs = Flat(other.velocity);
    const float reach = clearance + (desired.Length() + theirs.Length()) * kHorizon;
    if (distance > reach) return {};

    Vec3 adjust;
    if (distance < clearance) {
        // Nearly coincident centres give no usable direction, so the push goes to the right of the
        // heading.
        const Vec3 away = distance > 1e-4f ? rel * (-1.0f / distance) : RightOf(desired);
        adjust += away * (self.maxSpeed * yield * (clearance - distance) / clearance);
    }
    const Vec3 relVelocity = theirs - desired;
    const float speed2 = relVelocity.SqrLength();
    if (speed2 < 1e-8f) return adjust;
    // Time of closest approach. Two agents of radius 0.5 and top speed 2, 3 apart and closing head
    // on at 2 each: t = 12 / 16 = 0.75, miss = 0, urgency = 0.5, so at equal priority each
    // sidesteps at 2 * 0.5 * 0.5 = 0.5.
    const float t = std::clamp(-Dot(rel, relVelocity) / speed2, 0.0f, kHorizon);
    if (t <= 0) return adjust;
    const Vec3 closest = rel + relVelocity * t;
    const float miss = closest.Length();
    if (miss >= clearance) return adjust;
    const Vec3 side = miss > 1e-3f ? closest * (-1.0f / miss) : RightOf(desired);
    const float urgency = 1.0f - t / kHorizon;
    return adjust + side * (self.maxSpeed * yield * urgency * (clearance - miss) / clearance);
}

}  // namespace

void Avoid(std::vector<SteerAgent>& agents) {
    std::vector<Vec3> adjustments(agents.size());
    for (size_t i = 0; i < agents.size(); ++i) {
        if (!agents[i].avoids) continue;
        for (size_t j = 0; j < agents.size(); ++j) {
            if (i != j) adjustments[i] += Adjustment(agents[i], agents[j]);
        }
    }
    for (size_t i = 0; i < agents.size(); ++i) {
        if (adjustments[i] == Vec3::Zero()) continue;
        Vec3 result = agents[i].desired + adjustments[i];
        const Vec3 flat = Flat(result);
        const float length = flat.Length();
        if (length > agents[i].maxSpeed && length > 0) {
            const float scale = agents[i].maxSpeed / length;
            // y shrinks by the same factor, which keeps the slope of the velocity.
            result = {flat.x * scale, result.y * scale, flat.z * scale};
        }
        agents[i].desired = result;
    }
}

}  // namespace engine::nav
