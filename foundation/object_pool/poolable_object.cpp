/*
 * Links an object's activation to its pool: activation runs the visibility hook, and deactivation
 * frees the instance.
 */
#include "foundation/object_pool/poolable_object.h"

#include "engine/core/game_object.h"
#include "foundation/object_pool/pool_manager.h"

namespace Pellbrook::ObjectPool {

ENGINE_DEFINE_TYPE(PoolableObject, "PoolableObject") {}

void PoolableObject::SetActive(engine::Transform* parent) {
    gameObject().SetActive(true);
    transform().SetParent(parent, false);
}

void PoolableObject::OnActivate() {
    OnBeingVisible();
}

void PoolableObject::OnDeactivate() {
    // An instance being destroyed must not enter the free list, where it could be handed out
    // again.
    if (IsDestroyPending() || gameObject().IsDestroyPending()) return;
    if (PoolManager* pool = poolManager.Get()) pool->SaveObjectForLater(*this, true);
}

}  // namespace Pellbrook::ObjectPool
