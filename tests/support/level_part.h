#pragma once
// The part of a loaded level scene that holds a T: the scene's own copy of the
// template when the scene carries one (every level scene carries the level
// interface, the result screens and the cameras), else a fresh copy of
// `templatePath`, so a bare level gets the part too.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/template_store.h"

namespace Corvale::Testing {

template <class T>
engine::GameObject* LevelPart(engine::World& world, const char* templatePath) {
    if (T* found = world.FindObjectOfType<T>(true)) return &found->transform().Root().gameObject();
    return world.System<engine::TemplateStore>().Instantiate(templatePath);
}

}  // namespace Corvale::Testing
