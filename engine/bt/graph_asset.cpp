/*
 * Keeps behaviour graphs by normalized path and puts their declared variables on a blackboard.
 * Load looks in the map first, then reads the JSON file and hands it to Parse, which calls
 * LoadGraph and stores the result. LoadGraph can call Load again for a sub-graph, and the set of
 * paths in progress lets it notice a cycle.
 */
#include "engine/bt/graph_asset.h"

#include "engine/bt/blackboard.h"
#include "engine/bt/graph_loader.h"
#include "engine/content/content.h"

namespace engine::bt {

GraphAsset::GraphAsset(std::string path, bool repeat, std::vector<VariableDecl> variables,
                       std::unique_ptr<Node> root)
    : _path(std::move(path)),
      _repeat(repeat),
      _variables(std::move(variables)),
      _root(std::move(root)) {}

const VariableDecl* GraphAsset::FindVariable(std::string_view name) const {
    for (const VariableDecl& variable : _variables) {
        if (variable.name == name) return &variable;
    }
    return nullptr;
}

void GraphAsset::Declare(Blackboard& board) const {
    for (const VariableDecl& variable : _variables) {
        if (variable.binding) {
            board.AddBound(variable.name, *variable.binding);
            continue;
        }
        Variable& added = board.Add(variable.name, *variable.type);
        if (variable.value) added.Set(*variable.value);
    }
}

GraphStore::GraphStore(World& world) : WorldSystem(world) {}
GraphStore::~GraphStore() = default;

std::string GraphStore::Normalize(std::string_view path) {
    constexpr std::string_view kExtension = ".json";
    if (path.size() > kExtension.size() &&
        path.substr(path.size() - kExtension.size()) == kExtension) {
        path.remove_suffix(kExtension.size());
    }
    return std::string(path);
}

bool GraphStore::IsLoading(std::string_view path) const {
    return _loading.count(Normalize(path)) > 0;
}

const GraphAsset* GraphStore::Load(std::string_view path) {
    const std::string key = Normalize(path);
    if (auto it = _graphs.find(key); it != _graphs.end()) return it->second.get();
    auto document = Content::ReadJson(key + ".json");
    if (!document) {
        // A missing file is remembered as a null entry, so later loads of the path return at the
        // lookup above without reading again.
        _graphs[key] = nullptr;
        return nullptr;
    }
    return Parse(key, *document);
}

const GraphAsset* GraphStore::Parse(std::string_view path, const Json& document) {
    const std::string key = Normalize(path);
    _loading.insert(key);
    std::unique_ptr<GraphAsset> asset = LoadGraph(*this, key, document);
    _loading.erase(key);
    auto& slot = _graphs[key];
    // Pointers handed out earlier still point at the old asset, so it is moved aside and lives as
    // long as the store.
    if (slot) _replaced.push_back(std::move(slot));
    slot = std::move(asset);
    return slot.get();
}

}  // namespace engine::bt
