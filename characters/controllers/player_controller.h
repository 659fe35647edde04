#pragma once
// PlayerController: the one player body of a level scene (the latest created
// is the instance). It carries both player roles, the imposter and the
// crewmate; the referee gives it one when the level is readied (SetRoleAs) and
// the other is destroyed when the level is ready.
//
// Movement, every physics step while the referee says the level is started:
// - A ground ray (from 0.5 above the body, 4 down, walkable layers) decides
//   grounded (at most m_GroundCheckLength) and the jump state: a fall from
//   higher than m_JumpDistance starts a jump, ground nearer than 1.5 lands it,
//   grounded again ends it with the landing sound.
// - The rigid body is stopped first; nothing more once the level is completed;
//   a dead, vaulting, teleporting or locked body stays still (no gravity).
// - Otherwise the stick (normalised when longer than 1, x along world x, y
//   along world z) times the role's current speed (+1.65 with the speed
//   power-up unless the pick-up runs) times 1.1 (0.5 during the kill swing)
//   is the horizontal velocity. Vertically it falls (min(vy, 0) + gravity x
//   step) when not grounded, or when standing on a GROUND-layer floor above
//   height 0; otherwise 0. The speed pick-up multiplies the whole velocity.
// - On a belt it is carried along (4 units per second, down to 3 when walking
//   against it) and walks faster against it.
// - It turns towards the walking direction (factor m_RotateSpeed per step, 0.2
//   during the kill swing) and sets the skin's "LocomotionBlend".
// What holds movement: the core-game pause of the referee, and the first 1.5 s
// of a revive.
#include "characters/controllers/character_controller.h"
#include "core/managers/game_mode.h"
#include "engine/core/event.h"
#include "engine/math/vec3.h"

namespace Corvale::Character::Roles {
class Crewmate;
class Imposter;
class PlayerData;
}  // namespace Corvale::Character::Roles
namespace Corvale::Character::Abilities {
class FollowTargetController;
}

namespace Corvale::Character::Controllers {

class PlayerController final : public CharacterController {
    ENGINE_TYPE(PlayerController, CharacterController)
public:
    static constexpr float kKillSwingSpeedFactor = 0.5f;
    static constexpr float kSpeedFactor = 1.1f;
    static constexpr float kKillSwingTurnFactor = 0.2f;
    static constexpr float kSpeedPowerUpBonus = 1.65f;

    // Authored.
    engine::Ref<Roles::PlayerData> m_PlayerData;
    engine::Ref<Roles::Imposter> m_Imposter;
    engine::Ref<Roles::Crewmate> m_Crewmate;
    float m_GroundCheckLength = 0;
    float m_GravityForce = 0;
    float m_JumpDistance = 0;
    // The view-radius sensor of the Crewmate role.
    engine::Ref<Abilities::NearbyCharacterMonitoring::NearbyCharacterMonitor>
        CrewmateVisibilityCharacterMonitor;

    // Events.
    engine::Callback<bool> PlayerGotInvisible;
    engine::Callback<bool> PlayerTeleporting;

    static PlayerController* Instance();

    Roles::Imposter* Imposter() const;
    Roles::Crewmate* Crewmate() const;
    Abilities::FollowTargetController* FollowTargetController() const {
        return _followTargetController.Get();
    }
    bool IsGrounded() const { return _isGrounded; }
    bool CanMove() const { return _canMove; }
    // Inside a vent (the vent manager sets it).
    bool IsVenting() const { return _isVenting; }
    void SetIsVenting(bool venting) { _isVenting = venting; }
    // The player's view radius: the tutorial value on tutorial levels, else the
    // default plus the equipped view-range power-up.
    float VisibilityRange() const;

    void EnableMovement(bool enabled) { _canMove = enabled; }
    void SetWalkingOnConveyorBelt(bool onBelt, engine::Vec3 direction) override;
    // The walk-off to a bonus level's end point.
    void WalkToLevelEndPoint(engine::Vec3 endPosition);
    // Gives the body the role (Imposter or Crewmate; others are refused).
    void SetRoleAs(Managers::GameModes mode);
    // After the referee's revive: movement held for 1.5 s, then healed by 100.
    void Revive();
    // The entry sequence on later levels of a mission; none yet.
    void EnterLevel() {}

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;

private:
    // The ground ray: sets the ground layer and distance; whether standing.
    bool CheckIfGrounded();
    void Move();
    void OnLevelReady();
    void OnGameReady();
    void OnKillAnimation(bool swinging);

    engine::Ref<Abilities::FollowTargetController> _followTargetController;
    bool _isKilling = false;
    bool _isParkouring = false;
    bool _isTeleporting = false;
    bool _isGrounded = false;
    int _groundLayer = 0;
    float _groundDistance = 0;
    bool _hasJumpedOff = false;
    bool _isLanding = false;
    bool _canMove = true;
    bool _hasSpeedBoost = false;
    bool _isVenting = false;
    float _lastMovedAt = 0;
    bool _hidingCheckEnabled = false;
};

}  // namespace Corvale::Character::Controllers
