#pragma once
// Sending a pointer event to the components of an object that take it.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/hook_dispatch.h"

namespace engine::ui {

namespace detail {

inline bool Receives(const Component& component) {
    if (component.IsDestroyPending()) return false;
    if (auto* behaviour = dynamic_cast<const Behaviour*>(&component)) {
        return behaviour->IsActiveAndEnabled();
    }
    return component.gameObject().ActiveInHierarchy();
}

}  // namespace detail

// True when an active, enabled component of the object takes H.
template <typename H>
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (dynamic_cast<H*>(component.get()) && detail::Receives(*component)) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with a handler of H, or nullptr.
template <typename H>
GameObject* FindHandlerObject(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->Parent()) {
        if (HasHandler<H>(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

// Calls `call(handler)` on every receiving handler of H on the object, in
// component order; each call is guarded and named `what` in a fault's log
// line. Returns whether any handler was called.
template <typename H, typename F>
bool Execute(GameObject& object, std::string_view what, F call) {
    std::vector<std::pair<Ref<Component>, H*>> handlers;
    for (const auto& component : object.Components()) {
        if (auto* handler = dynamic_cast<H*>(component.get())) {
            handlers.emplace_back(Ref<Component>(component.get()), handler);
        }
    }
    bool called = false;
    for (auto& [component, handler] : handlers) {
        Component* live = component.Get();
        if (!live || !detail::Receives(*live)) continue;
        called = true;
        HookDispatch::Guard(*live, what, [&] { call(*handler); });
    }
    return called;
}

}  // namespace engine::ui
