/*
 * Looks up what a JSON reference points at: ids in a map filled through Add, assets and templates
 * in the stores of the world. A failed lookup returns null and puts the reason in the error
 * string.
 */
#include "engine/scene/content_refs.h"

#include "engine/core/world.h"
#include "engine/scene/asset.h"
#include "engine/scene/template_store.h"

namespace engine {

Object* ContentRefs::Find(const std::string& id) const {
    auto it = _ids.find(id);
    return it == _ids.end() ? nullptr : it->second;
}

Object* ContentRefs::ResolveId(std::string_view id, std::string& error) {
    // Sees just the ids added so far, so a document's ids have to be registered before its
    // references are read.
    Object* found = Find(std::string(id));
    if (!found) error = "dangling reference '" + std::string(id) + "'";
    return found;
}

Object* ContentRefs::ResolveAsset(std::string_view path, std::string& error) {
    Asset* asset = _world.System<AssetStore>().Load(path);
    if (!asset) error = "cannot load asset '" + std::string(path) + "'";
    return asset;
}

Object* ContentRefs::ResolveTemplate(std::string_view path, std::string& error) {
    GameObject* original = _world.System<TemplateStore>().Get(path);
    if (!original) error = "cannot load template '" + std::string(path) + "'";
    return original;
}

}  // namespace engine
