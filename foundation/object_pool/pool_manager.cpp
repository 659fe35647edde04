/*
 * Creates copies of a template and passes them between a free list and a handed-out list, both
 * made of handles. RetrieveObject takes from the front of the free list, and SaveObjectForLater
 * appends to its back. Deactivating an instance calls back into SaveObjectForLater, so the list
 * code must tolerate re-entry. Freeing does not remove an instance from the handed-out list, which
 * therefore records who was handed out first and not who is in use.
 */
#include "foundation/object_pool/pool_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/clone.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace Pellbrook::ObjectPool {

namespace {

using Handles = std::vector<engine::Ref<PoolableObject>>;

bool Contains(const Handles& list, const engine::Ref<PoolableObject>& obj) {
    return std::find(list.begin(), list.end(), obj) != list.end();
}

}  // namespace

ENGINE_DEFINE_TYPE(PoolManager, "PoolManager") {
    type.Field("templateObject", &PoolManager::templateObject);
    type.Field("initializedObject", &PoolManager::initializedObject);
    type.Field("hideWhenInactive", &PoolManager::hideWhenInactive);
    type.Field("disableCreatingMore", &PoolManager::disableCreatingMore);
}

void PoolManager::OnStart() {
    FillPool();
}

void PoolManager::FillPool() {
    // A count of zero or less creates nothing, yet AfterCreatingAll still runs.
    for (int i = 0; i < initializedObject; ++i) CreateNew();
    AfterCreatingAll();
}

PoolableObject* PoolManager::CreateNew() {
    const PoolableObject* original = templateObject.Get();
    if (!original) {
        engine::Log::Error("PoolManager '{}': no template to create an instance from", Name());
        return nullptr;
    }
    PoolableObject& copy = engine::Instantiate(*original, &transform());
    // Binding comes before the save below, whose deactivation makes the instance look up its pool.
    copy.poolManager = engine::Ref<PoolManager>(this);
    // The size is read before the instance is listed, so the first copy gets index 0.
    copy.gameObject().SetName(original->Name() + " " + std::to_string(_allObjects.size()));
    _allObjects.emplace_back(&copy);
    SaveObjectForLater(copy, hideWhenInactive);
    return &copy;
}

PoolableObject* PoolManager::RetrieveObject() {
    // Destroyed entries go first, so the front of the free list is a live instance.
    DropDestroyed();
    if (_pooledObjects.empty()) {
        if (disableCreatingMore && !_unpooledObjects.empty()) {
            // With A and B handed out in that order, A is taken back and then listed again below,
            // leaving B, A; the next recycling takes B.
            _pooledObjects.push_back(_unpooledObjects.front());
            _unpooledObjects.erase(_unpooledObjects.begin());
        } else {
            CreateNew();
        }
    }
    // Still empty only when CreateNew had no template.
    if (_pooledObjects.empty()) return nullptr;
    const engine::Ref<PoolableObject> obj = _pooledObjects.front();
    _pooledObjects.erase(_pooledObjects.begin());
    if (!Contains(_unpooledObjects, obj)) _unpooledObjects.push_back(obj);
    return obj.Get();
}

void PoolManager::SaveObjectForLater(PoolableObject& obj, bool hideObject) {
    const engine::Ref<PoolableObject> handle(&obj);
    // Listing comes before deactivation, because the instance's OnDeactivate calls this method
    // again; the check then finds it and adds no duplicate.
    if (!Contains(_pooledObjects, handle)) _pooledObjects.push_back(handle);
    if (hideObject) obj.gameObject().SetActive(false);
}

void PoolManager::RecallAll() {
    DropDestroyed();
    // By index: an instance's deactivation hooks may hand out or create instances.
    for (size_t i = 0; i < _allObjects.size(); ++i) {
        // The handle is copied, since a hook that creates instances may reallocate the list and
        // invalidate a reference into it.
        const engine::Ref<PoolableObject> obj = _allObjects[i];
        if (PoolableObject* live = obj.Get()) SaveObjectForLater(*live, true);
    }
}

void PoolManager::AddExistingAsNew(PoolableObject& obj) {
    _allObjects.emplace_back(&obj);
}

void PoolManager::DropDestroyed() {
    const auto dead = [](const engine::Ref<PoolableObject>& obj) { return obj.IsNone(); };
    std::erase_if(_allObjects, dead);
    std::erase_if(_pooledObjects, dead);
    std::erase_if(_unpooledObjects, dead);
}

}  // namespace Pellbrook::ObjectPool
