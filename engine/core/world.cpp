/*
 * Owns the game objects, scenes and systems, and drives the behaviours' lifecycle hooks. An
 * attached behaviour gets Create and Activate at once, at the end of a creation batch, or when its
 * object first becomes active; Start and the per-frame hooks follow from the Run methods. Destroy
 * only marks and queues, and ProcessDeferredDestroys does the work later through DestroyImmediate.
 * Hooks can change the world in the middle of a pass, so passes over live behaviours walk a
 * snapshot of Ref handles, re-check each one, and set its state flag before calling the hook.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/hook_dispatch.h"
#include "engine/log/log.h"

namespace engine {
namespace {

World* g_current = nullptr;

// Destruction hooks may request more destruction; stop after this many rounds.
constexpr int kMaxDestroyRounds = 64;

// Lower execution order first, then lower serial. Order/serial pairs 0/7, -10/9 and 0/3 sort to
// -10/9, 0/3, 0/7.
bool RunsBefore(const Behaviour* a, const Behaviour* b) {
    const int orderA = a->ExecutionOrder();
    const int orderB = b->ExecutionOrder();
    if (orderA != orderB) return orderA < orderB;
    return a->CreationSerial() < b->CreationSerial();
}

std::vector<Ref<Behaviour>> ToRefs(const std::vector<Behaviour*>& behaviours) {
    std::vector<Ref<Behaviour>> refs;
    refs.reserve(behaviours.size());
    for (Behaviour* b : behaviours) refs.emplace_back(b);
    return refs;
}

}  // namespace

World::World() {
    _scenes.push_back({kPersistentScene, "DontDestroyOnLoad", -1});
    _scenes.push_back({1, "Untitled", -1});
    g_current = this;
}

World::~World() {
    // Each round destroys the top-level objects present at its start; objects created by
    // destruction hooks are picked up by the next round. Whatever is left after 64 rounds is freed
    // by the clear below without hooks.
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        std::vector<GameObject*> roots;
        for (const auto& object : _objects) {
            if (object && !object->transform().Parent() && !object->_destroying) {
                roots.push_back(object.get());
            }
        }
        if (roots.empty()) break;
        for (GameObject* root : roots) DestroyGameObjectNow(*root);
    }
    _objects.clear();
    // Systems go last, newest first: objects' destruction hooks may still use them.
    for (auto it = _systemOrder.rbegin(); it != _systemOrder.rend(); ++it) {
        // The outer loop walks _systemOrder backwards, so later phases go first and, within a
        // phase, the last added. _systems is keyed by type, hence the search by address.
        for (auto& [type, system] : _systems) {
            if (system.get() == *it) system.reset();
        }
    }
    _systems.clear();
    if (g_current == this) g_current = nullptr;
}

World* World::Current() {
    return g_current;
}
void World::MakeCurrent() {
    g_current = this;
}

// Objects -----------------------------------------------------------------

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *_objects.back();
    object._sceneId = _activeScene;
    // A parent under destruction already has its hierarchy collected, so a child added now would
    // be missed and outlive it with a dangling parent.
    if (parent && parent->gameObject()._destroying) {
        Log::Error("'{}' was created at the top level: its parent '{}' is being destroyed",
                   object.Name(), parent->Name());
        parent = nullptr;
    }
    if (parent) {
        object.transform()._parent = parent;
        parent->_children.push_back(&object.transform());
        object._sceneId = parent->gameObject()._sceneId;
        // The active state is inherited so that behaviours attached under an inactive parent wait
        // for Activate instead of being created.
        object._activeInHierarchy = parent->gameObject()._activeInHierarchy;
    }
    return object;
}

void World::Destroy(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        if (gameObject->_destroyPending) return;
        // The whole hierarchy is marked, which stops per-frame hooks on the children at once, but
        // only the top object is queued: freeing it takes the rest along.
        gameObject->VisitHierarchy([](GameObject& o) { o._destroyPending = true; });
        _destroyQueue.emplace_back(&object);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(component)) {
            Log::Error("Cannot destroy the Transform of '{}'; destroy the object instead",
                       component->Name());
            return;
        }
        if (component->_destroyPending) return;
        component->_destroyPending = true;
        _destroyQueue.emplace_back(&object);
    } else {
        Log::Error("Destroy: '{}' is not a game object or component", object.Name());
    }
}

void World::DestroyImmediate(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        DestroyGameObjectNow(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*component);
    } else {
        Log::Error("DestroyImmediate: '{}' is not a game object or component", object.Name());
    }
}

void World::DestroyGameObjectNow(GameObject& root) {
    // Hooks below can ask to destroy this object again; the flag set in the first loop makes that
    // a no-op.
    if (root._destroying) return;
    // Collected now rather than at the Destroy call, so children added since then go too.
    std::vector<GameObject*> hierarchy;
    root.VisitHierarchy([&hierarchy](GameObject& o) { hierarchy.push_back(&o); });
    // All flags change before any hook runs, so a hook sees the whole hierarchy as inactive, and
    // removing a component or creating a child in it is refused.
    for (GameObject* o : hierarchy) {
        o->_destroying = true;
        o->_destroyPending = true;
        o->_activeInHierarchy = false;
    }
    auto behavioursOf = [](GameObject& o) {
        std::vector<Behaviour*> found;
        for (const auto& c : o._components) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) found.push_back(b);
        }
        return found;
    };
    // Deactivate hooks run over the whole hierarchy before the first Destroy hook, and no object
    // is freed until later, so hooks can still reach their siblings and children. A behaviour that
    // is not hooked as active gets no Deactivate, but the systems are told either way.
    for (GameObject* o : hierarchy) {
        for (Behaviour* b : behavioursOf(*o)) {
            if (b->_activeHooked) {
                b->_activeHooked = false;
                HookDispatch::Deactivate(*b);
            }
            NotifyDeactivated(*b);
        }
    }
    for (GameObject* o : hierarchy) {
        for (Behaviour* b : behavioursOf(*o)) {
            // Create and Destroy hooks pair up: a behaviour on an object that was never active
            // gets neither.
            if (b->_created) HookDispatch::Destroy(*b);
        }
    }
    // Systems hear of components before their object, and behaviours leave the world's lists while
    // their memory is still valid.
    for (GameObject* o : hierarchy) {
        for (const auto& c : o->_components) {
            NotifyDestroyed(*c);
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) RemoveBehaviour(*b);
        }
        NotifyDestroyed(*o);
    }
    if (Transform* parent = root.transform()._parent) {
        std::erase(parent->_children, &root.transform());
        root.transform()._parent = nullptr;
    }
    // Free children before parents.
    for (auto it = hierarchy.rbegin(); it != hierarchy.rend(); ++it) {
        for (auto& slot : _objects) {
            if (slot.get() == *it) {
                slot.reset();
                break;
            }
        }
    }
    // Slots are emptied, not erased, so positions in _objects stay put until CompactObjects.
    _hasHoles = true;
}

void World::DestroyComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    // The hierarchy teardown already handles and frees this component; freeing it here would leave
    // that code with a dangling pointer.
    if (owner._destroying) return;
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Cannot destroy the Transform of '{}'", owner.Name());
        return;
    }
    component._destroyPending = true;
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        if (b->_activeHooked) {
            b->_activeHooked = false;
            HookDispatch::Deactivate(*b);
        }
        NotifyDeactivated(*b);
        if (b->_created) HookDispatch::Destroy(*b);
        RemoveBehaviour(*b);
    }
    NotifyDestroyed(component);
    // Frees the component, so nothing may touch it after this. Notifications and list removal come
    // first for that reason.
    std::erase_if(owner._components, [&component](const std::unique_ptr<Component>& c) {
        return c.get() == &component;
    });
}

std::vector<GameObject*> World::Objects() const {
    std::vector<GameObject*> live;
    for (const auto& object : _objects) {
        if (object && Listed(*object)) live.push_back(object.get());
    }
    return live;
}

std::vector<GameObject*> World::RootObjects(int sceneId) const {
    std::vector<GameObject*> roots;
    for (const auto& object : _objects) {
        if (object && !object->_destroying && !object->transform().Parent() &&
            object->_sceneId == sceneId) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& object : _objects) {
        if (object && Listed(*object) && object->ActiveInHierarchy() && object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& object : _objects) {
        if (object && Listed(*object) && object->ActiveInHierarchy() && object->CompareTag(tag)) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : _objects) {
        if (object && Listed(*object) && object->ActiveInHierarchy() && object->CompareTag(tag)) {
            found.push_back(object.get());
        }
    }
    return found;
}

void World::CompactObjects() {
    if (!_hasHoles) return;
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return !o; });
    _hasHoles = false;
}

// Lifecycle ---------------------------------------------------------------

void World::OnComponentAttached(Component& component) {
    component._serial = NextSerial();
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour) return;
    _behaviours.push_back(behaviour);
    _behavioursDirty = true;
    if (!component.gameObject().ActiveInHierarchy()) return;
    if (_batchDepth > 0) {
        _batchPending.push_back(behaviour);
    } else {
        RunCreation({behaviour});
    }
}

// Batches nest. While one is open, behaviours are only queued, so the whole group exists before
// the first Create hook and then runs in execution order rather than attach order. Each Begin
// needs a matching End.
void World::BeginCreationBatch() {
    ++_batchDepth;
}

void World::EndCreationBatch() {
    if (_batchDepth == 0) return;
    // With depth 2 the inner End only lowers it to 1; the outer End reaches 0 and runs the queue.
    if (--_batchDepth > 0) return;
    std::vector<Behaviour*> pending = std::move(_batchPending);
    // A moved-from vector has unspecified contents, and hooks in RunCreation may open a batch and
    // queue again.
    _batchPending.clear();
    RunCreation(std::move(pending));
}

void World::RunCreation(std::vector<Behaviour*> behaviours) {
    std::stable_sort(behaviours.begin(), behaviours.end(), RunsBefore);
    for (const Ref<Behaviour>& ref : ToRefs(behaviours)) {
        Behaviour* b = ref.Get();
        // A behaviour can be queued twice, by attaching and again by Activate, or be switched off
        // before the batch ends; a switched-off one is left for a later Activate to create.
        if (!b || b->_created || !b->gameObject().ActiveInHierarchy()) continue;
        b->_created = true;
        HookDispatch::Create(*b);
        // The Create hook may have destroyed, disabled or deactivated it, so everything is checked
        // again.
        b = ref.Get();
        if (b && b->_enabled && !b->_activeHooked && b->gameObject().ActiveInHierarchy()) {
            b->_activeHooked = true;
            HookDispatch::Activate(*b);
        }
    }
}

// Derives the hierarchy state again from the object's own flag and its parent. Switching on an
// object under an inactive parent changes nothing yet; it wakes when the parent does.
void World::OnActiveChanged(GameObject& object) {
    if (object._destroying) return;
    Transform* parent = object.transform().Parent();
    const bool parentActive = !parent || parent->gameObject()._activeInHierarchy;
    const bool nowActive = object._activeSelf && parentActive;
    if (nowActive == object._activeInHierarchy) return;
    if (nowActive) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

void World::Activate(GameObject& root) {
    // Works in two phases: flags are set for the whole branch first, then hooks run, so the first
    // hook already sees its children as active.
    std::vector<Behaviour*> woken;
    std::function<void(GameObject&, bool)> mark = [&](GameObject& o, bool parentActive) {
        const bool active = o._activeSelf && parentActive && !o._destroying;
        if (active == o._activeInHierarchy) return;  // this branch did not change
        o._activeInHierarchy = active;
        if (!active) return;
        for (const auto& c : o._components) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) woken.push_back(b);
        }
        for (Transform* child : o.transform().Children()) mark(child->gameObject(), true);
    };
    Transform* parent = root.transform().Parent();
    mark(root, !parent || parent->gameObject()._activeInHierarchy);

    for (const Ref<Behaviour>& ref : ToRefs(woken)) {
        Behaviour* b = ref.Get();
        if (!b || !b->gameObject().ActiveInHierarchy()) continue;
        if (!b->_created) {
            if (_batchDepth > 0) {
                _batchPending.push_back(b);
                continue;
            }
            b->_created = true;
            HookDispatch::Create(*b);
            b = ref.Get();
            if (!b) continue;
        }
        if (b->_enabled && !b->_activeHooked && b->gameObject().ActiveInHierarchy()) {
            b->_activeHooked = true;
            HookDispatch::Activate(*b);
        }
    }
}

void World::Deactivate(GameObject& root) {
    std::vector<Behaviour*> stopped;
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        if (!o._activeInHierarchy) return;
        o._activeInHierarchy = false;
        for (const auto& c : o._components) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) stopped.push_back(b);
        }
        for (Transform* child : o.transform().Children()) mark(child->gameObject());
    };
    mark(root);

    for (const Ref<Behaviour>& ref : ToRefs(stopped)) {
        Behaviour* b = ref.Get();
        // A hook may have switched the object back on. Activate then found _activeHooked still set
        // and skipped its hook, so no Deactivate is due either.
        if (!b || b->gameObject().ActiveInHierarchy()) continue;
        if (b->_activeHooked) {
            b->_activeHooked = false;
            HookDispatch::Deactivate(*b);
        }
        if ((b = ref.Get())) NotifyDeactivated(*b);
    }
}

void World::NotifyDeactivated(Behaviour& behaviour) {
    // Iterates over a copy, so a system added during a callback does not invalidate the loop.
    for (WorldSystem* system : std::vector<WorldSystem*>(_systemOrder)) {
        system->OnBehaviourDeactivated(behaviour);
    }
}

void World::NotifyDestroyed(Object& object) {
    for (WorldSystem* system : std::vector<WorldSystem*>(_systemOrder)) {
        system->OnObjectDestroyed(object);
    }
}

// Erasing keeps the remaining order, so _behavioursDirty needs no change. The pending list is
// cleaned as well because it holds raw pointers.
void World::RemoveBehaviour(Behaviour& behaviour) {
    std::erase(_behaviours, &behaviour);
    std::erase(_batchPending, &behaviour);
}

// Sorts only when the list is marked dirty. Behaviours attached by a hook during a pass do not
// change the snapshot in use; they join from the next pass.
std::vector<Ref<Behaviour>> World::SortedSnapshot() {
    if (_behavioursDirty) {
        std::stable_sort(_behaviours.begin(), _behaviours.end(), RunsBefore);
        _behavioursDirty = false;
    }
    return ToRefs(_behaviours);
}

namespace {
// A behaviour takes per-frame hooks while created, active, enabled and not
// about to be destroyed.
bool Ticks(const Behaviour& b, bool created, bool activeHooked, bool started) {
    return created && activeHooked && started && !b.IsDestroyPending() &&
           !b.gameObject().IsDestroyPending();
}
}  // namespace

void World::RunPhysicsStepHooks() {
    for (const Ref<Behaviour>& ref : SortedSnapshot()) {
        Behaviour* b = ref.Get();
        if (b && Ticks(*b, b->_created, b->_activeHooked, b->_started)) {
            HookDispatch::PhysicsStep(*b);
        }
    }
}

void World::RunStarts() {
    for (const Ref<Behaviour>& ref : SortedSnapshot()) {
        Behaviour* b = ref.Get();
        // Passes true for `started` because the aim is to find those not yet started. Start runs
        // once, in the first pass where the behaviour qualifies; until then Ticks keeps it out of
        // the physics and update passes.
        if (b && Ticks(*b, b->_created, b->_activeHooked, true) && !b->_started) {
            b->_started = true;
            HookDispatch::Start(*b);
        }
    }
}

void World::RunUpdates() {
    for (const Ref<Behaviour>& ref : SortedSnapshot()) {
        Behaviour* b = ref.Get();
        if (b && Ticks(*b, b->_created, b->_activeHooked, b->_started)) HookDispatch::Update(*b);
    }
}

void World::RunLateUpdates() {
    for (const Ref<Behaviour>& ref : SortedSnapshot()) {
        Behaviour* b = ref.Get();
        if (b && Ticks(*b, b->_created, b->_activeHooked, b->_started)) {
            HookDispatch::LateUpdate(*b);
        }
    }
}

void World::ProcessDeferredDestroys() {
    for (int round = 0; round < kMaxDestroyRounds && !_destroyQueue.empty(); ++round) {
        // Requests made by hooks go to the emptied member queue and are handled in the next round;
        // any left after 64 rounds wait for the next call.
        std::vector<Ref<Object>> queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (const Ref<Object>& ref : queue) {
            if (Object* object = ref.Get()) DestroyImmediate(*object);
        }
    }
    CompactObjects();
}

void World::SendApplicationFocus(bool focused) {
    for (const Ref<Behaviour>& ref : SortedSnapshot()) {
        Behaviour* b = ref.Get();
        // Looser than Ticks: a behaviour that has not started or is about to be destroyed still
        // gets this.
        if (b && b->_activeHooked) HookDispatch::ApplicationFocus(*b, focused);
    }
}

void World::SendApplicationPause(bool paused) {
    for (const Ref<Behaviour>& ref : SortedSnapshot()) {
        Behaviour* b = ref.Get();
        if (b && b->_activeHooked) HookDispatch::ApplicationPause(*b, paused);
    }
}

// Scenes ------------------------------------------------------------------

int World::CreateScene(std::string name, int buildIndex) {
    const int id = _nextSceneId++;
    _scenes.push_back({id, std::move(name), buildIndex});
    return id;
}

const SceneInfo* World::Scene(int sceneId) const {
    for (const SceneInfo& scene : _scenes) {
        if (scene.id == sceneId) return &scene;
    }
    return nullptr;
}

void World::SetActiveScene(int sceneId) {
    if (Scene(sceneId)) _activeScene = sceneId;
}

void World::MoveToScene(GameObject& object, int sceneId) {
    if (object.transform().Parent()) {
        Log::Warning("Only top-level objects move between scenes; '{}' has a parent",
                     object.Name());
        return;
    }
    object.VisitHierarchy([sceneId](GameObject& o) { o._sceneId = sceneId; });
}

void World::UnloadScene(int sceneId) {
    if (sceneId == kPersistentScene) return;
    for (GameObject* root : RootObjects(sceneId)) DestroyGameObjectNow(*root);
    CompactObjects();
    // The scene entry goes last, so destruction hooks can still look the scene up by its id.
    std::erase_if(_scenes, [sceneId](const SceneInfo& s) { return s.id == sceneId; });
}

void World::NotifySceneChange() {
    for (WorldSystem* system : std::vector<WorldSystem*>(_systemOrder)) system->OnSceneChange();
}

// Systems -----------------------------------------------------------------

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
    WorldSystem* added = system.get();
    _systems.emplace(type, std::move(system));
    // upper_bound places a system after those of the same phase: with phases 10, 20, 20, a new 20
    // goes to the end and a new 10 to index 1.
    auto position = std::upper_bound(_systemOrder.begin(), _systemOrder.end(), added,
                                     [](const WorldSystem* a, const WorldSystem* b) {
                                         return a->PhaseOrder() < b->PhaseOrder();
                                     });
    _systemOrder.insert(position, added);
}

void Destroy(Object& object) {
    if (World* world = World::Current()) world->Destroy(object);
}

}  // namespace engine
