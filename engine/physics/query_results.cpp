/*
 * Looks up the collider reference of a hit or collision each time it is asked, so a result kept
 * after the collider is destroyed gives nullptr, not a dangling pointer.
 */
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

GameObject* Collision::gameObject() const {
    Collider* other = collider.Get();
    return other ? &other->gameObject() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* hit = collider.Get();
    // Null has two causes here: the collider is gone, or it has no attached body.
    return hit ? hit->AttachedRigidbody() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
    Collider* hit = collider.Get();
    return hit ? &hit->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* hit = collider.Get();
    return hit ? &hit->transform() : nullptr;
}

}  // namespace engine
