#pragma once
// SceneLoader: loads a level scene behind the transition wipe. Between the old
// scene and the new one it clears what would outlive the old scene: the chase
// music, every pending delayed call and every running value animation. It
// lives on a persistent companion of the application object, so its routine
// runs across the new scene's activation.
//
// The load routine, one step per frame unless a wait is named:
// 1. close the wipe (its duration d); start loading with activation held; wait
//    d seconds of scaled time;  2. two frames;  3. the before-load task, if
//    any, until done;  4. CleanUp;  5. two frames;  6. allow activation;
// 7. once the load is done, open the wipe.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace Corvale::Managers {

// A waitable hook before a scene load; nothing in the game sets Task.
struct BeforeSceneLoadTask {
    bool IsDone = false;
    std::function<void()> Task;
    void Complete() { IsDone = true; }
};

class SceneLoader final : public engine::Behaviour {
    ENGINE_TYPE(SceneLoader, engine::Behaviour)
public:
    // The first live loader; a later one stays idle and dies with its object.
    static SceneLoader* Instance();

    // Starts the load routine for the build index and returns at once.
    void LoadSceneAsync(int buildIndex);
    // Stops the chase music and kills every pending delayed call and running
    // value animation (without completing them).
    static void CleanUp();

    BeforeSceneLoadTask& BeforeLoad() { return _beforeSceneLoadTask; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Routine LoadSceneRoutine(int buildIndex);

    BeforeSceneLoadTask _beforeSceneLoadTask;
};

}  // namespace Corvale::Managers
