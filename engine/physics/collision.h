#pragma once
// What a collision callback receives (Behaviour::OnCollisionEnter, Stay, Exit).
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vec3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point;            // midway between the two surfaces
    Vec3 normal;           // unit, out of the other collider towards this one
    float separation = 0;  // distance between the surfaces; negative when overlapping
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

struct Collision {
    Ref<Collider> collider;    // the other collider
    Ref<Rigidbody> rigidbody;  // the rigid body it belongs to; none for static geometry
    // The step's contact points (at most four per pair of colliders); empty on
    // exit.
    std::vector<ContactPoint> contacts;
    // This side's velocity minus the other's, both as they were when the step
    // began (before the contact was resolved); static geometry counts as still.
    Vec3 relativeVelocity;

    // The other collider's object, or nullptr once it is destroyed.
    GameObject* gameObject() const;
};

}  // namespace engine
