/*
 * Runs the player's body through a level: it subscribes to level events when created, takes on one
 * of two roles, moves on physics steps, and looks for kills, suspects, bodies and water on frames.
 * The stick reaches the body through Move as a velocity, while the per-frame checks offer the
 * action button to the role and mark it completed once the role has used it. Vaults, pads,
 * portals, stuns and revives share a few flags that keep Move from steering, and tweens or timers
 * clear them at the end. SetRoleAs has to come first, because the role checks cast Role() and
 * return when it does not fit.
 */
#include "characters/controllers/player_controller.h"

#include <algorithm>
#include <memory>

#include "characters/abilities/character_health.h"
#include "characters/abilities/follow_target_controller.h"
#include "characters/abilities/imposter_ai_controller.h"
#include "characters/abilities/nearby/nearby_character_monitor.h"
#include "characters/controllers/character_manager.h"
#include "characters/controllers/npc_controller.h"
#include "characters/game_switches.h"
#include "characters/power_ups/power_ups_manager.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "characters/roles/player_data.h"
#include "characters/roles/role_feedback.h"
#include "characters/skins/character_skin.h"
#include "characters/skins/skin_manager.h"
#include "characters/visual/character_visibility.h"
#include "core/asset_singletons/game_layer_masks.h"
#include "core/configuration/game_layers.h"
#include "core/constants/anim_hashes.h"
#include "core/environment/level_specifics.h"
#include "core/environment/portal_point.h"
#include "core/input/input_controller.h"
#include "core/level_management/level_manager.h"
#include "core/managers/audio_controller.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "core/seams/player_canvas_switch.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/schedule/scheduler.h"
#include "engine/services/prefs.h"
#include "engine/services/publisher.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "foundation/vibration/haptic_vibration.h"

namespace Corvale::Character::Controllers {

namespace {

using Managers::GameMode;
using Managers::GameModes;
using Managers::LevelController;

// The ground ray starts 0.5 above the body's position, and every distance it reports includes that
// lift. A floor level with the position reads 0.5, and the 4 units of length find ground down to
// 3.5 below the position.
constexpr float kGroundRayLift = 0.5f;
constexpr float kGroundRayLength = 4.0f;
// Downward speed is negative, so the body counts as falling only below -0.2; smaller dips on
// uneven ground do not start a jump.
constexpr float kFallingSpeed = -0.2f;
// Compared with the lifted ray distance, so 1.5 means ground about 1 unit below the body's
// position.
constexpr float kLandingDistance = 1.5f;
constexpr float kMovingSpeed = 0.1f;
constexpr float kBeltPush = 4.0f;
constexpr double kKillSwingHapticSeconds = 0.4;
constexpr double kReviveLockSeconds = 1.5;
constexpr double kReviveHideSeconds = 2.5;
constexpr float kReviveDamageWindow = 2;
constexpr int kReviveHeal = 100;
// The bar is hidden only while health is above 30. At 30 or less it stays on screen, so a player
// in danger keeps seeing it.
constexpr int kHideBarAbove = 30;
constexpr double kInvisibilitySeconds = 8;
constexpr double kInvisibilityBlinkSeconds = 2;
constexpr double kInvisibilityOffSoundSeconds = 1;
constexpr double kVaultTurnSeconds = 0.1;
constexpr double kVaultJumpDelay = 0.1;
constexpr float kVaultSpan = 1.5f;
constexpr double kPadTurnSeconds = 0.1;
constexpr double kPadFlightSeconds = 0.45;
constexpr double kLandingSoundSeconds = 0.1;
// Portal times are offsets from the start of the teleport and must stay in rising order: the body
// fades out from 0.25, is moved at 0.6 while hidden, fades in from 1.15 and can be steered again
// at 1.3.
constexpr double kPortalFadeOutAt = 0.25;
constexpr double kPortalMoveAt = 0.6;
constexpr double kPortalTransitionInAt = 0.8;
constexpr double kPortalFadeInAt = 1.15;
constexpr double kPortalDoneAt = 1.3;
constexpr float kKeyRise = 1.5f;
constexpr double kKeyRiseSeconds = 0.5;
constexpr double kKeyFlightSeconds = 1;
constexpr double kKeyUseSeconds = 0.5;
constexpr double kEntryTransitionAt = 0.75;
constexpr double kEntryShownAt = 1.1;
constexpr double kExitHiddenAt = 0.25;
constexpr double kExitDoneAt = 0.6;
constexpr double kHitTurnSeconds = 0.1;
constexpr double kStunSeconds = 2;
// Counted from the blow, not from the end of the stun, so the bar stays for 2 more seconds after
// the player can move again.
constexpr double kStunHideBarSeconds = 4;
constexpr double kStartHideBarSeconds = 2;
constexpr float kWaterRayLift = 1;
constexpr float kWaterRayLength = 2;
constexpr float kPowerUpLevelBarY = 44;
// Offsets shorter than this count as no direction, which avoids dividing by a length of zero.
constexpr float kMinDirection = 1e-5f;

void SetLocomotion(engine::Animator* anim, float value) {
    if (anim) anim->SetFloat(Constants::AnimHashes::REGULAR_LOCOMOTION, value);
}

// A missing level manager or missing level data counts as an ordinary level, so callers need no
// checks of their own.
bool IsPowerUpLevel() {
    const LevelManagement::LevelManager* levels = LevelManagement::LevelManager::Instance();
    const LevelManagement::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    return level && level->m_LevelType == LevelManagement::LevelType::PowerUp;
}

// Without a level controller the level counts as not completed, and the per-frame checks go on
// running.
bool IsLevelCompleted() {
    const LevelController* referee = LevelController::Instance();
    return referee && referee->IsCompleted();
}

}  // namespace

PlayerController* PlayerController::Instance() {
    return engine::SceneInstance<PlayerController>::Get();
}

Roles::Imposter* PlayerController::Imposter() const {
    return m_Imposter.Get();
}

Roles::Crewmate* PlayerController::Crewmate() const {
    return m_Crewmate.Get();
}

void PlayerController::OnCreate() {
    // The newest player takes over the shared slot, so Instance() gives the latest body even while
    // an older one still exists.
    engine::SceneInstance<PlayerController>::Claim(*this, engine::InstancePolicy::LatestWins);
    CharacterController::OnCreate();
    // Both roles are prepared here because the mode is settled later: SetRoleAs enables one of
    // them, and OnGameReady destroys the one that is not played.
    if (Roles::Imposter* imposter = m_Imposter.Get()) imposter->Init(*this);
    if (Roles::Crewmate* crewmate = m_Crewmate.Get()) crewmate->Init(*this);
    if (!m_Imposter || !m_Crewmate) {
        engine::Log::Error("PlayerController on '{}': both player roles are needed", Name());
    }
    if (Roles::Imposter* imposter = m_Imposter.Get()) {
        imposter->KilledCrewmate.Add(
            *this, [this](const Roles::Imposter::Crewmates&, engine::Vec3 centre) {
                // The camera gets a unit direction from the player to the middle of the kill: an
                // offset of (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). A kill centred on
                // the player gives zero, a shake without direction.
                const engine::Vec3 offset = centre - transform().Position();
                ShakeCamera(offset.Length() < kMinDirection ? engine::Vec3::Zero()
                                                            : offset / offset.Length());
            });
    }
    _followTargetController = GetComponent<Abilities::FollowTargetController>();
    // The trails are collected once, so SetTrailsEmitting needs no search. A trail added under the
    // holder later is not switched with the others.
    if (engine::Transform* holder = m_TrailHolder.Get()) {
        for (engine::TrailRenderer* trail :
             holder->GetComponentsInChildren<engine::TrailRenderer>(true)) {
            _trails.emplace_back(trail);
        }
    }
    LevelController* referee = LevelController::Instance();
    // Without a level controller nothing below is subscribed, the LevelState handler included, and
    // OnPhysicsStep never calls Move, so the body stays where it is.
    if (!referee) {
        engine::Log::Error("PlayerController on '{}': no LevelController in the scene", Name());
        return;
    }
    referee->GameReady.Add(*this, [this] { OnLevelReady(); });
    referee->GameReady.Add(*this, [this] { OnGameReady(); });
    referee->GameCompleted.Add(*this, [this](bool) { OnGameCompleted(); });
    // Pausing writes the same flag as Revive and the stun after a blow. There is no count of who
    // holds the lock: the last write decides whether the player can move.
    referee->CoreGameFunctionlityPaused.Add(*this, [this](bool paused) { _canMove = !paused; });
    if (Managers::LevelState* state = Managers::LevelState::Instance()) {
        state->LevelStateChanged.Add(
            *this, [this](Managers::LevelStates changed) { OnLevelStateChanged(changed); });
    }
}

void PlayerController::OnStart() {
    // Starts from full health; RestoreHealth may replace this with the saved value when the role
    // is set.
    if (Abilities::CharacterHealth* bar = HealthBar.Get()) bar->SetHealth(100, false, false);
    const Skins::SkinManager* skins = Skins::SkinManager::Instance();
    // CreateNew doubles as "nothing to apply": with that value, or with no skin manager, the body
    // keeps the skin it already has.
    const Skins::Skin saved = skins ? skins->GetPlayerSkin() : Skins::Skin::CreateNew;
    if (saved != Skins::Skin::CreateNew) ChangeSkin(saved);
}

void PlayerController::ChangeSkin(Skins::Skin skin) {
    engine::Log::Info("Setting Player Skin {}", engine::EnumName(skin));
    Skins::CharacterSkin* switcher = CharacterSkin();
    if (!switcher) return;
    switcher->SetSkin(skin);
    switcher->SetDefaultSkin(skin);
}

void PlayerController::OnDestroy() {
    engine::SceneInstance<PlayerController>::Release(*this);
}

void PlayerController::OnLevelReady() {
    engine::Log::Info("Level Is Ready");
    // Only an imposter player follows the swing animation. KillCheck sets _isKilling when a kill
    // succeeds, and the false notice from this event clears it again.
    if (GameMode::Mode() != GameModes::Imposter) return;
    const CharacterManager* registry = CharacterManager::Instance();
    if (Roles::Imposter* imposter = registry ? registry->Imposter() : nullptr) {
        imposter->KillAnimation.Add(*this, [this](bool swinging) { OnKillAnimation(swinging); });
    }
}

void PlayerController::OnGameReady() {
    // The casts give both branches one common pointer type, which the conditional operator needs.
    // The role of the mode that is not played is then removed from the body for good.
    engine::Component* notPlayed = GameMode::Mode() == GameModes::Imposter
                                       ? static_cast<engine::Component*>(m_Crewmate.Get())
                                       : static_cast<engine::Component*>(m_Imposter.Get());
    if (notPlayed) world().Destroy(*notPlayed);
    if (Abilities::CharacterHealth* bar = HealthBar.Get()) {
        // This subscription names no owner, so the handler holds a Ref and checks it before doing
        // anything. Changes of zero or less give no vibration, and neither does a damage type
        // without a case below.
        bar->HealthUpdated += [self = engine::Ref<PlayerController>(this)](
                                  int, int changedBy, Abilities::ReducedByType type) {
            if (!self || changedBy <= 0) return;
            switch (type) {
                case Abilities::ReducedByType::Melee:
                    Pellbrook::Vibration::HapticVibration::TriggerLightImpact();
                    break;
                case Abilities::ReducedByType::Turret:
                    Pellbrook::Vibration::HapticVibration::TriggerSelection();
                    break;
                case Abilities::ReducedByType::Electric:
                    Pellbrook::Vibration::HapticVibration::TriggerMediumImpact();
                    break;
            }
        };
    }
    if (LevelManagement::LevelManager* levels = LevelManagement::LevelManager::Instance()) {
        // A resumed mission refills the bar and saves at once, so the stored health matches the
        // bar and a later RestoreHealth does not bring back the old value.
        levels->MissionResumedEvent.Add(*this, [this] {
            if (Abilities::CharacterHealth* bar = HealthBar.Get())
                bar->SetHealth(100, false, false);
            SaveHealth();
        });
    }
}

void PlayerController::OnKillAnimation(bool swinging) {
    _isKilling = swinging;
    if (swinging) {
        // The vibration comes 0.4 seconds into the swing, in real time, so a changed time scale
        // does not move it.
        engine::Schedule::After(kKillSwingHapticSeconds,
                                [] { Pellbrook::Vibration::HapticVibration::TriggerLightImpact(); },
                                {.time = engine::TimeBase::Real, .owner = this});
    } else {
        // Vaults, pads and portals switch the hiding check off. The end of a swing switches it
        // back on here, and so does the next real step in Move.
        _hidingCheckEnabled = true;
    }
}

// Gives the radius for the crewmate's view sensor: the default plus the equipped power-up's
// amount, so a default of 6 with an amount of 2 gives 8. A tutorial level returns its own range
// before any power-up is looked at, and missing player data gives 0.
float PlayerController::VisibilityRange() const {
    const Roles::PlayerData* data = m_PlayerData.Get();
    if (!data) return 0;
    const Environment::LevelSpecifics* level = Environment::LevelSpecifics::Instance();
    if (level && level->m_IsTutorialLevel) return data->m_VisibilityRangeTutorial;
    float range = data->m_VisibilityRangeDefault;
    if (const PowerUps::PowerUpsManager* powerUps = PowerUps::PowerUpsManager::Instance()) {
        if (const PowerUps::PowerUpData* equipped =
                powerUps->GetPowerUpEquipped(PowerUps::PowerUp::VisibilityRange)) {
            range += static_cast<float>(equipped->m_Amount);
        }
    }
    return range;
}

// Makes the body play the given mode's role: it swaps the enabled role, hooks that role's events,
// sets the follow controller, marks the body as spawned and restores health. A mode other than
// Imposter or Crewmate, or a missing role, is logged and changes nothing. Each call adds its
// subscriptions again, so call it once per body.
void PlayerController::SetRoleAs(GameModes mode) {
    engine::Log::Info("Game Mode: {}", engine::EnumName(mode));
    if (mode != GameModes::Imposter && mode != GameModes::Crewmate) {
        engine::Log::Error("PlayerController: no player role for the mode {}",
                           engine::EnumName(mode));
        return;
    }
    Roles::Imposter* imposter = m_Imposter.Get();
    Roles::Crewmate* crewmate = m_Crewmate.Get();
    Roles::CharacterRole* played =
        mode == GameModes::Crewmate ? static_cast<Roles::CharacterRole*>(crewmate) : imposter;
    Roles::CharacterRole* other =
        mode == GameModes::Crewmate ? static_cast<Roles::CharacterRole*>(imposter) : crewmate;
    if (!played) {
        engine::Log::Error("PlayerController on '{}': no role for the mode {}", Name(),
                           engine::EnumName(mode));
        return;
    }
    SetRole(played);
    played->SetEnabled(true);
    if (other) other->SetEnabled(false);
    played->InitNearbyCharacterVisibility();
    // Shared by both roles: being killed or caught brings the running pose back to idle. It holds
    // a Ref because GotKilled below is subscribed without an owner.
    auto stopLocomotion = [self = engine::Ref<PlayerController>(this)] {
        if (self) SetLocomotion(self->Anim(), 0);
    };
    if (mode == GameModes::Crewmate) {
        crewmate->GotKilled += stopLocomotion;
        if (auto* view = CrewmateVisibilityCharacterMonitor.Get()) {
            view->gameObject().SetActive(true);
            view->Init(nullptr, VisibilityRange(), true);
            // The entered flag is passed straight on as visibility, so a character fades in on
            // entering the view radius and fades out on leaving it. Only a crewmate player has
            // this limited view; an imposter does not switch the sensor on here.
            view->NearbyCharactersChanged.Add(
                *this, [](const engine::Ref<CharacterController>& body, bool entered) {
                    const CharacterController* other = body.Get();
                    if (Visual::CharacterVisibility* fade =
                            other ? other->CharacterVisibility() : nullptr) {
                        fade->SetVisibility(entered, false);
                    }
                });
        } else {
            engine::Log::Error("PlayerController on '{}': no view-radius sensor", Name());
        }
    } else {
        imposter->GotCaught.Add(
            *this, [stopLocomotion](engine::Ref<Roles::Crewmate>) { stopLocomotion(); });
    }
    played->SetAsActived();
    if (Abilities::FollowTargetController* head = _followTargetController.Get()) {
        head->SetRole(played);
    }
    SetIsSpawned(true);
    if (LevelController* referee = LevelController::Instance()) {
        referee->SetIsPlayerImposter(dynamic_cast<Roles::Imposter*>(played) != nullptr);
    }
    RestoreHealth();
}

void PlayerController::RestoreHealth() {
    const LevelManagement::LevelManager* levels = LevelManagement::LevelManager::Instance();
    // The first level never reads saved values, so the health set in OnStart stands there. The
    // same holds when no level data is available.
    if (!levels || !levels->CurrentLevelData() || levels->IsPlayingFirstLevel()) return;
    Abilities::CharacterHealth* bar = HealthBar.Get();
    if (!bar) return;
    // Either switch makes the player start at full health whatever was saved. Armour further down
    // is read from the saved value in both cases.
    const bool fixedHealth = SwitchOn(&Managers::GameConfigABTest::nonPersistentHealth) ||
                             SwitchOn(&Managers::GameConfigABTest::isMetaSimplified);
    int health = fixedHealth
                     ? Abilities::CharacterHealth::MAX_VALUE
                     : engine::Prefs::GetInt(HEALTH_VALUE, Abilities::CharacterHealth::MAX_VALUE);
    // A saved value outside 1 to MAX_VALUE is replaced by full health, not clamped. A player who
    // left with 0 therefore starts full instead of dead, while a saved 45 is kept.
    if (health <= 0 || health > Abilities::CharacterHealth::MAX_VALUE) {
        health = Abilities::CharacterHealth::MAX_VALUE;
    }
    bar->SetHealth(health, false, false);
    // Armour is clamped instead, since 0 is a normal value for it: a negative number becomes 0 and
    // leaves armour off, and one above MAX_VALUE is cut down to it.
    const int armour = std::clamp(engine::Prefs::GetInt(ARMOUR_VALUE, 0), 0,
                                  Abilities::CharacterHealth::MAX_VALUE);
    if (armour > 0) bar->EnableArmour(armour);
    if (!SwitchOn(&Managers::GameConfigABTest::isMetaSimplified) &&
        !SwitchOn(&Managers::GameConfigABTest::isMissionSimplified)) {
        bar->Show();
    }
}

// Locks movement, blocks damage and lets the current role play its own revival. After 1.5 seconds
// movement returns together with 100 health, and the bar is hidden 2.5 seconds after that, about 4
// seconds from the start.
void PlayerController::Revive() {
    _canMove = false;
    if (Abilities::CharacterHealth* bar = HealthBar.Get()) bar->DisableDamage(kReviveDamageWindow);
    auto* imposter = dynamic_cast<Roles::Imposter*>(Role());
    auto* crewmate = dynamic_cast<Roles::Crewmate*>(Role());
    if (GameMode::Mode() == GameModes::Imposter && imposter) {
        imposter->ReviveImposter();
    } else if (crewmate) {
        crewmate->RevivePlayerCrewmate();
    }
    engine::Schedule::After(kReviveLockSeconds,
                            [this] {
                                _canMove = true;
                                if (Abilities::CharacterHealth* bar = HealthBar.Get()) {
                                    bar->IncreaseHealth(kReviveHeal, false);
                                }
                                engine::Schedule::After(
                                    kReviveHideSeconds,
                                    [this] {
                                        Abilities::CharacterHealth* bar = HealthBar.Get();
                                        // Health is read when the timer fires, not when it was
                                        // set, so a player hurt down to 30 or less in the meantime
                                        // keeps the bar.
                                        if (bar && bar->Health() > kHideBarAbove) bar->Hide();
                                    },
                                    {.time = engine::TimeBase::Real, .owner = this});
                            },
                            {.owner = this});
}

void PlayerController::OnPhysicsStep() {
    const LevelController* referee = LevelController::Instance();
    // Move writes the velocity on every step it runs, so before the level starts it is not called
    // and the body's velocity is left alone.
    if (referee && referee->IsStarted()) Move();
}

// Casts a ray down onto walkable layers and returns whether the ground is within
// m_GroundCheckLength. Ground that is hit but lies further off still stores its distance and
// layer, which is how Move tells a small step from a real drop. With a check length of 0.6, a body
// 1 unit above the floor reads 1.5 and is airborne.
bool PlayerController::CheckIfGrounded() {
    _groundLayer = 0;
    engine::RaycastHit hit;
    const engine::Vec3 from = transform().Position() + engine::Vec3::Up() * kGroundRayLift;
    if (!engine::Physics::Raycast(from, engine::Vec3::Down(), hit, kGroundRayLength,
                                  AssetSingletons::GameLayerMasks::WalkableLayerMask())) {
        return false;
    }
    _groundDistance = hit.distance;
    if (const engine::GameObject* ground = hit.gameObject()) _groundLayer = ground->Layer();
    return hit.distance <= m_GroundCheckLength;
}

// One physics step of the player: jump and landing animation first, then a fresh velocity from
// stick, gravity, boost and belt, then the turn towards the movement.
void PlayerController::Move() {
    engine::Rigidbody* body = rigid.Get();
    if (!body) return;
    engine::Animator* anim = Anim();
    // Read before the velocity is zeroed below, because both the falling test and the gravity sum
    // need the speed the body had when the step began.
    const float startVelocityY = body->Velocity().y;
    const bool grounded = CheckIfGrounded();
    // A jump animation needs three things: no ground in reach, a real downward speed, and ground
    // further away than m_JumpDistance, so stepping off a low edge does not start one.
    // _hasJumpedOff then limits the trigger to once per fall.
    if (!grounded && !_hasJumpedOff && startVelocityY < kFallingSpeed) {
        if (_groundDistance > m_JumpDistance) {
            engine::Log::Info("Y Vel: {}", startVelocityY);
            _hasJumpedOff = true;
            _isLanding = false;
            if (anim) anim->SetTrigger(Constants::AnimHashes::JUMP_STARTED);
        }
    } else if (_hasJumpedOff && !_isLanding && _groundDistance < kLandingDistance) {
        // Set once per fall, as the ground comes within the landing distance, so the landing
        // animation starts before the feet touch. The next take-off clears it.
        _isLanding = true;
        if (anim) anim->SetTrigger(Constants::AnimHashes::JUMP_LANDED);
    }
    // Comes after the landing test on purpose. A fast fall can go from out of range to grounded
    // within one step; clearing the flag first would skip the landing trigger and leave the
    // animator in the jump.
    if (_hasJumpedOff && grounded) {
        _hasJumpedOff = false;
        if (const Managers::AudioController* audio = Managers::AudioController::Instance()) {
            Managers::AudioController::Play(audio->JumpLandingSFX, 1);
        }
    }
    _isGrounded = grounded;
    // The velocity is rebuilt from zero each step, so the body stops as soon as the stick is
    // released and a push or spin from a collision does not last. It also holds the body still
    // whenever the block below is skipped, for example while dead or stunned.
    body->SetVelocity(engine::Vec3::Zero());
    body->SetAngularVelocity(engine::Vec3::Zero());

    const LevelController* referee = LevelController::Instance();
    // Returning here, after the velocity is zeroed, leaves the completed level's body to
    // WalkToLevelEndPoint. Going on would write a locomotion of 0 over the walk animation on every
    // physics step.
    if (referee && referee->IsCompleted()) return;

    engine::Vec3 horizontal;
    if (!IsDead() && !_isParkouring && !_isTeleporting && _canMove) {
        engine::Vec2 stick = Input::InputController::Movement();
        // Only a stick longer than 1 is shortened: a full diagonal (1, 1) has length 1.41 and
        // becomes about (0.71, 0.71), so diagonals are not faster. A half push keeps its length
        // and gives half speed.
        if (stick.Length() > 1) stick = stick.Normalized();
        const Roles::CharacterRole* role = Role();
        float speed = role ? role->MovementSpeed() : 0;
        const PowerUps::PowerUpsManager* powerUps = PowerUps::PowerUpsManager::Instance();
        // The equipped power-up adds a fixed bonus, while the collected boost multiplies the
        // velocity further down. The bonus is left out while the boost runs, so the two do not
        // stack.
        if (powerUps && powerUps->HasPowerUpEquipped(PowerUps::PowerUp::SpeedBoost) &&
            !_hasSpeedBoost) {
            speed += kSpeedPowerUpBonus;
        }
        const float factor = _isKilling ? kKillSwingSpeedFactor : kSpeedFactor;
        horizontal = engine::Vec3{stick.x, 0, stick.y} * (speed * factor);

        float vertical = 0;
        // On raised ground gravity acts even when the body is grounded, which keeps it in contact
        // while walking down. On flat ground at height 0 a grounded body gets no vertical speed at
        // all.
        const bool onRaisedGround =
            _groundLayer == Configuration::GameLayers::GROUND && transform().Position().y > 0;
        if (!grounded || onRaisedGround) {
            // Builds the fall up from step to step. The minimum drops any upward speed, and
            // gravity is added, so m_GravityForce has to be negative to pull down: starting at -2
            // with a force of -20 and a step of 0.02 the result is -2.4.
            vertical =
                std::min(startVelocityY, 0.0f) + m_GravityForce * engine::Time::FixedDeltaTime();
        }
        engine::Vec3 velocity = horizontal + engine::Vec3::Up() * vertical;
        if (_hasSpeedBoost && m_PlayerData)
            velocity = velocity * m_PlayerData->m_SpeedBoostMultiplier;
        body->SetVelocity(velocity);

        if (IsOnBelt()) {
            const float angle = engine::Angle(transform().Forward(), BeltDirection());
            float share = 1;
            // Walking against the belt weakens its push, depending on how squarely the player
            // faces it. At 180 degrees the share is 0.75, at 135 it is 0.875, and at 90 or less,
            // or when standing still, it is 1.
            if (horizontal.Length() > kMovingSpeed && angle > 90) {
                share = 0.75f + 0.25f * engine::Clamp01((180 - angle) / 90);
            }
            // The animation speeds up by as much as the share drops: a share of 0.75 plays it at
            // 1.25. SetWalkingOnConveyorBelt sets the speed back to 1 on leaving the belt.
            if (anim) anim->SetSpeed(2 - share);
            // Added on top of the finished velocity, so the belt carries a player who stands still
            // and a speed boost does not multiply its push. At a share of 0.75 the push is 3,
            // otherwise up to 4.
            body->SetVelocity(body->Velocity() + BeltDirection() * (share * kBeltPush));
        }

        // The threshold keeps the last facing when the stick is at rest, since a zero vector has
        // no direction to look in.
        if (horizontal.Length() > kMovingSpeed) {
            const float turn = _isKilling     ? kKillSwingTurnFactor
                               : m_PlayerData ? m_PlayerData->m_RotateSpeed
                                              : 0.0f;
            // Turns by a fixed fraction of the remaining angle per physics step: a factor of 0.2
            // covers about a fifth of what is left each time. The turn starts quickly and eases
            // out, and it depends on the physics rate.
            transform().SetRotation(engine::Quat::Lerp(
                transform().Rotation(), engine::Quat::LookRotation(horizontal), turn));
            _lastMovedAt = engine::Time::Now();
            _hidingCheckEnabled = true;
        }
    }
    // Only the player's own walking counts here, without belt or boost. A player carried by a belt
    // therefore looks idle, and one who is blocked from moving gets 0.
    SetLocomotion(anim, horizontal.Length());
}

// Move changes the animator's speed only while on a belt, so leaving is the moment to restore it;
// otherwise the legs would stay too fast.
void PlayerController::SetWalkingOnConveyorBelt(bool onBelt, engine::Vec3 direction) {
    if (!onBelt) {
        if (engine::Animator* anim = Anim()) anim->SetSpeed(1);
    }
    CharacterController::SetWalkingOnConveyorBelt(onBelt, direction);
}

// Plays the scripted end of a level: 0.25 seconds turning to the end point, 1 second of walking
// and 0.35 seconds turning to a heading of 180 degrees.
void PlayerController::WalkToLevelEndPoint(engine::Vec3 endPosition) {
    engine::Transform& own = transform();
    // Shared between the tween's callbacks so that OnStart can overwrite it. The walk begins only
    // after the turn, and reading the position again at that moment avoids a jump if the body has
    // moved since the call.
    auto start = std::make_shared<engine::Vec3>(own.Position());
    engine::Ref<PlayerController> self(this);
    engine::Tween walk =
        engine::Tweens::Float(
            0, 1, 1,
            [self, start, endPosition](float t) {
                PlayerController* player = self.Get();
                if (!player) return;
                // The easing is applied by hand on a linear tween, so position and animation use
                // the same eased value. Easing the tween as well would apply the curve twice.
                const float e = engine::EaseValue(engine::Ease::InOutSine, t);
                player->transform().SetPosition(engine::Lerp(*start, endPosition, e));
                // Fades the walk animation in over the first fifth of the way and out over the
                // last: 0.1 of the way gives 0.5, anything from 0.2 to 0.8 gives 1, and 0.9 gives
                // 0.5 again.
                SetLocomotion(player->Anim(), engine::Clamp01((0.5f - std::abs(e - 0.5f)) / 0.2f));
            })
            .SetEase(engine::Ease::Linear)
            .OnStart([self, start] {
                if (PlayerController* player = self.Get()) *start = player->transform().Position();
            });
    const engine::Vec3 euler = own.EulerAngles();
    engine::Tweens::Sequence()
        .Append(
            engine::Tweens::LookAt(own, endPosition, 0.25, engine::Vec3::Up(), engine::AxisLock::Y)
                .SetEase(engine::Ease::OutCubic))
        .Append(walk)
        .Append(engine::Tweens::Rotate(own, engine::Vec3{euler.x, 180, euler.z}, 0.35)
                    .SetEase(engine::Ease::InOutSine))
        .SetTarget(own);
}

// Every frame -----------------------------------------------------------------

void PlayerController::OnUpdate() {
    if (IsLevelCompleted()) return;
    if (GameMode::Mode() == GameModes::Imposter) {
        KillCheck();
    } else {
        // Order matters: the assistant devil check reads the action first, and the suspect check
        // gets it only if the first did not mark it completed.
        AssistantDevilCheck();
        SuspectCheck();
        DeadBodyCheck();
    }
    WaterCheck();
}

// Tries a kill for the imposter. The action button starts it, a bonus level needs no button, and
// with the playerEmpowered switch a strong enough push of the stick counts as a press while in
// imposter mode.
void PlayerController::KillCheck() {
    auto* imposter = dynamic_cast<Roles::Imposter*>(Role());
    if (!imposter || !_canMove || _isVenting || _isParkouring) return;
    const Environment::LevelSpecifics* level = Environment::LevelSpecifics::Instance();
    const bool bonus = level && level->m_IsBonusLevel;
    bool proceed = Input::InputController::Action() || bonus;
    if (SwitchOn(&Managers::GameConfigABTest::playerEmpowered) && imposter->IsInImposterMode()) {
        proceed = proceed || Input::InputController::Movement().SqrLength() > kEmpoweredStickSqr;
    }
    // The role is asked only when something calls for a kill, and its answer decides the rest.
    // Without a victim the button is not marked as used and _isKilling stays false, so the player
    // keeps normal speed.
    if (!proceed || !imposter->KillNearByCrewmates()) return;
    _isKilling = true;
    Input::InputController::SetActionAsCompleted();
}

void PlayerController::AssistantDevilCheck() {
    auto* crewmate = dynamic_cast<Roles::Crewmate*>(Role());
    if (!crewmate || !Input::InputController::Action() || !_canMove || _isParkouring) return;
    if (!crewmate->KillNearByAssistantDevil()) return;
    Input::InputController::SetActionAsCompleted();
    Pellbrook::Vibration::HapticVibration::TriggerMediumImpact();
}

void PlayerController::SuspectCheck() {
    auto* crewmate = dynamic_cast<Roles::Crewmate*>(Role());
    if (!crewmate || !_canMove || !Input::InputController::Action()) return;
    if (!crewmate->SuspectNearByPeople()) return;
    Input::InputController::SetActionAsCompleted();
    Pellbrook::Vibration::HapticVibration::TriggerMediumImpact();
}

void PlayerController::DeadBodyCheck() {
    auto* crewmate = dynamic_cast<Roles::Crewmate*>(Role());
    CharacterManager* registry = CharacterManager::Instance();
    if (!crewmate || !registry) return;
    // Equal counts mean every dead crewmate has already been seen, so most frames end here without
    // measuring distances or casting lines.
    if (registry->DeadCrewmates().size() == crewmate->DeadSeenCrewmates().size()) return;
    const engine::Vec3 own = transform().Position();
    const auto dead = registry->DeadCrewmates();
    for (const auto& ref : dead) {
        Roles::Crewmate* body = ref.Get();
        if (!body || crewmate->AlreadySeenDeadBody(body)) continue;
        const engine::Vec3 at = body->transform().Position();
        // The distance test comes before the line cast, which spares a physics query for far
        // bodies. A body exactly at the limit is not yet found.
        if ((at - own).Length() >= kDeadBodyFindDistance) continue;
        // An obstacle between the player and the body hides it. It is not recorded as seen, so it
        // is tested again on later frames from wherever the player then stands.
        if (engine::Physics::Linecast(own, at,
                                      AssetSingletons::GameLayerMasks::ObstacleLayerMask())) {
            continue;
        }
        crewmate->FoundNewDeadBody(*body, true);
    }
}

void PlayerController::WaterCheck() {
    const engine::Vec3 from = transform().Position() + engine::Vec3::Up() * kWaterRayLift;
    // The ray starts 1 unit above the body and is 2 long, so it finds water from 1 above to 1
    // below the body's position.
    const bool inWater =
        engine::Physics::Raycast(from, engine::Vec3::Down(), kWaterRayLength,
                                 AssetSingletons::GameLayerMasks::WaterLayerMask());
    // Splash, sound and event belong to the crossing, not to the stay: they run only when this
    // frame's result differs from the stored one. In water the body is hidden completely and the
    // swimming object below is shown in its place.
    if (inWater && !_isInWater) {
        SetAsInvisible(true, false);
        Roles::PlaySound(&Managers::AudioController::WaterGotInSplashSFX);
        Roles::PlayEffect(m_WaterSplashVFX);
        PlayerIsInWater(true);
    } else if (!inWater && _isInWater) {
        SetAsInvisible(false, false);
        PlayerIsInWater(false);
        Roles::PlayEffect(m_WaterSplashVFX);
        Roles::PlaySound(&Managers::AudioController::WaterGotOutSplashSFX);
    }
    // Stored only after both comparisons above; writing it earlier would make the crossing
    // impossible to detect.
    _isInWater = inWater;
    if (engine::GameObject* swimming = m_SwimmingObject.Get()) swimming->SetActive(inWater);
}

// Level reactions -------------------------------------------------------------

void PlayerController::OnLevelStateChanged(Managers::LevelStates state) {
    Abilities::CharacterHealth* bar = HealthBar.Get();
    switch (state) {
        case Managers::LevelStates::LevelInitialized:
            if (IsPowerUpLevel() && bar) bar->SetAnchorPosY(kPowerUpLevelBarY);
            break;
        case Managers::LevelStates::LevelStarted:
            // Power-up levels keep the health bar on screen, so no hiding timer is started for
            // them.
            if (IsPowerUpLevel()) break;
            engine::Schedule::After(kStartHideBarSeconds,
                                    [this] {
                                        Abilities::CharacterHealth* health = HealthBar.Get();
                                        if (health && health->Health() > kHideBarAbove)
                                            health->Hide();
                                    },
                                    {.time = engine::TimeBase::Real, .owner = this});
            break;
        case Managers::LevelStates::LevelCompleted:
            if (engine::Rigidbody* body = rigid.Get()) {
                body->SetVelocity(engine::Vec3::Zero());
                body->SetAngularVelocity(engine::Vec3::Zero());
            }
            // Needed because Move returns before it writes the locomotion once the level is
            // completed. Without this the body would stand still in its last running pose.
            SetLocomotion(Anim(), 0);
            break;
        default:
            break;
    }
}

void PlayerController::OnGameCompleted() {
    // Ends a running invisibility early, so the body is visible for the end of the level and the
    // blinking still pending is cancelled.
    if (_isInvisible) InvisibilityFinished();
    const Abilities::CharacterHealth* bar = HealthBar.Get();
    const Roles::CharacterRole* role = Role();
    const bool imposter = dynamic_cast<const Roles::Imposter*>(role) != nullptr;
    const bool crewmate = dynamic_cast<const Roles::Crewmate*>(role) != nullptr;
    // The mode sent with the health event comes from the role the body really has, not from the
    // game mode, and is UnSet when it has neither.
    const GameModes played = imposter   ? GameModes::Imposter
                             : crewmate ? GameModes::Crewmate
                                        : GameModes::UnSet;
    engine::Publisher().CustomEvent(
        "health", {engine::ServiceArg(LevelManagement::LevelManager::CurrentLevelNumber()),
                   engine::ServiceArg(bar ? bar->Health() : 0),
                   engine::ServiceArg(std::string(engine::EnumName(played)))});
}

// Writes the pair of values RestoreHealth reads back in a later level. Without a bar the stored
// values stay as they were.
void PlayerController::SaveHealth() {
    const Abilities::CharacterHealth* bar = HealthBar.Get();
    if (!bar) return;
    engine::Prefs::SetInt(HEALTH_VALUE, bar->Health());
    engine::Prefs::SetInt(ARMOUR_VALUE, bar->Armour());
}

// Invisibility and pick-ups -----------------------------------------------------

void PlayerController::SetVisible(bool visible, bool instant) {
    if (Visual::CharacterVisibility* fade = CharacterVisibility()) {
        fade->SetVisibility(visible, instant);
    }
}

// Gives the body one of three looks: fully visible, semi-transparent so the player can still
// follow it, or hidden. The second argument matters only when the first is true.
// PlayerGotInvisible is raised on every call, even when the state does not change.
void PlayerController::SetAsInvisible(bool value, bool semiTransparent) {
    _isInvisible = value;
    if (!value) {
        SetVisible(true, false);
    } else if (semiTransparent) {
        if (Visual::CharacterVisibility* fade = CharacterVisibility()) fade->SetAsSemiTransparent();
    } else {
        SetVisible(false, false);
    }
    PlayerGotInvisible(value);
}

void PlayerController::InvisibilityFinished() {
    // The cancel matters when the level ends early; when the timer itself calls this, nothing is
    // pending any more.
    engine::Schedule::CancelInvoke(*this, kStartBlinkingToVisibility);
    SetAsInvisible(false, false);
}

void PlayerController::CollectedInvisibility() {
    SetAsInvisible(true, true);
    Roles::PlaySound(&Managers::AudioController::InvisibilityOnSFX);
    // Both stages below use this one name, so a single cancel stops whichever is pending. A second
    // pick-up therefore restarts the full time instead of being cut short by the first.
    engine::Schedule::CancelInvoke(*this, kStartBlinkingToVisibility);
    // Runs in two stages: 8 seconds semi-transparent, then 2 seconds of blinking as a warning, 10
    // in all. The switch-off sound plays 1 second into the blinking.
    engine::Schedule::Invoke(*this, kStartBlinkingToVisibility, kInvisibilitySeconds, [this] {
        if (Visual::CharacterVisibility* fade = CharacterVisibility()) {
            fade->BlinkFromCurrentAlpha(static_cast<float>(kInvisibilityBlinkSeconds));
        }
        engine::Schedule::After(
            kInvisibilityOffSoundSeconds,
            [] { Roles::PlaySound(&Managers::AudioController::InvisibilityOffSFX); },
            {.time = engine::TimeBase::Real, .owner = this});
        engine::Schedule::Invoke(*this, kStartBlinkingToVisibility, kInvisibilityBlinkSeconds,
                                 [this] { InvisibilityFinished(); });
    });
}

void PlayerController::SetTrailsEmitting(bool emitting) {
    for (const auto& ref : _trails) {
        if (engine::TrailRenderer* trail = ref.Get()) trail->SetEmitting(emitting);
    }
}

void PlayerController::CollectedSpeedBoost() {
    _hasSpeedBoost = true;
    if (engine::Transform* holder = m_TrailHolder.Get()) holder->gameObject().SetActive(true);
    SetTrailsEmitting(true);
    // A second pick-up replaces the running timer, so the boost lasts one full duration from the
    // latest pick-up and does not add up. Missing player data gives a duration of 0.
    engine::Schedule::CancelInvoke(*this, kSpeedBoostEnded);
    const float seconds = m_PlayerData ? m_PlayerData->m_SpeedBoostDuration : 0.0f;
    engine::Schedule::Invoke(*this, kSpeedBoostEnded, seconds, [this] { SpeedBoostEnded(); });
}

void PlayerController::SpeedBoostEnded() {
    _hasSpeedBoost = false;
    // Only the emission stops; the holder stays active, so the trails already drawn can fade out
    // instead of vanishing at once.
    SetTrailsEmitting(false);
}

// Level objects -----------------------------------------------------------------

void PlayerController::Parkour(Environment::ParkourPoint& point) {
    // A jump or a kill swing in progress owns the body. Starting another here would set two
    // movements against each other.
    if (_isParkouring || _isKilling) return;
    _isParkouring = true;
    _hidingCheckEnabled = false;
    const engine::Ref<Environment::ParkourPoint> pointRef(&point);
    PlayerParkouring(true, pointRef);
    engine::Transform& own = transform();
    engine::Ref<PlayerController> self(this);
    // Made first, so it has reached the start when the turn's end stops every tween.
    engine::Tweens::Move(own, point.GetPosition(), kVaultTurnSeconds);
    engine::Tweens::Rotate(own, point.transform().Rotation(), kVaultTurnSeconds)
        .OnComplete([self, pointRef] {
            if (PlayerController* player = self.Get()) player->VaultOver(pointRef);
        });
}

void PlayerController::VaultOver(const engine::Ref<Environment::ParkourPoint>& point) {
    // With the capsule on, the obstacle would block the body on its way over. EndParkour switches
    // it back on.
    if (engine::CapsuleCollider* capsule = Collider()) capsule->SetEnabled(false);
    Pellbrook::Vibration::HapticVibration::TriggerSelection();
    SetWalkingOnConveyorBelt(false, engine::Vec3::Zero());
    if (engine::Animator* anim = Anim()) anim->SetTrigger(Constants::AnimHashes::PARKOUR);
    engine::Transform& own = transform();
    engine::Tweens::Kill(own);
    Roles::PlaySound(&Managers::AudioController::JumpSFX);
    const Environment::ParkourPoint* at = point.Get();
    // If the point has gone since the vault began, the body moves to its own position instead. The
    // tween still completes, so EndParkour runs and gives control back.
    const engine::Vec3 next = at ? at->GetNextPosition() : own.Position();
    const Roles::CharacterRole* role = Role();
    const float speed = role ? role->MovementSpeed() : 0.0f;
    // The vault takes as long as walking its span: 1.5 units at a speed of 3 take 0.5 seconds.
    // With a speed of 0 it takes 1.5 seconds, which avoids a division by zero.
    const double seconds = speed > 0 ? kVaultSpan / speed : kVaultSpan;
    engine::Ref<PlayerController> self(this);
    engine::Tweens::Move(own, next, seconds).SetDelay(kVaultJumpDelay).OnComplete([self] {
        if (PlayerController* player = self.Get()) player->EndParkour();
    });
}

void PlayerController::SteppedOnJumpingPad(engine::Vec3 landing) {
    if (_isParkouring || _isKilling) return;
    _isParkouring = true;
    _hidingCheckEnabled = false;
    // A pad has no parkour point, so listeners receive a null one and have to allow for it.
    PlayerParkouring(true, nullptr);
    engine::Transform& own = transform();
    // Must come before the new tweens: it stops everything moving this transform, so run later it
    // would stop the turn and the flight as well.
    engine::Tweens::Kill(own);
    engine::Tweens::LookAt(own, landing, kPadTurnSeconds, engine::Vec3::Up(), engine::AxisLock::Y);
    SetWalkingOnConveyorBelt(false, engine::Vec3::Zero());
    if (engine::CapsuleCollider* capsule = Collider()) capsule->SetEnabled(false);
    if (engine::Animator* anim = Anim()) anim->SetTrigger(Constants::AnimHashes::PARKOUR_HIGH);
    Roles::PlaySound(&Managers::AudioController::JumpSFX);
    engine::Ref<PlayerController> self(this);
    engine::Tweens::Move(own, landing, kPadFlightSeconds)
        .SetEase(engine::Ease::InSine)
        .OnComplete([self] {
            if (PlayerController* player = self.Get()) player->EndParkour();
        });
}

// The common end of vaults and pads. Both have to reach it, because until then Move ignores the
// stick and the capsule stays off.
void PlayerController::EndParkour() {
    _isParkouring = false;
    PlayerParkouring(false, nullptr);
    if (engine::CapsuleCollider* capsule = Collider()) capsule->SetEnabled(true);
    engine::Schedule::After(kLandingSoundSeconds,
                            [] { Roles::PlaySound(&Managers::AudioController::JumpLandingSFX); },
                            {.owner = this});
}

void PlayerController::TeleportTo(Environment::PortalPoint& portalPoint) {
    if (IsLevelCompleted()) return;
    _isTeleporting = true;
    Roles::PlayEffect(m_TransitionOutVFX);
    Roles::PlaySound(&Managers::AudioController::TeleportOutSFX);
    PlayerTeleporting(true);
    // Every step is timed from the start, so the sequence keeps its pace.
    engine::Schedule::After(kPortalFadeOutAt, [this] { SetVisible(false, false); },
                            {.owner = this});
    engine::Ref<const Environment::PortalPoint> point(&portalPoint);
    engine::Schedule::After(kPortalMoveAt,
                            [this, point] {
                                // The portal may be gone after the 0.6 seconds of waiting. The
                                // body then stays where it was, but the later steps still run, so
                                // it becomes visible and can move again.
                                if (!point) return;
                                const engine::Vec3 to = point->transform().Position();
                                // Only x and z come from the portal. The body keeps its own
                                // height, so a portal placed above or below the floor does not
                                // lift or sink it.
                                transform().SetPosition({to.x, transform().Position().y, to.z});
                            },
                            {.owner = this});
    engine::Schedule::After(kPortalTransitionInAt, [this] { Roles::PlayEffect(m_TransitionInVFX); },
                            {.owner = this});
    engine::Schedule::After(kPortalFadeInAt,
                            [this] {
                                SetVisible(true, false);
                                Roles::PlaySound(&Managers::AudioController::TeleportInSFX);
                            },
                            {.owner = this});
    engine::Schedule::After(kPortalDoneAt,
                            [this] {
                                _isTeleporting = false;
                                _hidingCheckEnabled = false;
                                PlayerTeleporting(false);
                            },
                            {.owner = this});
}

// Lets the key rise and spin for 0.5 seconds, then fly to the holder for 1 second. The player owns
// it only on arrival, so UseDoorKey returns false until then; without a holder it is never
// granted.
void PlayerController::CollectedDoorKey(engine::GameObject& key) {
    engine::Transform& keyAt = key.transform();
    engine::GameObject* holder = m_KeyHolder.Get();
    if (!holder) {
        engine::Log::Error("PlayerController on '{}': no key holder for the door key", Name());
        return;
    }
    engine::Tweens::LocalMoveY(keyAt, keyAt.LocalPosition().y + kKeyRise, kKeyRiseSeconds)
        .SetEase(engine::Ease::OutBack);
    engine::Tweens::RotateBy(keyAt, {0, 360, 0}, kKeyRiseSeconds, engine::Space::Self)
        .SetEase(engine::Ease::OutSine);
    engine::Ref<engine::Transform> keyRef(&keyAt);
    engine::Ref<engine::Transform> holderRef(&holder->transform());
    engine::Ref<PlayerController> self(this);
    engine::Tweens::Float(
        0, 1, kKeyFlightSeconds,
        [keyRef, holderRef](float share) {
            if (!keyRef || !holderRef) return;
            // Moves the key part of the way from where it is now to where the holder is now, by a
            // share that grows to 1. Reading the holder on each update lets the key follow a
            // running player and end exactly on it.
            keyRef->SetPosition(engine::Lerp(keyRef->Position(), holderRef->Position(), share));
        })
        .SetEase(engine::Ease::OutSine)
        .SetDelay(kKeyRiseSeconds)
        .SetTarget(keyAt)
        .OnComplete([self, keyRef, holderRef] {
            PlayerController* player = self.Get();
            if (!player || !keyRef || !holderRef) return;
            keyRef->SetParent(holderRef.Get(), true);
            keyRef->gameObject().SetLayer(Configuration::GameLayers::WORLDSPACE_UI);
            player->_hasDoorKey = true;
            player->GotDoorKey();
        });
}

bool PlayerController::UseDoorKey() {
    if (!_hasDoorKey) return false;
    _hasDoorKey = false;
    engine::GameObject* holder = m_KeyHolder.Get();
    // Takes the holder's first child as the key, so nothing else may sit before it under the
    // holder.
    engine::Transform* key =
        holder && holder->transform().ChildCount() > 0 ? holder->transform().GetChild(0) : nullptr;
    // The key counts as used even when there is no object to animate; the result tells the caller
    // whether the player had a key, not whether one was shown.
    if (!key) return true;
    engine::Tweens::Scale(*key, 0.0f, kKeyUseSeconds).SetEase(engine::Ease::OutBack);
    // Without a use position the key shrinks where it is.
    const engine::Vec3 to = m_KeyUsePosition ? m_KeyUsePosition->Position() : key->Position();
    engine::Ref<engine::GameObject> keyObject(&key->gameObject());
    engine::Ref<PlayerController> self(this);
    engine::Tweens::Move(*key, to, kKeyUseSeconds).OnComplete([self, keyObject] {
        if (self && keyObject) self->world().Destroy(*keyObject);
    });
    return true;
}

void PlayerController::ReviveCrewmate(Roles::Crewmate& crewmate) {
    crewmate.ReviveCrewmate();
    // Raised after the revival, so listeners find the crewmate already revived.
    CrewmateRevived(engine::Ref<Roles::Crewmate>(&crewmate));
}

void PlayerController::OpenedNPCCage(NpcController& npc) {
    PlayerOpenedNPCCage(engine::Ref<NpcController>(&npc));
}

// Entry, exit and the imposter's blow --------------------------------------------

void PlayerController::SetCanvasAsEnabled(bool enabled) {
    if (Seams::PlayerCanvasSwitch* canvas = m_PlayerCanvasHolder.Get()) {
        canvas->SetCanvasAsEnabled(enabled);
    }
}

// Hides the body at once, plays the arrival effect at 0.75 seconds and shows the player at 1.1,
// when the body is also marked as spawned and the canvas and health bar come back.
void PlayerController::EnterLevel() {
    SetCanvasAsEnabled(false);
    SetVisible(false, true);
    engine::Schedule::After(kEntryTransitionAt, [this] { Roles::PlayEffect(m_TransitionInVFX); },
                            {.owner = this});
    engine::Schedule::After(kEntryShownAt,
                            [this] {
                                SetIsSpawned(true);
                                SetCanvasAsEnabled(true);
                                if (IsPowerUpLevel())
                                    transform().SetRotation(engine::Quat::Identity());
                                SetVisible(true, true);
                                if (Abilities::CharacterHealth* bar = HealthBar.Get()) bar->Show();
                                Roles::PlaySound(&Managers::AudioController::TeleportInSFX);
                                Pellbrook::Vibration::HapticVibration::TriggerMediumImpact();
                            },
                            {.owner = this});
}

void PlayerController::ExitLevel(std::function<void()> completion) {
    // Saved first, so the values are stored before listeners of ExitingLevel and the completion
    // can lead on to another level.
    SaveHealth();
    SetCanvasAsEnabled(false);
    Roles::PlayEffect(m_TransitionOutVFX);
    Roles::PlaySound(&Managers::AudioController::TeleportOutSFX);
    ExitingLevel();
    engine::Schedule::After(kExitHiddenAt,
                            [this] {
                                SetVisible(false, true);
                                Pellbrook::Vibration::HapticVibration::TriggerMediumImpact();
                            },
                            {.owner = this});
    engine::Schedule::After(kExitDoneAt,
                            [completion = std::move(completion)] {
                                // The completion may be empty; calling an empty std::function
                                // would throw.
                                if (completion) completion();
                            },
                            {.owner = this});
}

// Takes the imposter's blow and returns true only when it leaves no health; the caller has to
// handle that case, as nothing here does. A survivor turns to the imposter and is stunned for 2
// seconds. Without a health bar the blow does nothing and the result is false.
bool PlayerController::ImposterAttackedPlayerCrewmate() {
    Abilities::CharacterHealth* bar = HealthBar.Get();
    if (!bar) return false;
    bar->DecreaseHealth(Abilities::ImposterAIController::DAMAGE_TO_PLAYER(),
                        Abilities::ReducedByType::Melee, false);
    Pellbrook::Vibration::HapticVibration::TriggerMediumImpact();
    if (bar->Health() <= 0) return true;
    const CharacterManager* registry = CharacterManager::Instance();
    if (const Roles::Imposter* imposter = registry ? registry->Imposter() : nullptr) {
        engine::Tweens::LookAt(transform(), imposter->transform().Position(), kHitTurnSeconds,
                               engine::Vec3::Up(), engine::AxisLock::Y)
            .SetEase(engine::Ease::OutCubic);
    }
    if (engine::Animator* anim = Anim()) anim->SetBool(Constants::AnimHashes::KNOCKED_BACK, true);
    Roles::PlayEffect(m_HitVFX);
    Roles::PlayEffect(m_StunnedVFX);
    _canMove = false;
    engine::Schedule::After(kStunSeconds,
                            [this] {
                                if (engine::Animator* anim = Anim()) {
                                    anim->SetBool(Constants::AnimHashes::KNOCKED_BACK, false);
                                }
                                if (engine::ParticleSystem* stunned = m_StunnedVFX.Get()) {
                                    // Stopping ends only the emission; clearing also removes the
                                    // particles still in the air, so the effect ends together with
                                    // the stun.
                                    stunned->Stop();
                                    stunned->Clear();
                                }
                                _canMove = true;
                            },
                            {.time = engine::TimeBase::Real, .owner = this});
    engine::Schedule::After(kStunHideBarSeconds,
                            [this] {
                                Abilities::CharacterHealth* health = HealthBar.Get();
                                if (health && health->Health() > kHideBarAbove) health->Hide();
                            },
                            {.time = engine::TimeBase::Real, .owner = this});
    return false;
}

}  // namespace Corvale::Character::Controllers

// Binds members to string names for the engine. The strings are separate from the C++ names, so
// renaming a member here must leave its string alone if anything looks it up by that name.
ENGINE_DEFINE_TYPE(Corvale::Character::Controllers::PlayerController, "PlayerController") {
    using Corvale::Character::Controllers::PlayerController;
    type.Field("m_PlayerData", &PlayerController::m_PlayerData);
    type.Field("m_Imposter", &PlayerController::m_Imposter);
    type.Field("m_Crewmate", &PlayerController::m_Crewmate);
    type.Field("m_GroundCheckLength", &PlayerController::m_GroundCheckLength);
    type.Field("m_GravityForce", &PlayerController::m_GravityForce);
    type.Field("m_JumpDistance", &PlayerController::m_JumpDistance);
    type.Field("CrewmateVisibilityCharacterMonitor",
               &PlayerController::CrewmateVisibilityCharacterMonitor);
    type.Property("IsGrounded", &PlayerController::IsGrounded);
    type.Property("CanMove", &PlayerController::CanMove);
    type.Property("IsVenting", &PlayerController::IsVenting);
    type.Field("m_KeyHolder", &PlayerController::m_KeyHolder);
    type.Field("m_KeyUsePosition", &PlayerController::m_KeyUsePosition);
    type.Field("m_HitVFX", &PlayerController::m_HitVFX);
    type.Field("m_StunnedVFX", &PlayerController::m_StunnedVFX);
    type.Field("m_TransitionInVFX", &PlayerController::m_TransitionInVFX);
    type.Field("m_TransitionOutVFX", &PlayerController::m_TransitionOutVFX);
    type.Field("m_WaterSplashVFX", &PlayerController::m_WaterSplashVFX);
    type.Field("m_TrailHolder", &PlayerController::m_TrailHolder);
    type.Field("m_SwimmingObject", &PlayerController::m_SwimmingObject);
    type.Field("m_PlayerCanvasHolder", &PlayerController::m_PlayerCanvasHolder);
    type.Property("IsInvisible", &PlayerController::IsInvisible);
    type.Property("IsInWater", &PlayerController::IsInWater);
    type.Property("HasDoorKey", &PlayerController::HasDoorKey);
    type.Method("EnableMovement", &PlayerController::EnableMovement);
    type.Method("EnterLevel", &PlayerController::EnterLevel);
    type.Method("SaveHealth", &PlayerController::SaveHealth);
    type.Method("CollectedInvisibility", &PlayerController::CollectedInvisibility);
    type.Method("CollectedSpeedBoost", &PlayerController::CollectedSpeedBoost);
    type.Method("UseDoorKey", &PlayerController::UseDoorKey);
    type.Method("Revive", &PlayerController::Revive);
}
