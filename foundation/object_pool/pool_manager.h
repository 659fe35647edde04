#pragma once
// PoolManager: owns the reusable instances of one template, so that objects
// used over and over are not created and destroyed during play.
//
// Lists (handles, so an instance destroyed by someone else is dropped from
// them when next met, never touched):
// - AllObject: every instance created (or given), in creation order;
// - PooledObjects: the free instances, in the order they were freed
//   (creation order at first), each at most once;
// - UnpooledObjects: each instance handed out, in the order of its first
//   hand-out; freed and handed out again it keeps its place; taken back by
//   recycling it moves to the end.
//
// Start step (FillPool, virtual; a kind with its own start step calls it
// first): creates initializedObject instances, then calls AfterCreatingAll.
// CreateNew copies the template as a child of the pool's object, binds it to
// this pool, names it "<template name> <index in AllObject>" and frees it
// (deactivated while hideWhenInactive is on).
//
// RetrieveObject hands out a free instance without activating it (the
// caller places and activates it):
// 1. with nothing free: without disableCreatingMore it creates one more (the
//    pool grows without limit); with disableCreatingMore it takes back the
//    instance whose first hand-out is the oldest, as it is (still active, in
//    its current use) - or creates one when the pool has no instance at all;
// 2. the first free instance leaves PooledObjects, joins UnpooledObjects
//    unless already there, and is returned.
// nullptr only when an instance was needed and there is no template (logged).
//
// An instance frees itself when its object is deactivated
// (PoolableObject); RecallAll frees and deactivates every instance.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "foundation/object_pool/poolable_object.h"

namespace Pellbrook::ObjectPool {

class PoolManager : public engine::Behaviour {
    ENGINE_TYPE(PoolManager, engine::Behaviour)
public:
    static constexpr int kDefaultInitializedObject = 10;

    // The object copied to make instances (authored, or set by the creator
    // before the pool starts).
    engine::Ref<PoolableObject> templateObject;
    int initializedObject = kDefaultInitializedObject;
    bool hideWhenInactive = true;
    bool disableCreatingMore = false;

    const std::vector<engine::Ref<PoolableObject>>& AllObject() const { return _allObjects; }
    const std::vector<engine::Ref<PoolableObject>>& PooledObjects() const { return _pooledObjects; }
    const std::vector<engine::Ref<PoolableObject>>& UnpooledObjects() const {
        return _unpooledObjects;
    }

    virtual void FillPool();
    virtual void AfterCreatingAll() {}

    PoolableObject* RetrieveObject();
    // A new instance, freed; nullptr without a template (logged).
    PoolableObject* CreateNew();
    // Frees `obj` (once); with `hideObject` also deactivates its object.
    void SaveObjectForLater(PoolableObject& obj, bool hideObject);
    // Frees and deactivates every instance, in creation order.
    void RecallAll();
    // Lists `obj` among the instances only: it is neither freed nor bound.
    void AddExistingAsNew(PoolableObject& obj);

protected:
    void OnStart() override;

private:
    void DropDestroyed();

    std::vector<engine::Ref<PoolableObject>> _allObjects;
    std::vector<engine::Ref<PoolableObject>> _pooledObjects;
    std::vector<engine::Ref<PoolableObject>> _unpooledObjects;
};

}  // namespace Pellbrook::ObjectPool
