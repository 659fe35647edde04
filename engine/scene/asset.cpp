/*
 * Turns JSON files from the content folder into typed assets and keeps one instance per path in
 * each world's store. Load answers from the map when it can; otherwise Create resolves the type,
 * lists the new object, fills its fields and calls OnLoaded. A failed load is not remembered, so
 * the next request reads the file again. Resources forwards to the current world's store with a
 * path prefix.
 */
#include "engine/scene/asset.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/content.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/content_refs.h"

namespace engine {

void ReportWrongType(std::string_view path, std::string_view wanted, std::string_view actual) {
    Log::Error("{}: the asset is a {}, not a {}", path, actual, wanted);
}

AssetStore::AssetStore(World& world) : WorldSystem(world) {}
AssetStore::~AssetStore() = default;

Asset* AssetStore::Load(std::string_view path) {
    // Also finds assets registered through Add, which need no file.
    if (auto it = _assets.find(path); it != _assets.end()) return it->second.get();
    auto json = Content::ReadJson(std::string(path) + ".json");
    return json ? Create(std::string(path), *json) : nullptr;
}

namespace {

// The asset type a file names, or nullptr (with an error line) when it names none.
const TypeInfo* TypeOf(const std::string& file, const Json& json) {
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        Log::Error("{}: /type: an asset names its type", file);
        return nullptr;
    }
    const std::string typeName = json["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    // These checks carry Create: IsA makes its downcast valid, and CanCreate precedes its call to
    // the type's factory.
    if (!type || !type->IsA(Asset::StaticType()) || !type->CanCreate()) {
        Log::Error("{}: /type: '{}' is not an asset type", file, typeName);
        return nullptr;
    }
    return type;
}

}  // namespace

Asset* AssetStore::Create(const std::string& path, const Json& json) {
    const std::string file = path + ".json";
    const TypeInfo* type = TypeOf(file, json);
    if (!type) return nullptr;
    std::unique_ptr<Object> made = type->Create();
    auto* asset = static_cast<Asset*>(made.release());
    asset->_path = path;
    // The object is named after the last path part: "crew/red" becomes "red".
    asset->SetName(std::filesystem::path(path).filename().string());
    // Listed before its fields are read, so assets may refer to each other.
    _assets.emplace(path, std::unique_ptr<Asset>(asset));
    ContentRefs refs(world());
    ReadJsonFields(
        *type, OwnerAddress(*asset), json, &refs,
        [&file](const JsonProblem& problem) {
            Log::Error("{}: {}: {}", file, problem.path, problem.message);
        },
        {"type"});
    asset->OnLoaded();
    return asset;
}

std::vector<Asset*> AssetStore::LoadAll(std::string_view folder, const TypeInfo* only) {
    std::vector<Asset*> loaded;
    auto directory = Content::Resolve(folder);
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (!directory || !std::filesystem::is_directory(*directory, error)) {
        Log::Error("{}: no such content folder", folder);
        return loaded;
    }
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(*directory, error)) {
        if (item.is_regular_file() && item.path().extension() == ".json") {
            // The stem drops ".json", because store keys have no extension.
            names.push_back(item.path().stem().string());
        }
    }
    // Directory iteration order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // The key is built from the folder text as given, so pass it without a trailing slash to
        // share entries with Load.
        const std::string path = std::string(folder) + "/" + name;
        Asset* asset = nullptr;
        if (auto it = _assets.find(path); it != _assets.end()) {
            asset = it->second.get();
        } else if (auto json = Content::ReadJson(path + ".json")) {
            const TypeInfo* type = TypeOf(path + ".json", *json);
            // The type is tested before creation, so a filtered-out file never enters the store.
            if (type && (!only || type->IsA(*only))) asset = Create(path, *json);
        }
        // Tested again because an asset found in the map has not passed the filter yet.
        if (asset && (!only || asset->GetType().IsA(*only))) loaded.push_back(asset);
    }
    return loaded;
}

// Requires a non-null asset. One already stored under the path is replaced and destroyed, which
// invalidates pointers to it. Neither the name nor OnLoaded is handled here.
Asset& AssetStore::Add(std::string path, std::unique_ptr<Asset> asset) {
    asset->_path = path;
    Asset& added = *asset;
    _assets[std::move(path)] = std::move(asset);
    return added;
}

AssetStore* Resources::Store() {
    World* world = World::Current();
    return world ? &world->System<AssetStore>() : nullptr;
}

// "crew/red" is stored as "resources/crew/red", and Path() returns that longer form.
Asset* Resources::Load(std::string_view path) {
    AssetStore* store = Store();
    return store ? store->Load(std::string("resources/") + std::string(path)) : nullptr;
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::Asset, "Asset") {}
