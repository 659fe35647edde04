/*
 * Answers a component's name, tag, transform and world from its game object, so renaming a
 * component renames the object. The calls dereference the object pointer, so the component must
 * already be attached.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

Transform& Component::transform() const {
    return _gameObject->transform();
}
World& Component::world() const {
    return _gameObject->world();
}
const std::string& Component::Name() const {
    return _gameObject->Name();
}
void Component::SetName(std::string name) {
    _gameObject->SetName(std::move(name));
}
const std::string& Component::Tag() const {
    return _gameObject->Tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return _gameObject->CompareTag(tag);
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::Component, "Component") {}
