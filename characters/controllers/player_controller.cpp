#include "characters/controllers/player_controller.h"

#include <algorithm>
#include <memory>

#include "characters/abilities/character_health.h"
#include "characters/abilities/follow_target_controller.h"
#include "characters/abilities/nearby/nearby_character_monitor.h"
#include "characters/controllers/character_manager.h"
#include "characters/power_ups/power_ups_manager.h"
#include "characters/roles/crewmate.h"
#include "characters/roles/imposter.h"
#include "characters/roles/player_data.h"
#include "core/asset_singletons/game_layer_masks.h"
#include "core/configuration/game_layers.h"
#include "core/constants/anim_hashes.h"
#include "core/environment/level_specifics.h"
#include "core/input/input_controller.h"
#include "core/managers/audio_controller.h"
#include "core/managers/level_controller.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/schedule/scheduler.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "foundation/vibration/haptic_vibration.h"

namespace Corvale::Character::Controllers {

namespace {

using Managers::GameMode;
using Managers::GameModes;
using Managers::LevelController;

constexpr float kGroundRayLift = 0.5f;
constexpr float kGroundRayLength = 4.0f;
constexpr float kFallingSpeed = -0.2f;
constexpr float kLandingDistance = 1.5f;
constexpr float kMovingSpeed = 0.1f;
constexpr float kBeltPush = 4.0f;
constexpr double kKillSwingHapticSeconds = 0.4;
constexpr double kReviveLockSeconds = 1.5;
constexpr double kReviveHideSeconds = 2.5;
constexpr float kReviveDamageWindow = 2;
constexpr int kReviveHeal = 100;
constexpr int kHideBarAbove = 30;

void SetLocomotion(engine::Animator* anim, float value) {
    if (anim) anim->SetFloat(Constants::AnimHashes::REGULAR_LOCOMOTION, value);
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
    engine::SceneInstance<PlayerController>::Claim(*this, engine::InstancePolicy::LatestWins);
    CharacterController::OnCreate();
    if (Roles::Imposter* imposter = m_Imposter.Get()) imposter->Init(*this);
    if (Roles::Crewmate* crewmate = m_Crewmate.Get()) crewmate->Init(*this);
    if (!m_Imposter || !m_Crewmate) {
        engine::Log::Error("PlayerController on '{}': both player roles are needed", Name());
    }
    _followTargetController = GetComponent<Abilities::FollowTargetController>();
    LevelController* referee = LevelController::Instance();
    if (!referee) {
        engine::Log::Error("PlayerController on '{}': no LevelController in the scene", Name());
        return;
    }
    referee->GameReady.Add(*this, [this] { OnLevelReady(); });
    referee->GameReady.Add(*this, [this] { OnGameReady(); });
    referee->CoreGameFunctionlityPaused.Add(*this, [this](bool paused) { _canMove = !paused; });
}

void PlayerController::OnStart() {
    if (Abilities::CharacterHealth* bar = HealthBar.Get()) bar->SetHealth(100, false, false);
}

void PlayerController::OnDestroy() {
    engine::SceneInstance<PlayerController>::Release(*this);
}

void PlayerController::OnLevelReady() {
    engine::Log::Info("Level Is Ready");
    if (GameMode::Mode() != GameModes::Imposter) return;
    const CharacterManager* registry = CharacterManager::Instance();
    if (Roles::Imposter* imposter = registry ? registry->Imposter() : nullptr) {
        imposter->KillAnimation.Add(*this, [this](bool swinging) { OnKillAnimation(swinging); });
    }
}

void PlayerController::OnGameReady() {
    engine::Component* notPlayed = GameMode::Mode() == GameModes::Imposter
                                       ? static_cast<engine::Component*>(m_Crewmate.Get())
                                       : static_cast<engine::Component*>(m_Imposter.Get());
    if (notPlayed) world().Destroy(*notPlayed);
}

void PlayerController::OnKillAnimation(bool swinging) {
    _isKilling = swinging;
    if (swinging) {
        engine::Schedule::After(kKillSwingHapticSeconds,
                                [] { Pellbrook::Vibration::HapticVibration::TriggerLightImpact(); },
                                {.time = engine::TimeBase::Real, .owner = this});
    } else {
        _hidingCheckEnabled = true;
    }
}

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
    if (mode == GameModes::Crewmate) {
        if (auto* view = CrewmateVisibilityCharacterMonitor.Get()) {
            view->gameObject().SetActive(true);
            view->Init(nullptr, VisibilityRange(), true);
        } else {
            engine::Log::Error("PlayerController on '{}': no view-radius sensor", Name());
        }
    }
    played->SetAsActived();
    SetIsSpawned(true);
    if (LevelController* referee = LevelController::Instance()) {
        referee->SetIsPlayerImposter(dynamic_cast<Roles::Imposter*>(played) != nullptr);
    }
}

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
                                        if (bar && bar->Health() > kHideBarAbove) bar->Hide();
                                    },
                                    {.time = engine::TimeBase::Real, .owner = this});
                            },
                            {.owner = this});
}

void PlayerController::OnPhysicsStep() {
    const LevelController* referee = LevelController::Instance();
    if (referee && referee->IsStarted()) Move();
}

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

void PlayerController::Move() {
    engine::Rigidbody* body = rigid.Get();
    if (!body) return;
    engine::Animator* anim = Anim();
    const float startVelocityY = body->Velocity().y;
    const bool grounded = CheckIfGrounded();
    if (!grounded && !_hasJumpedOff && startVelocityY < kFallingSpeed) {
        if (_groundDistance > m_JumpDistance) {
            engine::Log::Info("Y Vel: {}", startVelocityY);
            _hasJumpedOff = true;
            _isLanding = false;
            if (anim) anim->SetTrigger(Constants::AnimHashes::JUMP_STARTED);
        }
    } else if (_hasJumpedOff && !_isLanding && _groundDistance < kLandingDistance) {
        _isLanding = true;
        if (anim) anim->SetTrigger(Constants::AnimHashes::JUMP_LANDED);
    }
    if (_hasJumpedOff && grounded) {
        _hasJumpedOff = false;
        if (const Managers::AudioController* audio = Managers::AudioController::Instance()) {
            Managers::AudioController::Play(audio->JumpLandingSFX, 1);
        }
    }
    _isGrounded = grounded;
    body->SetVelocity(engine::Vec3::Zero());
    body->SetAngularVelocity(engine::Vec3::Zero());

    const LevelController* referee = LevelController::Instance();
    if (referee && referee->IsCompleted()) return;

    engine::Vec3 horizontal;
    if (!IsDead() && !_isParkouring && !_isTeleporting && _canMove) {
        engine::Vec2 stick = Input::InputController::Movement();
        if (stick.Length() > 1) stick = stick.Normalized();
        const Roles::CharacterRole* role = Role();
        float speed = role ? role->MovementSpeed() : 0;
        const PowerUps::PowerUpsManager* powerUps = PowerUps::PowerUpsManager::Instance();
        if (powerUps && powerUps->HasPowerUpEquipped(PowerUps::PowerUp::SpeedBoost) &&
            !_hasSpeedBoost) {
            speed += kSpeedPowerUpBonus;
        }
        const float factor = _isKilling ? kKillSwingSpeedFactor : kSpeedFactor;
        horizontal = engine::Vec3{stick.x, 0, stick.y} * (speed * factor);

        float vertical = 0;
        const bool onRaisedGround =
            _groundLayer == Configuration::GameLayers::GROUND && transform().Position().y > 0;
        if (!grounded || onRaisedGround) {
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
            if (horizontal.Length() > kMovingSpeed && angle > 90) {
                share = 0.75f + 0.25f * engine::Clamp01((180 - angle) / 90);
            }
            if (anim) anim->SetSpeed(2 - share);
            body->SetVelocity(body->Velocity() + BeltDirection() * (share * kBeltPush));
        }

        if (horizontal.Length() > kMovingSpeed) {
            const float turn = _isKilling     ? kKillSwingTurnFactor
                               : m_PlayerData ? m_PlayerData->m_RotateSpeed
                                              : 0.0f;
            transform().SetRotation(engine::Quat::Lerp(
                transform().Rotation(), engine::Quat::LookRotation(horizontal), turn));
            _lastMovedAt = engine::Time::Now();
            _hidingCheckEnabled = true;
        }
    }
    SetLocomotion(anim, horizontal.Length());
}

void PlayerController::SetWalkingOnConveyorBelt(bool onBelt, engine::Vec3 direction) {
    if (!onBelt) {
        if (engine::Animator* anim = Anim()) anim->SetSpeed(1);
    }
    CharacterController::SetWalkingOnConveyorBelt(onBelt, direction);
}

void PlayerController::WalkToLevelEndPoint(engine::Vec3 endPosition) {
    engine::Transform& own = transform();
    auto start = std::make_shared<engine::Vec3>(own.Position());
    engine::Ref<PlayerController> self(this);
    engine::Tween walk =
        engine::Tweens::Float(
            0, 1, 1,
            [self, start, endPosition](float t) {
                PlayerController* player = self.Get();
                if (!player) return;
                const float e = engine::EaseValue(engine::Ease::InOutSine, t);
                player->transform().SetPosition(engine::Lerp(*start, endPosition, e));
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

}  // namespace Corvale::Character::Controllers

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
    type.Method("EnableMovement", &PlayerController::EnableMovement);
    type.Method("Revive", &PlayerController::Revive);
}
