/*
 * Answers time queries from the owner's world, or from the current world when the owner is gone.
 */
#include "engine/bt/context.h"

#include <fmt/format.h>

#include "engine/core/world.h"

namespace engine::bt {
namespace {

const Clock* ClockOf(const Context& context) {
    if (GameObject* owner = context.owner.Get()) return &owner->world().clock();
    World* current = World::Current();
    return current ? &current->clock() : nullptr;
}

}  // namespace

double Context::Now() const {
    const Clock* clock = ClockOf(*this);
    // With neither an owner nor a current world, time reads 0 instead of failing.
    return clock ? clock->Time() : 0.0;
}

float Context::DeltaTime() const {
    const Clock* clock = ClockOf(*this);
    return clock ? clock->DeltaTime() : 0.0f;
}

std::string Context::GraphText() const {
    GameObject* object = owner.Get();
    return fmt::format("graph '{}' on '{}'", graphPath, object ? object->Name() : "none");
}

}  // namespace engine::bt
