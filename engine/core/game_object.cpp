/*
 * Keeps a scene node's component list and passes changes on to its world. The constructor puts the
 * Transform in first, and later components get their back pointer set before they reach Attach,
 * which stores them and notifies the world. Hierarchy walks go through the Transform's child list,
 * since the object holds no list of children itself.
 */
#include "engine/core/game_object.h"

#include "engine/core/field_traits.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : _world(&world) {
    SetName(std::move(name));
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    transform->_serial = world.NextSerial();
    // The component list owns the Transform and this raw pointer is a shortcut to it; it stays
    // valid when the vector grows because only the unique_ptr moves.
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {} of '{}' is outside 0-31; kept {}", layer, Name(), _layer);
        return;
    }
    _layer = layer;
}

void GameObject::SetActive(bool active) {
    // Setting the same value again, or changing the flag during destruction, never reaches the
    // world.
    if (_activeSelf == active || _destroying) return;
    _activeSelf = active;
    _world->OnActiveChanged(*this);
}

Component* GameObject::AddComponent(const TypeInfo& type, std::string* error) {
    auto fail = [&](std::string message) -> Component* {
        if (error) *error = std::move(message);
        return nullptr;
    };
    if (!type.IsA(Component::StaticType())) return fail(type.Name() + " is not a component type");
    if (type.IsA(Transform::StaticType())) return fail("an object has exactly one Transform");
    if (!type.CanCreate()) return fail(type.Name() + " cannot be created by name");
    std::unique_ptr<Object> made = type.Create();
    auto* component = dynamic_cast<Component*>(made.get());
    if (!component) return fail(type.Name() + " did not make a component");
    // Ownership is released only after the cast has succeeded, so a created object of the wrong
    // type is still freed on the failure return.
    made.release();
    component->_gameObject = this;
    return &Attach(std::unique_ptr<Component>(component));
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    _components.push_back(std::move(component));
    // A component added during destruction is stored, but the world is not told of it.
    if (!_destroying) _world->OnComponentAttached(attached);
    return attached;
}

void GameObject::VisitHierarchy(const std::function<void(GameObject&)>& visit) {
    visit(*this);
    // Children may change while visiting; walk a copy.
    const std::vector<Transform*> children = _transform->Children();
    for (Transform* child : children) child->gameObject().VisitHierarchy(visit);
}

namespace detail {

void VisitComponents(Object* object, const std::function<bool(Object&)>& visit) {
    auto* gameObject = dynamic_cast<GameObject*>(object);
    if (!gameObject) return;
    for (const auto& component : gameObject->Components()) {
        if (visit(*component)) return;
    }
}

}  // namespace detail
}  // namespace engine

ENGINE_DEFINE_TYPE(engine::GameObject, "GameObject") {}
