#pragma once
// Component: a part of a game object. Components are created only through
// GameObject::AddComponent (or scene loading and cloning) and owned by their
// object. Typed look-ups forward to the object (defined in game_object.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_builder.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component : public Object {
    ENGINE_TYPE(Component, Object)
public:
    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    World& world() const;

    // A component's name is its object's name.
    const std::string& Name() const override;
    void SetName(std::string name) override;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    // Order of creation in the world (the scene file's order for a load).
    uint64_t CreationSerial() const { return _serial; }
    // Destroy was requested; the component goes at the end of the frame.
    bool IsDestroyPending() const { return _destroyPending; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    uint64_t _serial = 0;
    bool _destroyPending = false;
};

}  // namespace engine
