#pragma once
// SceneManager: loads scenes by build index or name.
//
// An asynchronous load reads the scene file at once (a missing or malformed
// file refuses the load), then its progress rises over `LoadSeconds()` of real
// time to 0.9 and holds there until activation is allowed. The frame after
// both, it activates, in this order: the loaded scenes are destroyed whole
// (objects kept across loads survive), every system is told of the scene
// change (pending delayed calls and tweens die but the engine's survivors),
// the new scene's objects are built (creation hooks run), it becomes the
// active scene and SceneLoaded is raised; then the operation is done. One load
// at a time: another request while one runs is refused with a log line.
// Loads advance early in the timer phase, so a routine waiting for a load
// resumes in the frame it completes.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/async_operation.h"
#include "engine/core/event.h"
#include "engine/core/world_system.h"
#include "engine/scene/build_list.h"

namespace engine {

struct SceneInfo;

class SceneLoadOperation final : public AsyncOperation {
public:
    bool IsDone() const override { return _done; }
    float Progress() const override { return _progress; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    const BuildEntry& Scene() const { return _entry; }

private:
    friend class SceneManager;
    BuildEntry _entry;
    std::shared_ptr<const struct SceneDocument> _document;
    double _startedAt = 0;
    float _progress = 0;
    bool _allowActivation = true;
    bool _done = false;
};

class SceneManager final : public WorldSystem {
public:
    explicit SceneManager(World& world);
    ~SceneManager() override;
    int PhaseOrder() const override { return -20; }

    const BuildList& Builds();
    // Replaces the build list (tests).
    void SetBuildList(BuildList list);

    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    // Loads at once (tests and tools); false when refused or unreadable.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    // Loads a scene file that is not in the build list (fixtures), at once.
    bool LoadScenePath(std::string_view path);

    bool IsLoading() const { return _pending && !_pending->IsDone(); }
    // The active scene's name and build index (-1 when not from the list).
    std::string ActiveSceneName() const;
    int ActiveSceneBuildIndex() const;

    double LoadSeconds() const { return _loadSeconds; }
    void SetLoadSeconds(double seconds) { _loadSeconds = seconds < 0 ? 0 : seconds; }

    Event<const SceneInfo&> SceneLoaded;

    void OnFrameTimers() override;

private:
    std::shared_ptr<SceneLoadOperation> Begin(const BuildEntry* entry, std::string_view asked);
    void Activate(SceneLoadOperation& operation);

    std::unique_ptr<BuildList> _builds;
    std::shared_ptr<SceneLoadOperation> _pending;
    double _loadSeconds = 0.25;
};

}  // namespace engine
