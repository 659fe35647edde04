/*
 * Runs the start-up as one coroutine that OnStart launches and that advances once per frame. It
 * first polls the publisher, then settles configuration, level collection and saved progress in a
 * fixed order, and finally loads the current level with activation held back. One timer runs
 * through both waiting loops and the slider shows their progress. If there is no LevelManager, no
 * current level or no load operation, the coroutine ends and no scene is loaded.
 */
#include "core/managers/game_starter.h"

#include <algorithm>

#include "core/level_management/level_manager.h"
#include "core/level_management/session_keys.h"
#include "core/managers/game_controller.h"
#include "core/ui/scene_transition.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/analytics.h"
#include "engine/services/device.h"
#include "engine/services/prefs.h"
#include "engine/services/publisher.h"
#include "engine/time/time.h"

namespace Corvale::Managers {

using LevelManagement::LevelManager;
using LevelManagement::SessionKeys;

void GameStarter::SetBar(float value) {
    if (engine::ui::Slider* slider = m_Slider.Get()) slider->SetValue(value);
}

void GameStarter::OnStart() {
    engine::Log::Info("GameStarter Start");
    // Makes the GameController ignore focus and pause signals until a level's controller sets the
    // flag again.
    GameController::SplashScreenPassed = false;
    _timer = 0;
    SetBar(m_SliderMinValue);
    engine::StartRoutine(*this, Boot());
}

engine::Routine GameStarter::Boot() {
    co_await engine::WaitFrame{};
    engine::Log::Info("Started Initializing");
    while (!engine::Publisher().IsInitialized()) {
        // The wait for the services counts toward m_MinDelay: with a delay of 3, two seconds spent
        // here leave one for the scene load.
        _timer += engine::Time::DeltaTime();
        // This phase fills at most half the bar. With a minimum of 0.2, progress 0.3 gives 0.15
        // and shows 0.2, while 0.8 shows 0.4.
        SetBar(std::max(m_SliderMinValue, 0.5f * engine::Publisher().InitializationProgress()));
        co_await engine::WaitFrame{};
    }
    engine::Log::Info("Initialization Completed");
    LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        engine::Log::Error("No LevelManager asset in the resource folder 'Singletons'");
        engine::Analytics().ErrorEvent(engine::ErrorSeverity::Critical,
                                       "No LevelManager asset in the resource folder 'Singletons'");
        co_return;
    }
    // The remote values go in first, so that the following steps no longer see the authored ones.
    // The version check compares the collection in use, so it has to follow UpdateLevelCollection.
    if (GameConfigABTest* config = levels->m_GameConfig.Get()) config->UpdateConfigs();
    levels->UpdateLevelCollection();
    HandlePreviousVersionUsers();
    levels->UpdateCurrentPlayType();
    const LevelManagement::LevelData* level = levels->CurrentLevelData();
    if (!level) {
        // Reported by the progression; with nothing to load the loading screen stays.
        co_return;
    }
    auto load = world().System<engine::SceneManager>().LoadSceneAsync(level->m_BuildIndex);
    if (!load) co_return;
    load->SetAllowSceneActivation(false);
    engine::Log::Info("Pro :{}", load->Progress());
    while (!load->IsDone()) {
        _timer += engine::Time::DeltaTime();
        // Starts at 0.6 and is already full at progress 0.8; at 0.9 the sum is 1.05 and is cut to
        // 1. m_SliderMinValue must not exceed 1, since std::clamp needs its lower bound below or
        // equal to the upper.
        SetBar(std::clamp(0.6f + 0.5f * load->Progress(), m_SliderMinValue, 1.0f));
        // Both conditions must hold: a fast load waits for the timer, and a slow one activates as
        // soon as it reaches 0.9.
        if (load->Progress() >= 0.9f && _timer >= m_MinDelay) {
            load->SetAllowSceneActivation(true);
            if (UI::SceneTransition* transition = UI::SceneTransition::Instance()) {
                transition->TransitIn();
            }
        }
        co_await engine::WaitFrame{};
    }
}

void GameStarter::HandlePreviousVersionUsers() {
    LevelManager* levels = LevelManager::Instance();
    const std::string running = engine::Device().ApplicationVersion();
    const std::string stored = engine::Prefs::GetString(SessionKeys::LAST_VERSION_PLAYED, "");
    const int collection = levels ? levels->CollectionInUse() : -1;
    // A key that was never stored reads as -1, so it differs from a collection numbered 0 or
    // higher and triggers the re-map.
    const bool collectionChanged =
        engine::Prefs::GetInt(SessionKeys::CurrentLevelCollectionKey, -1) != collection;
    if (levels && (stored != running || collectionChanged)) {
        // Level numbers below 1 and a missing current level both become 1, while 12 stays 12.
        const int number =
            std::max(1, levels->CurrentLevelData() ? levels->CurrentLevelData()->LevelNumber : 1);
        if (auto info = levels->GetMissionInfo(number)) {
            levels->SetMissionInfo(*info);
            // Run again because the mission position has just changed.
            levels->UpdateLevelCollection();
        } else {
            engine::Log::Error("Level number {} has no position to re-map the progress to", number);
            engine::Analytics().ErrorEvent(engine::ErrorSeverity::Critical,
                                           "Level number " + std::to_string(number) +
                                               " has no position to re-map the progress to");
        }
    }
    // Written on every path, also after a failed re-map, so an unchanged version and collection do
    // not trigger the re-map at the next start.
    engine::Prefs::SetString(SessionKeys::LAST_VERSION_PLAYED, running);
    engine::Prefs::SetInt(SessionKeys::CurrentLevelCollectionKey, collection);
    engine::Prefs::Save();
}

}  // namespace Corvale::Managers

ENGINE_DEFINE_TYPE(Corvale::Managers::GameStarter, "GameStarter") {
    using Corvale::Managers::GameStarter;
    type.Field("m_MinDelay", &GameStarter::m_MinDelay);
    type.Field("m_Slider", &GameStarter::m_Slider);
    type.Field("m_SliderMinValue", &GameStarter::m_SliderMinValue);
}
