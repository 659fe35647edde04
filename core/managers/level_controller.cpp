/*
 * Drives one level from the choice of role to its end and a possible revive. OnCreate subscribes
 * to LevelState, and OnStart settles the role; setting it moves the level to GameModeSet, which
 * comes back through OnLevelStateChanged and readies the level. ReadyLevel gives the player the
 * role, spawns the NPCs and follows the imposter, whose events then feed the end causes. Those
 * causes meet in EndLevel, where _isCompleted lets only the first one through until RevivePlayer
 * clears it. The remote switches are read through Switch and alter role choice, spawning and
 * chasing.
 */
#include "core/managers/level_controller.h"

#include <fmt/format.h>

#include "characters/controllers/character_manager.h"
#include "characters/abilities/character_health.h"
#include "characters/controllers/player_controller.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "core/asset_singletons/game_layer_masks.h"
#include "core/environment/alert_point.h"
#include "core/environment/level_specifics.h"
#include "core/level_management/level_manager.h"
#include "core/managers/audio_controller.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_state.h"
#include "core/managers/settings.h"
#include "core/seams/power_up_picker_events.h"
#include "core/seams/revive_presentation_seam.h"
#include "core/seams/role_picker_seam.h"
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/schedule/scheduler.h"
#include "engine/services/analytics.h"
#include "engine/services/publisher.h"
#include "engine/time/time.h"
#include "foundation/vibration/haptic_vibration.h"

namespace Corvale::Managers {

using Character::Controllers::CharacterManager;
using Character::Controllers::PlayerController;
using LevelManagement::LevelManager;
using LevelManagement::LevelType;

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Null when there is no GameController or it has no configuration assigned.
GameConfigABTest* Config() {
    GameController* game = GameController::Instance();
    return game ? game->m_GameConfig.Get() : nullptr;
}

// Takes a pointer to the member, so one helper serves every boolean switch. Without a
// configuration each switch reads as off.
bool Switch(bool GameConfigABTest::*flag) {
    GameConfigABTest* config = Config();
    return config && config->*flag;
}

// Pre-selects a role in the role picker, or sets it directly without one.
void PreSelect(GameModes role) {
    // Rejects UnSet, which a mission may still hold, and leaves the current role alone.
    if (role != GameModes::Imposter && role != GameModes::Crewmate) {
        engine::Log::Error("The stored role '{}' cannot be pre-selected; the player chooses",
                           engine::EnumName(role));
        return;
    }
    if (Seams::RolePickerSeam::PreSelectModeAndHide) {
        Seams::RolePickerSeam::PreSelectModeAndHide(role);
    } else {
        // Setting the role directly also announces it and moves the level to GameModeSet, so this
        // call can ready the level.
        GameMode::SetMode(role);
    }
}

}  // namespace

LevelController* LevelController::Instance() {
    return engine::SceneInstance<LevelController>::Get();
}

// A scene without LevelSpecifics counts as an ordinary level.
bool LevelController::IsBonusLevel() const {
    Environment::LevelSpecifics* level = Environment::LevelSpecifics::Instance();
    return level && level->m_IsBonusLevel;
}

PlayerController* LevelController::Player() const { return PlayerController::Instance(); }

engine::LayerMask LevelController::ObstacleLayerMask() const {
    return AssetSingletons::GameLayerMasks::ObstacleLayerMask();
}

// With healthUpdate on, a player low on health is chased by one crewmate at most. If the switch is
// off, or there is no player or health bar, the authored limit applies.
int LevelController::MaxCrewmateChasing() const {
    if (Switch(&GameConfigABTest::healthUpdate)) {
        PlayerController* player = Player();
        if (player && player->HealthBar && player->HealthBar->HasLowHealth()) return 1;
    }
    return m_Data.m_MaxChasingCrewmate.Get();
}

// Creation and start ------------------------------------------------------

void LevelController::OnCreate() {
    // The latest controller takes over, so a new level does not depend on the previous one having
    // been destroyed first. GameController uses the opposite policy.
    engine::SceneInstance<LevelController>::Claim(*this, engine::InstancePolicy::LatestWins);
    // From here on focus and pause signals reach the pause logic.
    GameController::SplashScreenPassed = true;
    Environment::AlertPoint::ClearRegistry();
    if (LevelState* state = LevelState::Instance()) {
        // Subscribed at creation because OnStart already changes the state and may set the role; a
        // later subscription would miss the GameModeSet that readies the level.
        state->LevelStateChanged.Add(*this, [this](LevelStates s) { OnLevelStateChanged(s); });
    } else {
        engine::Log::Error("LevelController on '{}' found no LevelState", Name());
    }
}

void LevelController::OnDestroy() { engine::SceneInstance<LevelController>::Release(*this); }

void LevelController::OnStart() {
    if (LevelState* state = LevelState::Instance()) state->SetState(LevelStates::LevelInitialized);
    GameController* game = GameController::Instance();
    if (game) game->LevelLoaded.Raise();
    // May ready the level before the next line runs, when the role is set directly rather than
    // chosen by the player.
    SettleRole();
    if (game) game->WarmingUpParticleSystemList();
    ReapplyGraphicsSettings();
    FollowThePlayer();
    Seams::PowerUpPickerEvents::Closed.Add(*this, [this] { OnPowerUpPickerClosed(); });
    AudioController::ResetAlarm();
    LevelManager* levels = LevelManager::Instance();
    const auto* level = levels ? levels->CurrentLevelData() : nullptr;
    engine::Log::Info("Current Level Index: {}", level ? level->m_LevelIndex : 0);
    const bool simplified = Switch(&GameConfigABTest::isMetaSimplified) ||
                            Switch(&GameConfigABTest::isMissionSimplified);
    // The same test decides in ReadyLevel whether NPCs are pre-spawned, except that tutorial and
    // bonus levels are added there. A change to one usually concerns the other.
    if (levels && !levels->IsPlayingFirstLevel() && !simplified) {
        if (PlayerController* player = Player()) player->EnterLevel();
    }
}

// The order of the tests matters: a tutorial wins over a bonus level, and both win over the remote
// switches. With only isMissionSimplified on, an ordinary level after the first gets no role here.
void LevelController::SettleRole() {
    Environment::LevelSpecifics* specifics = Environment::LevelSpecifics::Instance();
    LevelManager* levels = LevelManager::Instance();
    if (!specifics || !levels || !levels->CurrentLevelData()) {
        engine::Log::Error("LevelController: the level settings or the progression are missing");
        return;
    }
    const int number = levels->CurrentLevelData()->LevelNumber;
    if (specifics->m_IsTutorialLevel) {
        GameMode::SetMode(specifics->m_TutorialType);
        // A later tutorial, such as number 5, announces its role here for the second time if there
        // is no picker; _isReady keeps the level from being readied twice. The first level and
        // number 4 skip the pre-selection.
        if (!levels->IsPlayingFirstLevel() && number != 4) PreSelect(specifics->m_TutorialType);
    } else if (specifics->m_IsBonusLevel) {
        // Bonus levels are played as the imposter, whatever role the mission holds.
        PreSelect(GameModes::Imposter);
    } else if (levels->IsPlayingFirstLevel() || Switch(&GameConfigABTest::isMetaSimplified)) {
        ReportRoleSetUp();
    } else if (!Switch(&GameConfigABTest::isMissionSimplified)) {
        PreSelect(levels->CurrentMissionData()->PlayedMode());
    }
}

// Only reports; the level itself is not changed. SettleRole calls it after checking that the
// settings and the current level exist, which is why they are used here without a test. It is
// reached only when neither the tutorial nor the bonus flag is set, so a listed number means the
// flag was expected.
void LevelController::ReportRoleSetUp() {
    Environment::LevelSpecifics* specifics = Environment::LevelSpecifics::Instance();
    LevelManager* levels = LevelManager::Instance();
    const auto& level = *levels->CurrentLevelData();
    const int number = level.LevelNumber;
    const std::string scene = world().System<engine::SceneManager>().ActiveSceneName();
    const std::string type = engine::EnumName(level.m_LevelType);
    const bool rewarded = Switch(&GameConfigABTest::isBonusLevelRV);
    std::string message;
    // The expected bonus numbers depend on isBonusLevelRV: 11 and 20 when on, 13 and 22 when off.
    // Level 13 with the switch on matches neither list and sends nothing.
    if ((rewarded && (number == 11 || number == 20)) || (!rewarded && (number == 13 || number == 22))) {
        message = fmt::format("Bonus level is not pre selected. {} No: {}, Name: {}, Bonus: {}, LVMT: {}",
                              engine::Publisher().BuildVersion(), number, scene,
                              TrueFalse(specifics->m_IsBonusLevel), type);
    } else if (number == 4 || number == 5 || number == 14) {
        message = fmt::format(
            "Imposter Tutorial level is not pre selected. No: {}, Name: {}, Tutorial: {}, Type: {}, "
            "LVMT: {}",
            number, scene, TrueFalse(specifics->m_IsTutorialLevel),
            engine::EnumName(specifics->m_TutorialType), type);
    }
    if (!message.empty()) engine::Analytics().ErrorEvent(engine::ErrorSeverity::Critical, message);
}

void LevelController::ReapplyGraphicsSettings() {
    // The outline is only ever switched off here; when the setting is on, nothing is called for
    // it.
    if (!Settings::OutlineEnabled()) Settings::SetCharacterOutline(false);
    Settings::SetDepthBufferEnabled(Settings::DepthTextureEnabled());
    Settings::SetBetterOutline(Settings::BetterOutline());
}

void LevelController::FollowThePlayer() {
    PlayerController* player = Player();
    if (!player) {
        engine::Log::Error("LevelController: the level has no player");
        return;
    }
    // These listeners are not bound to this object, so they hold a reference and test it, and do
    // nothing once the controller is gone.
    engine::Ref<LevelController> self(this);
    player->PlayerTeleporting += [self](bool teleporting) {
        if (self) self->_isPlayerTeleporting = teleporting;
    };
    player->PlayerGotInvisible += [self](bool invisible) {
        if (self) self->_isPlayerInvisible = invisible;
    };
    // The kill is followed only if the player has a Crewmate part.
    if (Character::Roles::Crewmate* crewmate = player->Crewmate()) {
        crewmate->GotKilled += [self] {
            if (self) self->OnPlayerCrewmateKilled();
        };
    }
}

// The level state ---------------------------------------------------------

void LevelController::OnLevelStateChanged(LevelStates state) {
    if (state == LevelStates::GameModeSet) {
        // Only the first role announcement readies the level. A later one with a different role is
        // logged, and the level keeps the role it was readied with.
        if (!_isReady) {
            ReadyLevel();
        } else if (GameMode::Mode() != _readiedRole) {
            // A tutorial announces its role twice; the level stays readied once.
            engine::Log::Warning("The role changed to {} after the level was readied as {}",
                                 engine::EnumName(GameMode::Mode()), engine::EnumName(_readiedRole));
        }
    } else if (state == LevelStates::LevelStarted) {
        // Covers a start without any role announcement. The role is then whatever GameMode holds,
        // possibly UnSet or the one from the previous level.
        if (!_isReady) ReadyLevel();
        StartLevel();
    }
}

void LevelController::ReadyLevel() {
    // Set before anything else, so a role announcement made during the steps below cannot start a
    // second readying.
    _isReady = true;
    _readiedRole = GameMode::Mode();
    if (PlayerController* player = Player()) player->SetRoleAs(_readiedRole);
    _isCompleted = false;
    _isSuccess = false;
    _isStarted = false;
    LevelManager* levels = LevelManager::Instance();
    const auto* level = levels ? levels->CurrentLevelData() : nullptr;
    // Power-up levels get no NPCs and no imposter to follow; they end when the picker closes. If
    // the level data is missing, NPCs are spawned as in an ordinary level.
    if (!level || level->m_LevelType != LevelType::PowerUp) {
        Environment::LevelSpecifics* specifics = Environment::LevelSpecifics::Instance();
        const bool tutorialOrBonus =
            specifics && (specifics->m_IsTutorialLevel || specifics->m_IsBonusLevel);
        const bool simplified = Switch(&GameConfigABTest::isMetaSimplified) ||
                                Switch(&GameConfigABTest::isMissionSimplified);
        // The first level passes false unless it is a tutorial or bonus level. A later ordinary
        // level passes true, but false again once either simplified switch is on.
        const bool preSpawned =
            tutorialOrBonus || (levels && !levels->IsPlayingFirstLevel() && !simplified);
        if (CharacterManager* registry = CharacterManager::Instance()) {
            registry->SpawnNPCs(preSpawned);
            // Comes after the spawn, because the imposter is looked up in the registry.
            FollowTheImposter();
        } else {
            engine::Log::Error("LevelController: the level has no character registry");
        }
    }
    // Raised for power-up levels and after a missing registry too, so listeners must not assume
    // that NPCs exist.
    GameReady.Raise();
}

void LevelController::FollowTheImposter() {
    CharacterManager* registry = CharacterManager::Instance();
    Character::Roles::Imposter* imposter = registry ? registry->Imposter() : nullptr;
    if (!imposter) {
        engine::Log::Error("LevelController: the level has no imposter to follow");
        return;
    }
    // Bound to this object, so these three subscriptions end with it. InsideVent below is not
    // bound and needs the checked reference instead.
    imposter->SkinTransformed.Add(*this, [this](bool transformed) {
        _isImposterTransformed = transformed;
    });
    imposter->GotCaught.Add(*this, [this](engine::Ref<Character::Roles::Crewmate>) {
        OnImposterCaught();
    });
    imposter->KilledCrewmate.Add(
        *this, [this](const Character::Roles::Imposter::Crewmates&, engine::Vec3) {
            OnImposterKilled();
        });
    engine::Ref<LevelController> self(this);
    imposter->InsideVent += [self](bool inside) {
        if (self) self->_isImposterInsideVent = inside;
    };
}

void LevelController::StartLevel() {
    _isStarted = true;
    _levelStartedAt = engine::Time::Now();
    if (LevelManager* levels = LevelManager::Instance()) levels->LevelStarted();
}

// End causes ----------------------------------------------------------------

void LevelController::OnImposterCaught() {
    _isImposterCaught = true;
    // A caught imposter is a loss for a player in that role and a win for any other.
    EndLevel(GameMode::Mode() != GameModes::Imposter);
}

void LevelController::OnImposterKilled() {
    CharacterManager* registry = CharacterManager::Instance();
    if (!registry) return;
    const size_t alive = registry->AliveCrewmates().size();
    // With nobody left the imposter's side wins: true for an imposter player, false for a
    // crewmate. A bonus level goes on even with no crewmates alive.
    if (alive == 0 && !IsBonusLevel()) {
        EndLevel(GameMode::Mode() == GameModes::Imposter);
        return;
    }
    PlayerController* player = Player();
    // One crewmate left while the player is not dead is taken to mean that the player is the last
    // one. This raises an event and does not end the level.
    if (GameMode::Mode() == GameModes::Crewmate && alive == 1 && player && !player->IsDead()) {
        LastNPCCrewmateGotKilled.Raise();
    }
}

// A failure whatever the player's role, unless the level settings disable the imposter timer.
void LevelController::ImposterGotAway() {
    Environment::LevelSpecifics* specifics = Environment::LevelSpecifics::Instance();
    if (specifics && specifics->DisableImposterTimer()) return;
    EndLevel(false);
}

void LevelController::OnPowerUpPickerClosed() {
    LevelManager* levels = LevelManager::Instance();
    const auto* level = levels ? levels->CurrentLevelData() : nullptr;
    // The picker may also close in other level types, where it must not end the level.
    if (level && level->m_LevelType == LevelType::PowerUp) EndLevel(true);
}

// The end and the revive --------------------------------------------------

void LevelController::EndLevel(bool isSuccess) {
    // The first cause decides the result. If the last kill and an escape fall together, the second
    // call returns here without changing _isSuccess or raising events again.
    if (_isCompleted) return;
    _isCompleted = true;
    _isPlayerRevived = false;
    _isImposterTransformed = false;
    _isSuccess = isSuccess;
    // The flags are final before this event, and a listener that calls EndLevel again returns at
    // once. Listeners hear the result before the state becomes LevelCompleted.
    GameCompleted.Raise(isSuccess);
    if (LevelState* state = LevelState::Instance()) state->SetState(LevelStates::LevelCompleted);
    AudioController::StopChaseMusic();
    if (!isSuccess) Pellbrook::Vibration::HapticVibration::TriggerFailure();
    AudioController::ResetAlarm();
}

void LevelController::RevivePlayer() {
    // Clearing this lets EndLevel work again; otherwise the revived level could never finish.
    // _isReady and _isStarted are kept, so the level is neither readied nor spawned anew.
    _isCompleted = false;
    _isPlayerRevived = true;
    _isImposterCaught = false;
    _isImposterTransformed = false;
    if (PlayerController* player = Player()) player->Revive();
    // The presentation hooks are optional, so each is tested before the call.
    if (Seams::RevivePresentationSeam::HideMissionProgress) {
        Seams::RevivePresentationSeam::HideMissionProgress();
    }
    if (Seams::RevivePresentationSeam::HideGemLabel) Seams::RevivePresentationSeam::HideGemLabel();
    // Raised after the player has been revived and the hooks have run, so listeners see the level
    // in play again.
    PlayerRevived.Raise();
    engine::Log::Info("Player has been revived!");
}

}  // namespace Corvale::Managers

// Only the authored fields and the methods callable by name are registered; the run-time flags
// such as _isCompleted are left out.
ENGINE_DEFINE_TYPE(Corvale::Managers::LevelController, "LevelController") {
    using Corvale::Managers::LevelController;
    type.Field("m_Data", &LevelController::m_Data);
    type.Field("m_KeyBubbleTemplate", &LevelController::m_KeyBubbleTemplate);
    type.Field("forceCompletedInEditor", &LevelController::forceCompletedInEditor);
    type.Method("RevivePlayer", &LevelController::RevivePlayer);
    type.Method("ImposterGotAway", &LevelController::ImposterGotAway);
    type.Method("OnEndPointReached", &LevelController::OnEndPointReached);
    type.Method("OnAllFollowingNPCExitted", &LevelController::OnAllFollowingNPCExitted);
    type.Method("PauseCoreGameFunctionality", &LevelController::PauseCoreGameFunctionality);
}
