/*
 * Swaps scenes behind the closed wipe, driven by one coroutine that LoadSceneAsync starts on this
 * component. The next scene loads in the background but is held back from activating, which leaves
 * time to clean up after the old one out of sight.
 */
#include "core/managers/scene_loader.h"

#include "core/managers/audio_controller.h"
#include "core/ui/scene_transition.h"
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/schedule/scheduler.h"
#include "engine/tween/tweens.h"

namespace Corvale::Managers {

SceneLoader* SceneLoader::Instance() {
    return engine::SceneInstance<SceneLoader>::Get();
}

void SceneLoader::OnCreate() {
    engine::SceneInstance<SceneLoader>::Claim(*this, engine::InstancePolicy::FirstWins);
}

void SceneLoader::OnDestroy() {
    engine::SceneInstance<SceneLoader>::Release(*this);
}

void SceneLoader::LoadSceneAsync(int buildIndex) {
    engine::StartRoutine(*this, LoadSceneRoutine(buildIndex));
}

void SceneLoader::CleanUp() {
    AudioController::StopChaseMusic();
    engine::Schedule::KillAll();
    engine::Tweens::KillAll(false);
}

engine::Routine SceneLoader::LoadSceneRoutine(int buildIndex) {
    UI::SceneTransition* transition = UI::SceneTransition::Instance();
    // Without a transition the closing time is 0, so the load goes ahead with no wipe to wait for.
    const float closing = transition ? transition->TransitOut() : 0.0f;
    auto load = world().System<engine::SceneManager>().LoadSceneAsync(buildIndex);
    if (!load) {
        // The scene manager said why; open the wipe again rather than leave it shut.
        if (UI::SceneTransition* open = UI::SceneTransition::Instance()) open->TransitIn();
        co_return;
    }
    // Set before the first wait, so a quick load cannot activate the scene while the wipe is still
    // closing.
    load->SetAllowSceneActivation(false);
    co_await engine::WaitSeconds(closing);
    co_await engine::WaitFrame{};
    co_await engine::WaitFrame{};
    if (_beforeSceneLoadTask.Task) {
        _beforeSceneLoadTask.Task();
        co_await engine::WaitUntil([this] { return _beforeSceneLoadTask.IsDone; });
    }
    // Has to come before activation: KillAll makes no distinction by scene, so afterwards it would
    // also kill what the new scene had started.
    CleanUp();
    co_await engine::WaitFrame{};
    co_await engine::WaitFrame{};
    load->SetAllowSceneActivation(true);
    co_await engine::WaitFor(load);
    // Looked up afresh, since the instance fetched at the start may have gone with the old scene.
    if (UI::SceneTransition* open = UI::SceneTransition::Instance()) open->TransitIn();
}

}  // namespace Corvale::Managers

ENGINE_DEFINE_TYPE(Corvale::Managers::SceneLoader, "SceneLoader") {}
