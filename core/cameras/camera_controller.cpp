/*
 * Decides which action camera is live. Initialize files the cameras on this object by type;
 * afterwards level states, the closing power-up picker and imposter events choose one, and each
 * choice ends in SetCameraToAction, which stops the old camera and starts the new. Role events are
 * subscribed to only once a level starts, by game mode: the player's imposter in one, the NPC
 * imposter in the other. Handlers look up players, cameras and the registry when they run, because
 * these may be gone by then.
 */
#include "core/cameras/camera_controller.h"

#include "characters/controllers/character_controller.h"
#include "characters/controllers/character_manager.h"
#include "characters/controllers/player_chase_controller.h"
#include "characters/controllers/player_controller.h"
#include "characters/game_switches.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "core/cameras/action_cameras.h"
#include "core/cameras/chase_camera.h"
#include "core/cameras/kill_camera.h"
#include "core/constants/game_tags.h"
#include "core/environment/level_specifics.h"
#include "core/level_management/level_manager.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "core/managers/settings.h"
#include "core/seams/power_up_picker_events.h"
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/schedule/scheduler.h"

namespace Corvale::Cameras {

using Character::Controllers::CharacterManager;
using Character::Controllers::PlayerController;
using Character::Roles::CharacterRole;
using Character::Roles::Crewmate;
using Character::Roles::Imposter;
using LevelManagement::LevelManager;
using LevelManagement::LevelType;
using Managers::GameConfigABTest;
using Managers::GameMode;
using Managers::GameModes;
using Managers::LevelStates;

namespace {

// Goes with the calls that hand the chase camera a single role: the last crewmate or the NPC
// imposter.
constexpr engine::Vec2 kLastCrewmateWeights{0, 2};
constexpr engine::Vec3 kZoomedInFollowOffset{0, 12, -12};
constexpr engine::Vec3 kZoomedInKillOffset{0, 13, -11.7f};
constexpr engine::Vec3 kZoomedInChaseOffset{0, 14, -12.5f};

// Only missions simplified: the meta game keeps its screens.
bool OnlyMissionsSimplified() {
    // With both switches on this is false, so a simplified meta game takes the ordinary camera
    // path.
    return Character::SwitchOn(&GameConfigABTest::isMissionSimplified) &&
           !Character::SwitchOn(&GameConfigABTest::isMetaSimplified);
}

const LevelManagement::LevelData* CurrentLevel() {
    LevelManager* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevelData() : nullptr;
}

bool IsPowerUpLevel() {
    const LevelManagement::LevelData* level = CurrentLevel();
    return level && level->m_LevelType == LevelType::PowerUp;
}

// Whether `object` or something below it is the component a chaser handle
// names. Chasers are handed over as chase controllers, a type this library
// does not see, so they are matched by identity.
bool Holds(const engine::GameObject& object,
           const engine::Ref<Character::Abilities::ChaseController>& chaser) {
    // An empty handle, or one whose component has died, matches nothing.
    if (!chaser.Life() || !chaser.Life()->alive) return false;
    for (engine::Component* component : object.GetComponentsInChildren<engine::Component>(true)) {
        // Comparing life records needs no knowledge of the chaser's class, which a cast would.
        if (component->Life() == chaser.Life()) return true;
    }
    return false;
}

bool HoldsAny(const engine::GameObject& object, const Imposter::Chasers& chasers) {
    for (const auto& chaser : chasers) {
        if (Holds(object, chaser)) return true;
    }
    return false;
}

// Whether the player's own chase controller is among the chasers (never when
// the level has none).
bool PlayerAmong(const Imposter::Chasers& chasers) {
    const auto* own = Character::Controllers::PlayerChaseController::Instance();
    if (!own) return false;
    for (const auto& chaser : chasers) {
        if (chaser.Life() == own->Life()) return true;
    }
    return false;
}

// The roles of the characters that hold the chasers.
std::vector<CharacterRole*> ChaserRoles(const Imposter::Chasers& chasers) {
    std::vector<CharacterRole*> roles;
    CharacterManager* registry = CharacterManager::Instance();
    if (!registry) return roles;
    // Walks the registry rather than the chasers, so a character holding two chasers is listed
    // once, and a chaser that no registered character holds is dropped. Each test searches the
    // character's whole component tree.
    for (const auto& body : registry->All()) {
        Character::Controllers::CharacterController* character = body.Get();
        if (!character || !character->Role()) continue;
        if (HoldsAny(character->gameObject(), chasers)) roles.push_back(character->Role());
    }
    return roles;
}

std::vector<Crewmate*> Alive(const std::vector<engine::Ref<Crewmate>>& crewmates) {
    std::vector<Crewmate*> alive;
    for (const auto& crewmate : crewmates) {
        // Drops empty handles as well as dead roles, so the size of the result can be trusted as a
        // head count.
        if (Crewmate* role = crewmate.Get(); role && !role->IsDead()) alive.push_back(role);
    }
    return alive;
}

}  // namespace

CameraController* CameraController::Instance() {
    return engine::SceneInstance<CameraController>::Get();
}

void CameraController::ResetForTests() {
    // These settings are static and would otherwise carry over from one test to the next.
    ZoomedInCamera = false;
    OverrideCameraSettings = false;
    OverrideCameraFollowPos = {0, 12, -12};
    OverrideCameraAngle = 40;
}

// Creation ------------------------------------------------------------------

void CameraController::OnCreate() {
    engine::SceneInstance<CameraController>::Claim(*this, engine::InstancePolicy::LatestWins);
    // The function captures nothing and asks for the current director at each call, so it keeps no
    // pointer to one that has been destroyed. Without a director it returns none.
    Managers::Settings::SetMainCameraSource([]() -> engine::Camera* {
        CameraController* director = Instance();
        return director ? director->m_MainCamera.Get() : nullptr;
    });
    if (engine::GameObject* tagged = world().FindWithTag(Constants::GameTags::PLAYER)) {
        _player = engine::Ref<PlayerController>(tagged->GetComponent<PlayerController>());
    }
    if (!_player) engine::Log::Error("CameraController '{}' found no player", Name());
    // Comes after the player lookup, because every camera is handed _player, and before the
    // subscription below, because a state change needs the filed cameras.
    Initialize();
    if (Managers::LevelState* state = Managers::LevelState::Instance()) {
        state->LevelStateChanged.Add(*this, [this](LevelStates s) { OnLevelStateChanged(s); });
    } else {
        engine::Log::Error("CameraController '{}' found no LevelState; the cameras never switch",
                           Name());
    }
}

void CameraController::OnStart() {
    // Outside the missions-only setup, closing the picker leaves the camera as it is.
    Seams::PowerUpPickerEvents::Closed.Add(*this, [this] {
        if (OnlyMissionsSimplified()) Switch<LevelStartCamera>();
    });
}

void CameraController::OnDestroy() {
    engine::SceneInstance<CameraController>::Release(*this);
}

void CameraController::Initialize() {
    // A filled map marks the work as done. If no camera was found, a later call searches again.
    if (!_allCameras.empty()) return;
    for (ActionCamera* camera : GetComponents<ActionCamera>()) {
        // Runs before the duplicate test, so a second camera of a type is also aimed at the
        // player, though GetCamera cannot reach it.
        camera->Initialize(_player.Get());
        const engine::TypeInfo* type = &camera->GetType();
        if (_allCameras.contains(type)) {
            engine::Log::Error("CameraController '{}' holds a second {}; it is left out", Name(),
                               type->Name());
            continue;
        }
        _allCameras[type] = engine::Ref<ActionCamera>(camera);
    }
    // The zoomed-in offsets are written after the overrides, so with both settings on the override
    // keeps its angle but the offsets come from the constants.
    UpdateOverrideCameraPos();
    if (ZoomedInCamera) {
        if (auto* follow = GetCamera<FollowCamera>())
            follow->SetFollowOffset(kZoomedInFollowOffset);
        if (auto* kill = GetCamera<KillCamera>()) kill->SetFollowOffset(kZoomedInKillOffset);
        if (auto* chase = GetCamera<ChaseCamera>()) chase->SetFollowOffset(kZoomedInChaseOffset);
    }
}

void CameraController::UpdateOverrideCameraPos() {
    if (!OverrideCameraSettings) return;
    // The casts give the braced list a single element type, without which the loop would not
    // compile. Absent cameras appear in it as null.
    for (ActionCamera* camera : {static_cast<ActionCamera*>(GetCamera<FollowCamera>()),
                                 static_cast<ActionCamera*>(GetCamera<KillCamera>()),
                                 static_cast<ActionCamera*>(GetCamera<ChaseCamera>())}) {
        if (!camera) continue;
        camera->SetCameraAngle(OverrideCameraAngle);
        camera->SetFollowOffset(OverrideCameraFollowPos);
    }
}

// Operations ----------------------------------------------------------------

ActionCamera* CameraController::GetCamera(const engine::TypeInfo& type) const {
    // Only classes derived directly from ActionCamera can be looked up. The match is on the exact
    // type, so asking for a base never finds a subclass.
    if (type.Base() != &ActionCamera::StaticType()) return nullptr;
    auto it = _allCameras.find(&type);
    return it == _allCameras.end() ? nullptr : it->second.Get();
}

void CameraController::SetCameraToAction(ActionCamera* camera) {
    // A camera that is already current is not restarted, so its SetupCamera does not run again.
    // Null leaves the present camera live, which makes switching to a camera the scene lacks
    // harmless.
    if (!camera || camera == _currentCamera.Get()) return;
    engine::Log::Info("Setting Camera to Action {}", camera->GetType().Name());
    if (ActionCamera* current = _currentCamera.Get()) {
        // The old camera drops to priority 0 before the new one rises to 100, so the two never
        // share the live priority. On the first switch there is nothing to stop and _lastCamera is
        // left alone.
        current->StopCamera();
        _lastCamera = _currentCamera;
    }
    _currentCamera = engine::Ref<ActionCamera>(camera);
    camera->StartCamera();
}

void CameraController::SetCameraRenderingOn(bool on) {
    if (engine::Camera* camera = m_MainCamera.Get()) camera->SetEnabled(on);
}

// The level state -------------------------------------------------------------

void CameraController::OnLevelStateChanged(LevelStates state) {
    // The states build on each other: LevelInitialized picks an opening camera, GameModeSet may
    // replace it, and LevelStarted moves on to the follow camera.
    switch (state) {
        case LevelStates::LevelInitialized: {
            LevelManager* levels = LevelManager::Instance();
            const bool firstOfMission = levels && levels->IsPlayingFirstLevel();
            // A power-up level opens on the picker whatever the switches say; another level does
            // so only when just missions are simplified and it is the first of its mission.
            if (IsPowerUpLevel() || (OnlyMissionsSimplified() && firstOfMission)) {
                Switch<PowerUpPickingCamera>();
            } else {
                Switch<LevelStartCamera>();
            }
            break;
        }
        case LevelStates::GameModeSet: {
            const LevelManagement::LevelData* level = CurrentLevel();
            // With neither condition met, the camera chosen at LevelInitialized stays.
            if (OnlyMissionsSimplified()) {
                Switch<LevelStartCamera>();
            } else if (level && level->HasPowerUp()) {
                Switch<PowerUpPickingCamera>();
            }
            break;
        }
        case LevelStates::LevelStarted:
            // A power-up level keeps its picking camera and never subscribes to the role events
            // here.
            if (IsPowerUpLevel()) break;
            Switch<FollowCamera>();
            FollowTheRoles();
            break;
        case LevelStates::LevelCompleted:
            OnLevelCompleted();
            break;
        default:
            break;
    }
}

void CameraController::OnLevelCompleted() {
    Environment::LevelSpecifics* specifics = Environment::LevelSpecifics::Instance();
    // An ordinary level keeps the camera it ended on.
    if (!specifics || !specifics->m_IsBonusLevel) return;
    CharacterManager* registry = CharacterManager::Instance();
    bool followed = false;
    if (registry) {
        // Counts only handles that still refer to someone, so a list of empty ones reads as no
        // followers and goes straight to the shop camera.
        for (const auto& follower : registry->FollowingNPC()) followed = followed || follower;
    }
    if (!followed) {
        Switch<BonusShopCamera>();
        return;
    }
    Switch<BonusRescueCamera>();
    Managers::LevelController* referee = Managers::LevelController::Instance();
    if (!referee) {
        engine::Log::Error("CameraController '{}': no referee to tell when the followers are out",
                           Name());
        return;
    }
    // A second completion must not subscribe again, or one exit would schedule the shop camera
    // twice.
    if (_waitingForFollowers) return;
    _waitingForFollowers = true;
    referee->AllFollowingNPCExitted.Add(*this, [this] {
        // The wait runs on real time, not game time, and names the director as owner because the
        // callback uses it.
        engine::Schedule::After(kBonusShopDelaySeconds, [this] { Switch<BonusShopCamera>(); },
                                {.time = engine::TimeBase::Real, .owner = this});
    });
}

// The roles -------------------------------------------------------------------

void CameraController::FollowTheRoles() {
    // LevelStarted may arrive more than once; without this flag each arrival would add another set
    // of handlers. It is set before the lookups, so a role that is not found is not searched for
    // again.
    if (_followingRoles) return;
    _followingRoles = true;
    // In any other mode no role events are followed and the follow camera stays until something
    // else switches it.
    if (GameMode::Mode() == GameModes::Imposter) {
        FollowThePlayerImposter();
    } else if (GameMode::Mode() == GameModes::Crewmate) {
        FollowTheNpcImposter();
    }
}

void CameraController::FollowThePlayerImposter() {
    PlayerController* body = _player.Get();
    Imposter* imposter = body ? body->Imposter() : nullptr;
    if (!imposter) {
        engine::Log::Error("CameraController '{}': the player has no imposter role to follow",
                           Name());
        return;
    }
    imposter->KilledCrewmate.Add(*this, [this](const Imposter::Crewmates& victims, engine::Vec3) {
        PlayerController* player = _player.Get();
        KillCamera* kill = GetCamera<KillCamera>();
        CharacterManager* registry = CharacterManager::Instance();
        // A kill made while venting leaves the camera alone, as does a missing kill camera or
        // registry.
        if (!player || player->IsVenting() || !kill || !registry) return;
        // Targets are set before the switch, so the kill camera starts with this kill's victims
        // and the crewmates still alive.
        kill->SetTargets(victims, registry->AliveCrewmates());
        SetCameraToAction(kill);
    });
    imposter->ChaseStateChanged.Add(*this, [this](bool, const Imposter::Chasers& chasers) {
        PlayerController* player = _player.Get();
        ChaseCamera* chase = GetCamera<ChaseCamera>();
        if (!player || player->IsVenting() || !chase) return;
        // The event carries chase controllers but the camera takes roles, hence the translation
        // through ChaserRoles.
        chase->SetChasers(ChaserRoles(chasers), false, {});
        SetCameraToAction(chase);
    });
    imposter->KillAbilityChanged.Add(*this, [this](bool canKill) {
        PlayerController* player = _player.Get();
        // Acts only when the ability becomes available, and only where m_FocusLastNpc is set.
        if (!canKill || !m_FocusLastNpc || !player || player->IsVenting()) return;
        FocusLastCrewmate();
    });
}

void CameraController::FocusLastCrewmate() {
    CharacterManager* registry = CharacterManager::Instance();
    // The list is filtered again here, since a dead or empty entry would spoil the count of one
    // below.
    const std::vector<Crewmate*> alive =
        registry ? Alive(registry->AliveCrewmates()) : std::vector<Crewmate*>{};
    ChaseCamera* chase = GetCamera<ChaseCamera>();
    // Exactly one living crewmate earns the chase camera. With two left, or none, or without a
    // chase camera, the follow camera is used.
    if (alive.size() != 1 || !chase) {
        Switch<FollowCamera>();
        return;
    }
    chase->SetChasers({alive.front()}, true, kLastCrewmateWeights);
    SetCameraToAction(chase);
}

void CameraController::FollowTheNpcImposter() {
    CharacterManager* registry = CharacterManager::Instance();
    Imposter* imposter = registry ? registry->Imposter() : nullptr;
    if (!imposter) {
        engine::Log::Error("CameraController '{}': the level has no NPC imposter to follow",
                           Name());
        return;
    }
    // Kept as a reference so the handler can tell when the imposter is gone, instead of capturing
    // a raw pointer.
    _otherImposter = engine::Ref<Imposter>(imposter);
    imposter->ChaseStateChanged.Add(*this, [this](bool chasing, const Imposter::Chasers& chasers) {
        PlayerController* player = _player.Get();
        Imposter* npc = _otherImposter.Get();
        ChaseCamera* chase = GetCamera<ChaseCamera>();
        if (!player || !npc || !chase || player->IsVenting()) return;
        // Chases between the NPC imposter and other characters do not move the player's camera.
        if (!PlayerAmong(chasers)) return;
        if (chasing) {
            chase->SetChasers({npc}, true, kLastCrewmateWeights);
            SetCameraToAction(chase);
        } else {
            // Empties the target list before leaving, so the chase camera does not hold on to the
            // imposter from a finished chase.
            chase->SetChasers({}, false, {});
            Switch<FollowCamera>();
        }
    });
    imposter->GotCaught.Add(*this, [this](engine::Ref<Crewmate> by) {
        PlayerController* player = _player.Get();
        // Switches only when the player made the catch. Testing the handle first matters: an empty
        // one would otherwise equal the null role of a player who has no crewmate role.
        if (player && by && by.Get() == player->Crewmate()) Switch<FollowCamera>();
    });
}

}  // namespace Corvale::Cameras

// Exposes two authored fields, plus two methods that can be called by name; the static debug
// settings are not registered.
ENGINE_DEFINE_TYPE(Corvale::Cameras::CameraController, "CameraController") {
    using Corvale::Cameras::CameraController;
    type.Field("m_MainCamera", &CameraController::m_MainCamera);
    type.Field("m_FocusLastNpc", &CameraController::m_FocusLastNpc);
    type.Method("SetCameraRenderingOn", &CameraController::SetCameraRenderingOn);
    type.Method("UpdateOverrideCameraPos", &CameraController::UpdateOverrideCameraPos);
}
