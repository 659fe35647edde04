#pragma once
// PoolableObject: the base of every pooled object. When its object is
// deactivated it returns itself to the pool that made it (freeing it once per
// deactivation: deactivating an inactive object changes nothing). An object
// placed without a pool, or one being destroyed, returns nowhere.
//
// Hooks for kinds of pooled objects: OnBeingVisible runs on every activation
// (the caller activates an instance after placing it); OnForeFullyBeingUsedAgain
// is a hook no pool calls (recycling hands the instance out unchanged).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace Pellbrook::ObjectPool {

class PoolManager;

class PoolableObject : public engine::Behaviour {
    ENGINE_TYPE(PoolableObject, engine::Behaviour)
public:
    // The pool that created it; none for an object placed without a pool.
    engine::Ref<PoolManager> poolManager;

    // Activates the object and makes it a child of `parent` (local placement
    // kept, not the world one).
    void SetActive(engine::Transform* parent);

    virtual void OnBeingVisible() {}
    virtual void OnForeFullyBeingUsedAgain() {}

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace Pellbrook::ObjectPool
