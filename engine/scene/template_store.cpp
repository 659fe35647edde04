/*
 * Loads a template on first request and hands out the original or a copy of it. Get builds the
 * document under the holder through BuildObjects and caches the top-level object by path;
 * Instantiate clones what Get returns, and PathOf searches the same cache backwards.
 */
#include "engine/scene/template_store.h"

#include "engine/core/clone.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene_builder.h"

namespace engine {

TemplateStore::TemplateStore(World& world) : WorldSystem(world) {}

GameObject& TemplateStore::Holder() {
    if (!_holder) {
        _holder = &world().CreateGameObject("Templates");
        _holder->SetActive(false);
        // A scene load does not unload kTemplateScene, so the cached pointers outlive scene
        // changes.
        world().MoveToScene(*_holder, World::kTemplateScene);
    }
    return *_holder;
}

GameObject* TemplateStore::Get(std::string_view path) {
    if (auto it = _originals.find(path); it != _originals.end()) return it->second;
    // A path in this set is being built further up the call stack: if a.json holds b.json and
    // b.json holds a.json, the inner request for a.json stops here.
    if (_loading.contains(std::string(path))) {
        Log::Error("{}: the template contains itself", path);
        return nullptr;
    }
    auto document = Content::ReadJson(path);
    if (!document) return nullptr;
    std::vector<GameObject*> roots;
    // The originals are built inside the inactive holder: no hooks run for them.
    _loading.insert(std::string(path));
    const bool built = BuildObjects(world(), *document, path, &Holder().transform(), &roots);
    _loading.erase(std::string(path));
    // Failures are not cached, so the next request reads the file again.
    if (!built) return nullptr;
    if (roots.size() != 1) {
        Log::Error("{}: /objects: a template has exactly one top-level object, found {}", path,
                   roots.size());
        for (GameObject* root : roots) world().DestroyImmediate(*root);
        return nullptr;
    }
    GameObject* original = roots.front();
    _originals.emplace(std::string(path), original);
    return original;
}

GameObject* TemplateStore::Instantiate(std::string_view path, Transform* parent) {
    GameObject* original = Get(path);
    return original ? &engine::Instantiate(*original, parent) : nullptr;
}

std::string TemplateStore::PathOf(const GameObject& original) const {
    for (const auto& [path, object] : _originals) {
        if (object == &original) return path;
    }
    return {};
}

}  // namespace engine
