#pragma once
// Data assets: editor-authored records that live in content/ as JSON files
//     { "type": "CrewmateData", "m_Speed": 3.5, ... }
// and load by path (content-relative, without ".json") or from a resource
// folder (content/resources/<folder>/). Every loader of a path gets the same
// instance, so in-memory patches last for the run. References inside an
// asset: {"asset": path} and {"template": path}.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world_system.h"

namespace engine {

void ReportWrongType(std::string_view path, std::string_view wanted, std::string_view actual);

class Asset : public Object {
    ENGINE_TYPE(Asset, Object)
public:
    // Content-relative path without extension; empty for assets made in code.
    const std::string& Path() const { return _path; }

    // Called once the asset's fields are read.
    virtual void OnLoaded() {}

private:
    friend class AssetStore;
    std::string _path;
};

class AssetStore final : public WorldSystem {
public:
    explicit AssetStore(World& world);
    ~AssetStore() override;

    // The asset at `path`, loaded on first use; nullptr (and an error line)
    // when the file is missing or malformed or its type is not an asset type.
    Asset* Load(std::string_view path);
    template <typename T>
    T* Load(std::string_view path);
    // Every asset file directly in `folder` whose type is `only` (or derives
    // from it; every asset when null), ordered by file name. Files of other
    // types are not loaded.
    std::vector<Asset*> LoadAll(std::string_view folder, const TypeInfo* only = nullptr);
    template <typename T>
    std::vector<T*> LoadAll(std::string_view folder);

    // Adds an asset made in code under `path` (tests, generated data).
    Asset& Add(std::string path, std::unique_ptr<Asset> asset);

private:
    Asset* Create(const std::string& path, const Json& json);

    std::map<std::string, std::unique_ptr<Asset>, std::less<>> _assets;
};

// Resource folders (content/resources/...) on the current world's store.
class Resources {
public:
    static Asset* Load(std::string_view path);
    template <typename T>
    static T* Load(std::string_view path);
    template <typename T>
    static std::vector<T*> LoadAll(std::string_view folder);
    static AssetStore* Store();
};

template <typename T>
T* AssetStore::Load(std::string_view path) {
    Asset* asset = Load(path);
    T* typed = dynamic_cast<T*>(asset);
    if (asset && !typed) ReportWrongType(path, T::StaticType().Name(), asset->GetType().Name());
    return typed;
}

template <typename T>
std::vector<T*> AssetStore::LoadAll(std::string_view folder) {
    std::vector<T*> typed;
    for (Asset* asset : LoadAll(folder, &T::StaticType())) {
        if (T* t = dynamic_cast<T*>(asset)) typed.push_back(t);
    }
    return typed;
}

template <typename T>
T* Resources::Load(std::string_view path) {
    AssetStore* store = Store();
    return store ? store->Load<T>(std::string("resources/") + std::string(path)) : nullptr;
}

template <typename T>
std::vector<T*> Resources::LoadAll(std::string_view folder) {
    AssetStore* store = Store();
    return store ? store->LoadAll<T>(std::string("resources/") + std::string(folder))
                 : std::vector<T*>{};
}

}  // namespace engine
