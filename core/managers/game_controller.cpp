/*
 * Holds the single application object and turns focus, pause and touch signals into the static
 * pause flag and the engine's time scale. Focus and pause callbacks meet in OnPauseSignal, which
 * stores the flag and lets UpateGamePauseState act on it, either by stopping time or by opening
 * the pause menu through its seam. Signals count only while SplashScreenPassed is true:
 * GameStarter clears it when the loading screen starts and LevelController sets it when a level is
 * created. Time scale requests go through UpdateTimeScale, which remembers them during a pause.
 */
#include "core/managers/game_controller.h"

#include "core/seams/pause_menu_seam.h"
#include "core/managers/settings.h"
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/schedule/scheduler.h"
#include "engine/services/analytics.h"
#include "engine/services/publisher.h"
#include "engine/time/time.h"

namespace Corvale::Managers {

GameController* GameController::Instance() {
    return engine::SceneInstance<GameController>::Get();
}

void GameController::PauseGame() {
    IsPaused = true;
    engine::Time::SetTimeScale(0);
}

// The flag must be cleared first, because UpdateTimeScale returns early while paused and time
// would stay at 0. A scale of 0.5 requested during the pause is remembered and takes effect here.
void GameController::UnpauseGame() {
    IsPaused = false;
    UpdateTimeScale(LastTimeStampValue);
}

void GameController::UpdateTimeScale(float timeScaleValue) {
    LastTimeStampValue = timeScaleValue;
    if (IsPaused) return;
    engine::Time::SetTimeScale(timeScaleValue);
    // Uses the scale read back from the engine. At scale 0.5 the 0.02 s step becomes 0.01 s.
    engine::Time::SetFixedDeltaTime(Settings::PHYSICS_TIMESTEPS * engine::Time::TimeScale());
}

void GameController::OnCreate() {
    engine::Log::Info("Game Controller Awake");
    // A refused duplicate stops here, before it can detach children or enable startup objects a
    // second time.
    if (!engine::SceneInstance<GameController>::Claim(*this, engine::InstancePolicy::FirstWins)) {
        world().Destroy(gameObject());
        return;
    }
    engine::Transform& root = transform().Root();
    world().KeepAcrossLoads(root.gameObject());
    if (engine::Transform* holder = RootObjectHolder.Get()) {
        const int count = holder->ChildCount();
        for (int i = 0; i < count; ++i) {
            // Each detached child leaves the holder's list, so the next one is again at index 0.
            // The count is taken before the loop because it shrinks along the way.
            if (engine::Transform* child = holder->GetChild(0)) child->SetParent(nullptr, true);
        }
    }
    for (const auto& object : EnableObjectsOnStartup) {
        if (engine::GameObject* target = object.Get()) target->SetActive(true);
    }
}

void GameController::OnDestroy() {
    engine::SceneInstance<GameController>::Release(*this);
}

void GameController::OnStart() {
    engine::Log::Info("GameController Start");
    engine::PublisherService& publisher = engine::Publisher();
    engine::Log::Info("PublisherServices Version: {}", publisher.BuildVersion());
    engine::Log::Info("PublisherServices Version: {}", publisher.Segment());
    InitializeAnalytics();
    Settings::Init();
    world().System<engine::SceneManager>().SceneLoaded.Add(
        *this,
        [](const engine::SceneInfo& scene) { engine::Log::Info("Scene Loaded: {}", scene.name); });
}

void GameController::InitializeAnalytics() {
    engine::Analytics().Initialize();
}

void GameController::OnUpdate() {
    // A touch clears the flag before the call, so UpateGamePauseState takes its menu branch. The
    // time scale is not changed here; UnpauseGame is what restores it.
    if (engine::Input::TouchCount() >= 1 && IsPaused) {
        engine::Log::Info("Unpaused via touch");
        IsPaused = false;
        UpateGamePauseState();
    }
}

void GameController::OnApplicationFocus(bool focused) {
    // Losing focus counts as a pause, hence the inversion.
    OnPauseSignal(!focused);
}

void GameController::OnApplicationPause(bool paused) {
    OnPauseSignal(paused);
}

void GameController::OnPauseSignal(bool paused) {
    if (!SplashScreenPassed) return;
    IsPaused = paused;
    UpateGamePauseState();
}

void GameController::UpateGamePauseState() {
    if (!SplashScreenPassed) return;
    engine::Log::Info("Game Paused: {}", IsPaused ? "True" : "False");
    // The seam's functions may be unset, and an unset CanOpen counts as a no. In that case
    // IsPaused keeps its new value but neither the time scale nor the menu is touched.
    if (!Seams::PauseMenuSeam::CanOpen || !Seams::PauseMenuSeam::CanOpen()) return;
    if (IsPaused) {
        PauseGame();
    } else if (Seams::PauseMenuSeam::Open) {
        Seams::PauseMenuSeam::Open();
    }
}

void GameController::WarmingUpParticleSystemList() {
    for (const auto& system : m_ParticleListToWarmUp) {
        if (engine::ParticleSystem* particles = system.Get()) {
            particles->gameObject().SetActive(true);
            particles->Play();
        }
    }
    engine::CallOptions options;
    options.owner = &gameObject();
    // The delayed call keeps its own copy of the list, so later changes to the member do not
    // affect which effects are hidden. Each reference is checked again when the call runs, as an
    // effect may be gone by then.
    auto systems = m_ParticleListToWarmUp;
    engine::Schedule::After(
        1.0,
        [systems] {
            for (const auto& system : systems) {
                if (engine::ParticleSystem* particles = system.Get()) {
                    particles->gameObject().SetActive(false);
                }
            }
        },
        options);
}

// Repeats the initial values from the header by hand, so a changed default there must be changed
// here too. The engine's own time scale is not reset.
void GameController::ResetForTests() {
    IsPaused = false;
    SplashScreenPassed = false;
    LastTimeStampValue = 1;
    UIHidden = false;
    GemHidden = false;
    OverrideNPCCount = false;
    OverrideNPCCountValue = 3;
    OverrideNPCSpeed = false;
    OverrideNPCSpeedValue = 7;
}

}  // namespace Corvale::Managers

// The methods are registered by text as well, so the spelling of each string is what a lookup by
// name has to match.
ENGINE_DEFINE_TYPE(Corvale::Managers::GameController, "GameController") {
    using Corvale::Managers::GameController;
    type.Field("RootObjectHolder", &GameController::RootObjectHolder);
    type.Field("EnableObjectsOnStartup", &GameController::EnableObjectsOnStartup);
    type.Field("m_PlayerCrewmateData", &GameController::m_PlayerCrewmateData);
    type.Field("m_NPCCrewmateData", &GameController::m_NPCCrewmateData);
    type.Field("m_PlayerImposterData", &GameController::m_PlayerImposterData);
    type.Field("m_NPCImposterData", &GameController::m_NPCImposterData);
    type.Field("m_GameConfig", &GameController::m_GameConfig);
    type.Field("m_ParticleListToWarmUp", &GameController::m_ParticleListToWarmUp);
    type.Method("UpateGamePauseState", &GameController::UpateGamePauseState);
    type.Method("WarmingUpParticleSystemList", &GameController::WarmingUpParticleSystemList);
    type.Method("LevelGotLoaded", &GameController::LevelGotLoaded);
    type.Method("InitializeAnalytics", &GameController::InitializeAnalytics);
}
