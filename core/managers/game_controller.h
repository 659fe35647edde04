#pragma once
// GameController: the application object. It lives for the whole run (the
// first instance wins; a later one destroys its own object), keeps its holder's
// companions (scene loader, transition, gem wallet) alive across scene loads,
// and carries the process-wide state: pause, time scale, debug overrides and
// the remote-configuration and tuning assets.
#include <vector>

#include "characters/data/imposter_data.h"
#include "core/constants/crewmate_data.h"
#include "core/managers/game_config_ab_test.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/render/particle_system.h"

namespace Corvale::Managers {

class GameController final : public engine::Behaviour {
    ENGINE_TYPE(GameController, engine::Behaviour)
public:
    // Authored.
    engine::Ref<engine::Transform> RootObjectHolder;
    std::vector<engine::Ref<engine::GameObject>> EnableObjectsOnStartup;
    engine::Ref<Constants::CrewmateData> m_PlayerCrewmateData;
    engine::Ref<Constants::CrewmateData> m_NPCCrewmateData;
    engine::Ref<Character::Roles::ImposterData> m_PlayerImposterData;
    engine::Ref<Character::Roles::ImposterData> m_NPCImposterData;
    engine::Ref<GameConfigABTest> m_GameConfig;
    std::vector<engine::Ref<engine::ParticleSystem>> m_ParticleListToWarmUp;

    // Raised by the level referee when a level scene starts.
    engine::Event<> LevelLoaded;

    static GameController* Instance();

    // Process-wide state.
    static inline bool IsPaused = false;
    static inline bool SplashScreenPassed = false;
    static inline float LastTimeStampValue = 1;
    // Debug overrides: the debug panel shows them; nothing in the game turns
    // UIHidden, OverrideNPCCount or OverrideNPCSpeed on.
    static inline bool UIHidden = false;
    static inline bool GemHidden = false;
    static inline bool OverrideNPCCount = false;
    static inline int OverrideNPCCountValue = 3;
    static inline bool OverrideNPCSpeed = false;
    static inline int OverrideNPCSpeedValue = 7;

    // Sets IsPaused and time scale 0 (the physics step is left as it is).
    static void PauseGame();
    // Clears IsPaused and restores the last requested time scale.
    static void UnpauseGame();
    // Remembers the scale; unless paused applies it with the physics step
    // 0.02 s times the scale.
    static void UpdateTimeScale(float timeScaleValue);
    // Applies IsPaused to a running level.
    void UpateGamePauseState();
    // Plays every warm-up effect once and hides them 1 s of scaled time later.
    void WarmingUpParticleSystemList();
    void LevelGotLoaded() { LevelLoaded.Raise(); }
    void InitializeAnalytics();

    // The process-wide state back to its start (tests).
    static void ResetForTests();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    void OnPauseSignal(bool paused);
};

}  // namespace Corvale::Managers
