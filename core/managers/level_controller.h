#pragma once
// LevelController: the referee of one level scene. It opens the level,
// pre-selects the role where the level dictates it, readies the level once the
// role is known (the player gets its role, the NPCs spawn), starts it, follows
// the characters' role events, decides success or failure and ends the level
// exactly once (until a revive reopens it), announcing all of it through its
// events and the level state.
//
// The end, in order: the flags, GameCompleted, the state LevelCompleted, the
// chase music stopped, on failure the failure vibration, the alarm reset.
#include <vector>

#include "characters/roles/level_data.h"
#include "core/managers/game_mode.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/math/layer_mask.h"

namespace Corvale::Character::Controllers {
class PlayerController;
}
namespace Corvale::Character::Roles {
class Crewmate;
}

namespace Corvale::Managers {

enum class LevelStates;

class LevelController final : public engine::Behaviour {
    ENGINE_TYPE(LevelController, engine::Behaviour)
public:
    // After the level state and the level settings, before the rest.
    static constexpr int kExecutionOrder = -800;

    static LevelController* Instance();

    // Authored.
    Character::Roles::LevelData m_Data;
    engine::Ref<engine::GameObject> m_KeyBubbleTemplate;
    bool forceCompletedInEditor = false;

    // Flags.
    bool IsCompleted() const { return _isCompleted; }
    bool IsSuccess() const { return _isSuccess; }
    bool IsStarted() const { return _isStarted; }
    bool IsPlayerRevived() const { return _isPlayerRevived; }
    bool IsReady() const { return _isReady; }
    float LevelStartedAt() const { return _levelStartedAt; }
    bool IsImposterCaught() const { return _isImposterCaught; }
    bool IsImposterTransformed() const { return _isImposterTransformed; }
    bool IsImposterInsideVent() const { return _isImposterInsideVent; }
    bool IsPlayerTeleporting() const { return _isPlayerTeleporting; }
    bool IsPlayerInvisible() const { return _isPlayerInvisible; }
    bool IsPlayerImposter() const { return _isPlayerImposter; }
    void SetIsPlayerImposter(bool imposter) { _isPlayerImposter = imposter; }
    int TotalCrewmateChasedImposter() const { return _totalCrewmateChasedImposter; }
    void SetTotalCrewmateChasedImposter(int total) { _totalCrewmateChasedImposter = total; }
    // Test and tool access to the flags a level run sets.
    void SetIsStarted(bool started) { _isStarted = started; }
    void SetIsCompleted(bool completed) { _isCompleted = completed; }

    // Derived.
    bool IsBonusLevel() const;
    Character::Controllers::PlayerController* Player() const;
    engine::LayerMask ObstacleLayerMask() const;
    int MaxCrewmateChasing() const;

    // Events.
    engine::Event<bool> GameCompleted;
    engine::Event<> GameReady;
    engine::Event<> PlayerRevived;
    engine::Event<> LastNPCCrewmateGotKilled;
    engine::Event<> AllFollowingNPCExitted;
    engine::Event<bool> CoreGameFunctionlityPaused;

    // Operations.
    void EndLevel(bool isSuccess);
    void RevivePlayer();
    void ImposterGotAway();
    void OnEndPointReached() { EndLevel(true); }
    void OnAllFollowingNPCExitted() { AllFollowingNPCExitted.Raise(); }
    void PauseCoreGameFunctionality(bool value) { CoreGameFunctionlityPaused.Raise(value); }

    int ExecutionOrder() const override { return kExecutionOrder; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnLevelStateChanged(LevelStates state);
    void SettleRole();
    void ReportRoleSetUp();
    void ReapplyGraphicsSettings();
    void FollowThePlayer();
    void ReadyLevel();
    void StartLevel();
    void FollowTheImposter();
    void OnImposterCaught();
    void OnImposterKilled();
    void OnPlayerCrewmateKilled() { EndLevel(false); }
    void OnPowerUpPickerClosed();

    bool _isCompleted = false;
    bool _isSuccess = false;
    bool _isStarted = false;
    bool _isPlayerRevived = false;
    bool _isReady = false;
    float _levelStartedAt = 0;
    bool _isImposterCaught = false;
    bool _isImposterTransformed = false;
    bool _isImposterInsideVent = false;
    bool _isPlayerTeleporting = false;
    bool _isPlayerInvisible = false;
    bool _isPlayerImposter = false;
    int _totalCrewmateChasedImposter = 0;
    GameModes _readiedRole = GameModes::UnSet;
};

}  // namespace Corvale::Managers
