#pragma once
// Templates: object hierarchies authored once (content/templates/*.json, the
// scene format with one top-level object) and cloned many times. The store
// keeps each template's original, loaded on first use, under an inactive
// holder outside every scene, so originals get no hooks and no look-up finds
// them. A reference {"template": path} points at the original; cloning it (or
// Instantiate here) makes live copies whose creation hooks run in the call.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/world_system.h"

namespace engine {

class GameObject;
class Transform;

class TemplateStore final : public WorldSystem {
public:
    explicit TemplateStore(World& world);

    // The original of the template at `path`, or nullptr (and an error line).
    GameObject* Get(std::string_view path);
    // A live copy of the template, top-level or under `parent`.
    GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    // The path a template original was loaded from, or empty.
    std::string PathOf(const GameObject& original) const;

private:
    GameObject& Holder();

    std::map<std::string, GameObject*, std::less<>> _originals;
    std::set<std::string> _loading;
    GameObject* _holder = nullptr;
};

}  // namespace engine
