#pragma once
// Internal: the pairs of colliders touching after a step, and the callbacks
// that follow from comparing them with the previous step's (the order and the
// rules are in physics_world.h).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vec3.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactSide {
    Ref<Collider> collider;
    Ref<Rigidbody> body;  // the body the collider moved with, or none
    uint64_t serial = 0;  // the collider's creation order
    uint64_t ticket = 0;  // its current membership in the physics world
    Vec3 velocity;        // the body's velocity as the step began
};

struct ContactSample {
    Vec3 point;
    Vec3 normal;  // out of b, towards a
    float separation = 0;
};

struct ContactPair {
    ContactSide a;  // the earlier-created collider
    ContactSide b;
    bool trigger = false;
    std::vector<ContactSample> samples;  // collision pairs only
};

class ContactTracker {
public:
    // Whether a side's collider still takes part with the same membership.
    using MemberTest = std::function<bool(const ContactSide&)>;

    // `touching` must be sorted by (a.serial, b.serial, trigger) with one entry
    // per pair. Delivers exits, enters and stays, then keeps `touching`.
    void Deliver(std::vector<ContactPair> touching, const MemberTest& isMember);

private:
    std::vector<ContactPair> _touching;
};

}  // namespace engine
