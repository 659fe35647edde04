#pragma once
// World: owns every game object of a run, their lifecycle, the clock, the
// scenes and the per-world systems. The frame loop (engine/time) drives it.
// One world is current at a time; static facades (Time, Schedule, ...) use it.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/world_system.h"

namespace engine {

struct SceneInfo {
    int id = 0;
    std::string name;
    int buildIndex = -1;
};

class World {
public:
    // Scene id of objects kept across scene loads.
    static constexpr int kPersistentScene = 0;
    // Scene id of the inactive template originals templates are cloned from;
    // look-ups and Objects() never list them.
    static constexpr int kTemplateScene = -1;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world (the latest constructed or made current), or nullptr.
    static World* Current();
    void MakeCurrent();

    Clock& clock() { return _clock; }
    const Clock& clock() const { return _clock; }

    // Objects -------------------------------------------------------------
    // A new active object at the top level (or under `parent`), in the active
    // scene (or the parent's).
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Deferred to the end of the frame. Accepts game objects and components.
    void Destroy(Object& object);
    // At once: deactivation and destruction hooks, then freed. Engine use
    // (scene unloads); game code uses Destroy.
    void DestroyImmediate(Object& object);

    // Live objects in creation order (including those pending destruction).
    std::vector<GameObject*> Objects() const;
    std::vector<GameObject*> RootObjects(int sceneId) const;
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Creation batches: while one is open, components added to active objects
    // wait; closing the outermost batch runs their creation and activation
    // hooks in execution order, then creation order. Scene loads and clones
    // use a batch, so every object of the batch exists with its fields set
    // before any creation hook runs.
    void BeginCreationBatch();
    void EndCreationBatch();

    // Scenes --------------------------------------------------------------
    int CreateScene(std::string name, int buildIndex = -1);
    const SceneInfo* Scene(int sceneId) const;
    int ActiveScene() const { return _activeScene; }
    void SetActiveScene(int sceneId);
    // Moves a top-level object (and its hierarchy) to the persistent scene.
    void KeepAcrossLoads(GameObject& object) { MoveToScene(object, kPersistentScene); }
    // Moves a top-level object (and its hierarchy) to another scene.
    void MoveToScene(GameObject& object, int sceneId);
    // Destroys every object of the scene at once and forgets the scene.
    void UnloadScene(int sceneId);
    // Tells every system a scene change is under way (kills pending calls and
    // tweens but the engine's survivors).
    void NotifySceneChange();

    // Systems -------------------------------------------------------------
    template <typename S>
    S& System();
    template <typename S>
    S* FindSystem() const;
    const std::vector<WorldSystem*>& Systems() const { return _systemOrder; }

    // Frame phases (engine/time's loop calls these) ----------------------
    void RunPhysicsStepHooks();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void ProcessDeferredDestroys();
    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);

    // Internal: hierarchy bookkeeping used by GameObject and Transform.
    void OnComponentAttached(Component& component);
    void OnActiveChanged(GameObject& object);
    uint64_t NextSerial() { return ++_serial; }

private:
    static bool Listed(const GameObject& object) {
        return !object._destroying && object._sceneId != kTemplateScene;
    }

    void RunCreation(std::vector<Behaviour*> behaviours);
    void Activate(GameObject& root);
    void Deactivate(GameObject& root);
    void DestroyGameObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void NotifyDeactivated(Behaviour& behaviour);
    void NotifyDestroyed(Object& object);
    std::vector<Ref<Behaviour>> SortedSnapshot();
    void RemoveBehaviour(Behaviour& behaviour);
    void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
    void CompactObjects();

    Clock _clock;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Behaviour*> _behaviours;  // kept sorted by execution order, then serial
    bool _behavioursDirty = false;
    std::vector<Behaviour*> _batchPending;
    int _batchDepth = 0;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<SceneInfo> _scenes;
    int _activeScene = 1;
    int _nextSceneId = 2;
    uint64_t _serial = 0;
    bool _hasHoles = false;
    std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> _systems;
    std::vector<WorldSystem*> _systemOrder;
};

template <typename S>
S& World::System() {
    if (S* existing = FindSystem<S>()) return *existing;
    auto owned = std::make_unique<S>(*this);
    S& system = *owned;
    AddSystem(std::type_index(typeid(S)), std::move(owned));
    return system;
}

template <typename S>
S* World::FindSystem() const {
    auto it = _systems.find(std::type_index(typeid(S)));
    return it == _systems.end() ? nullptr : static_cast<S*>(it->second.get());
}

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : _objects) {
        if (!object || !Listed(*object)) continue;
        if (!includeInactive && !object->ActiveInHierarchy()) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& object : _objects) {
        if (!object || !Listed(*object)) continue;
        if (!includeInactive && !object->ActiveInHierarchy()) continue;
        for (T* item : object->GetComponents<T>()) found.push_back(item);
    }
    return found;
}

// Game-code shorthands for the current world.
void Destroy(Object& object);
inline void Destroy(Object* object) {
    if (object) Destroy(*object);
}

}  // namespace engine
