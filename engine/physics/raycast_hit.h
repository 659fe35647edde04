#pragma once
// RaycastHit: one result of a ray, line or sphere cast.
#include "engine/core/ref.h"
#include "engine/math/vec3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Vec3 point;          // where the ray (or the swept sphere) touches the collider
    Vec3 normal;         // unit surface normal there, facing the query
    float distance = 0;  // from the origin along the direction
    Ref<Collider> collider;

    // The hit collider's rigid body (nullptr for static geometry), object and
    // transform; nullptr once the collider is destroyed.
    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
