#pragma once
// GameObject: a named node of the scene with a tag, a layer (0-31), an active
// flag, a Transform and components. Objects are made by World::CreateGameObject
// (or scene loading and cloning) and owned by their world.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class World;

inline constexpr std::string_view kUntagged = "Untagged";

class GameObject final : public Object {
    ENGINE_TYPE(GameObject, Object)
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *_world; }
    Transform& transform() const { return *_transform; }

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    // Layers outside 0-31 are refused (logged).
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Runs activation or deactivation hooks of the hierarchy synchronously.
    void SetActive(bool active);

    int SceneId() const { return _sceneId; }
    bool IsDestroyPending() const { return _destroyPending; }

    // Adds a component of type T. `init` runs before any hook sees it (authored
    // fields); on an active object outside a batch the hooks run at once.
    template <typename T>
    T& AddComponent(const std::function<void(T&)>& init = nullptr);
    // Adds a component by type (scene loading); nullptr when the type is not a
    // creatable component type.
    Component* AddComponent(const TypeInfo& type, std::string* error = nullptr);

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // This object first, then its children depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Visits this object and its descendants, parents first.
    void VisitHierarchy(const std::function<void(GameObject&)>& visit);

private:
    friend class World;
    friend class Transform;

    Component& Attach(std::unique_ptr<Component> component);

    World* _world;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag{kUntagged};
    int _layer = 0;
    int _sceneId = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    bool _destroying = false;
};

template <typename T>
T& GameObject::AddComponent(const std::function<void(T&)>& init) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto owned = std::make_unique<T>();
    T& component = *owned;
    owned->_gameObject = this;
    if (init) init(component);
    Attach(std::move(owned));
    return component;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (component->IsDestroyPending()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (component->IsDestroyPending()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : _transform->Children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !_activeInHierarchy) return found;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (Transform* child : _transform->Children()) {
        for (T* item : child->gameObject().GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(item);
        }
    }
    return found;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = _transform; t; t = t->Parent()) {
        const GameObject& object = t->gameObject();
        if (!includeInactive && !object.ActiveInHierarchy()) continue;
        if (T* found = object.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
