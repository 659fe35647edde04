/*
 * Turns a load request into the world's active scene. Requests by index, name or file path go
 * through Begin, which refuses or reads the document into an operation kept in _pending.
 * Asynchronous loads then wait for OnFrameTimers to raise their progress, while the immediate ones
 * call Activate directly, which replaces the old scenes.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene_builder.h"

namespace engine {

struct SceneDocument {
    Json json;
};

SceneManager::SceneManager(World& world) : WorldSystem(world) {}
SceneManager::~SceneManager() = default;

const BuildList& SceneManager::Builds() {
    if (!_builds) _builds = std::make_unique<BuildList>(BuildList::Load());
    return *_builds;
}

void SceneManager::SetBuildList(BuildList list) {
    _builds = std::make_unique<BuildList>(std::move(list));
}

std::shared_ptr<SceneLoadOperation> SceneManager::Begin(const BuildEntry* entry,
                                                        std::string_view asked) {
    if (IsLoading()) {
        Log::Error("Scene load of '{}' refused: '{}' is still loading", asked,
                   _pending->Scene().name);
        return nullptr;
    }
    if (!entry) {
        Log::Error("Scene load refused: '{}' is not in the build list", asked);
        return nullptr;
    }
    auto json = Content::ReadJson(entry->path);
    if (!json) return nullptr;
    auto operation = std::make_shared<SceneLoadOperation>();
    // Copied because the entry may point into the build list, which SetBuildList can replace, or
    // at LoadScenePath's local variable.
    operation->_entry = *entry;
    operation->_document = std::make_shared<SceneDocument>(SceneDocument{std::move(*json)});
    operation->_startedAt = world().clock().UnscaledTime();
    _pending = operation;
    return operation;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Begin(Builds().Find(buildIndex), std::to_string(buildIndex));
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Begin(Builds().Find(name), name);
}

bool SceneManager::LoadScene(int buildIndex) {
    auto operation = LoadSceneAsync(buildIndex);
    if (!operation) return false;
    Activate(*operation);
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    auto operation = LoadSceneAsync(name);
    if (!operation) return false;
    Activate(*operation);
    return true;
}

bool SceneManager::LoadScenePath(std::string_view path) {
    BuildEntry entry{-1, std::filesystem::path(path).stem().string(), std::string(path)};
    auto operation = Begin(&entry, path);
    if (!operation) return false;
    Activate(*operation);
    return true;
}

void SceneManager::OnFrameTimers() {
    if (!_pending || _pending->IsDone()) return;
    SceneLoadOperation& operation = *_pending;
    const bool ready = operation._progress >= 0.9f;
    const double elapsed = world().clock().UnscaledTime() - operation._startedAt;
    // With 0.25 seconds to load, 0.1 elapsed gives a share of 0.4 and progress 0.36. A load time
    // of 0 skips the division and gives 0.9 in the first pass.
    const double share = _loadSeconds > 0 ? std::min(1.0, elapsed / _loadSeconds) : 1.0;
    operation._progress = static_cast<float>(0.9 * share);
    // Activation comes in a frame after the one that reached 0.9.
    if (ready && operation._allowActivation) {
        // A SceneLoaded handler may start another load, which replaces _pending; this copy keeps
        // the operation alive until Activate returns.
        auto keep = _pending;
        Activate(operation);
    }
}

void SceneManager::Activate(SceneLoadOperation& operation) {
    World& w = world();
    // Ids are gathered first because unloading destroys objects of the list being walked. Objects
    // in scenes 3, 3 and 5 with active scene 6 give 3, 5, 6; the active scene is added separately
    // since it may hold no objects.
    std::vector<int> loaded;
    for (GameObject* root : w.Objects()) {
        const int scene = root->SceneId();
        if (scene != World::kPersistentScene && scene != World::kTemplateScene &&
            std::find(loaded.begin(), loaded.end(), scene) == loaded.end()) {
            loaded.push_back(scene);
        }
    }
    if (std::find(loaded.begin(), loaded.end(), w.ActiveScene()) == loaded.end()) {
        loaded.push_back(w.ActiveScene());
    }
    for (int scene : loaded) w.UnloadScene(scene);
    // Comes before the build, since the scheduler kills its pending calls here and would take
    // those made by the new scene's creation hooks.
    w.NotifySceneChange();

    const BuildEntry& entry = operation._entry;
    const int id = w.CreateScene(entry.name, entry.index);
    // BuildObjects builds into the active scene, so the new one must be active first.
    w.SetActiveScene(id);
    BuildObjects(w, operation._document->json, entry.path);
    operation._document.reset();
    operation._progress = 1.0f;
    // Set after the build, so a load requested from a creation hook is refused, and before the
    // event, so a SceneLoaded handler can start one.
    operation._done = true;
    if (const SceneInfo* info = w.Scene(id)) {
        const SceneInfo copy = *info;
        SceneLoaded.Raise(copy);
    }
}

std::string SceneManager::ActiveSceneName() const {
    const SceneInfo* scene = world().Scene(world().ActiveScene());
    return scene ? scene->name : std::string();
}

int SceneManager::ActiveSceneBuildIndex() const {
    const SceneInfo* scene = world().Scene(world().ActiveScene());
    return scene ? scene->buildIndex : -1;
}

}  // namespace engine
