#pragma once
// Cloning: Instantiate copies a live object and its hierarchy through the
// field descriptors. References that point inside the copied hierarchy are
// remapped to the copies; references outside keep their targets. The copies
// keep the originals' names, tags, layers, active and enabled flags; creation
// hooks run inside the call, as for a scene load (one creation batch).
// Components of unregistered types cannot be copied: they are left out and
// logged. Without a parent the copy stands where the original stands in the
// world; under a parent it keeps the original's local placement unless
// `keepWorldPlacement` is set.
#include <type_traits>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/value.h"

namespace engine {

class Transform;

using CloneMap = std::unordered_map<const Object*, Object*>;

// Replaces references to mapped objects inside `value` (lists and records
// included).
Value RemapReferences(const Value& value, const CloneMap& map);

// Copies every stored field (not computed properties) of `from` onto `to`,
// remapping references through `map`. Both must be of the same type.
void CopyFields(const Object& from, Object& to, const CloneMap& map);

GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool keepWorldPlacement = false);
GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);

// Clones the component's object and returns the copy's matching component.
template <typename T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& original,
                                                        Transform* parent = nullptr) {
    GameObject& copy = Instantiate(original.gameObject(), parent);
    const auto& from = original.gameObject().Components();
    for (size_t i = 0; i < from.size() && i < copy.Components().size(); ++i) {
        if (from[i].get() == &original) {
            if (auto* typed = dynamic_cast<T*>(copy.Components()[i].get())) return *typed;
        }
    }
    return *copy.GetComponent<T>();
}

}  // namespace engine
