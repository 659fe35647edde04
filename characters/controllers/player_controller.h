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
// What holds movement: the core-game pause of the referee, the first 1.5 s
// of a revive, a crewmate's punch, the stun after the imposter's hit.
//
// The role (SetRoleAs, from the referee): the played role becomes the body's,
// the other is switched off; the role's sensor is set up; in the Crewmate
// role the view sensor too, and the death ends nothing here (locomotion 0).
// The role is activated, the follower chain's head gets it, the body is
// spawned and the referee learns whether the player is the imposter. On a
// later level of a mission the saved "health" returns (a value of 0 or less,
// or above 100, reads as 100; 100 with nonPersistentHealth or isMetaSimplified)
// and the saved "armour" (clamped to 0..100; above 0 switches the armour on);
// unless a simplified meta or mission, the health bar shows.
//
// Every frame, unless the level is completed: in the Imposter role the kill
// check (the imposter role, movement allowed, not venting or vaulting: the
// action, or on a bonus level always, or with playerEmpowered in true form a
// stick pushed beyond 0.1 squared, calls the kill; a kill marks the swing and
// clears the action); in the Crewmate role the punch of an assistant devil,
// the suspicion (each clears the action) and the dead-body check (an unseen
// body nearer than 6 units with no obstacle between is found); then the
// water probe (a 2-unit ray down from 1 above the feet on the water layers:
// in water the player is invisible and swims).
//
// When it starts the body wears the skin manager's saved player skin
// (ChangeSkin: worn and made the switcher's default); with none saved it keeps
// the skin it was authored with.
//
// Sequences (each a chain of calls that dies with the player): the
// invisibility pick-up (8 s semi-transparent, then a 2 s blink and visible
// again; the sound of its end 1 s into the blink, real time); the speed
// pick-up (m_SpeedBoostDuration, a second one restarts it); the vault (0.1 s
// onto the point's start facing its direction, then collider off and, 0.1 s
// later, over 1.5 / the role's speed seconds to its next position; a role
// without speed takes 1.5 s); the jump pad (0.1 s turn, 0.45 s flight); a
// vault or pad jump is refused while one runs or during the kill swing; the
// portal (fade out at 0.25 s, moved at 0.6, transition in at 0.8, fade in at
// 1.15, done at 1.3); the door key (0.5 s rise and turn, 1 s flight to the
// holder); the entry (canvas off, transition at 0.75 s, shown, spawned and
// canvas on at 1.1); the exit (health saved, canvas off, hidden at 0.25 s,
// the completion at 0.6). Without a canvas holder the canvas steps do
// nothing. The imposter's blow on the player's crewmate takes
// DAMAGE_TO_PLAYER; one that does not kill stuns for 2 s of real time.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "characters/controllers/character_controller.h"
#include "characters/data/skin.h"
#include "core/environment/parkour_point.h"
#include "core/managers/game_mode.h"
#include "engine/core/event.h"
#include "engine/math/vec3.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace Corvale::Character::Roles {
class Crewmate;
class Imposter;
class PlayerData;
}  // namespace Corvale::Character::Roles
namespace Corvale::Character::Abilities {
class FollowTargetController;
}
namespace Corvale::Managers {
enum class LevelStates;
}
namespace Corvale::Environment {
class PortalPoint;
}
namespace Corvale::Seams {
class PlayerCanvasSwitch;
}

namespace Corvale::Character::Controllers {

class NpcController;

class PlayerController final : public CharacterController {
    ENGINE_TYPE(PlayerController, CharacterController)
public:
    static constexpr float kKillSwingSpeedFactor = 0.5f;
    static constexpr float kSpeedFactor = 1.1f;
    static constexpr float kKillSwingTurnFactor = 0.2f;
    static constexpr float kSpeedPowerUpBonus = 1.65f;
    static constexpr std::string_view HEALTH_VALUE = "health";
    static constexpr std::string_view ARMOUR_VALUE = "armour";
    static constexpr const char* kStartBlinkingToVisibility = "StartBlinkingToVisibility";
    static constexpr const char* kSpeedBoostEnded = "SpeedBoostEnded";
    static constexpr float kDeadBodyFindDistance = 6;
    static constexpr float kEmpoweredStickSqr = 0.1f;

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
    engine::Ref<engine::GameObject> m_KeyHolder;
    engine::Ref<engine::Transform> m_KeyUsePosition;
    engine::Ref<engine::ParticleSystem> m_HitVFX;
    engine::Ref<engine::ParticleSystem> m_StunnedVFX;
    engine::Ref<engine::ParticleSystem> m_TransitionInVFX;
    engine::Ref<engine::ParticleSystem> m_TransitionOutVFX;
    engine::Ref<engine::ParticleSystem> m_WaterSplashVFX;
    engine::Ref<engine::Transform> m_TrailHolder;
    engine::Ref<engine::GameObject> m_SwimmingObject;
    // The player's own canvas, off while the player leaves or enters the level.
    engine::Ref<Seams::PlayerCanvasSwitch> m_PlayerCanvasHolder;

    // Events.
    engine::Callback<bool> PlayerGotInvisible;
    engine::Callback<bool> PlayerIsInWater;
    engine::Callback<> GotDoorKey;
    engine::Callback<bool> PlayerTeleporting;
    // (vaulting or jumping; the pad jump names no vault point)
    engine::Callback<bool, engine::Ref<Environment::ParkourPoint>> PlayerParkouring;
    engine::Callback<engine::Ref<Roles::Crewmate>> CrewmateRevived;
    // A freed NPC's cage has opened.
    engine::Callback<engine::Ref<NpcController>> PlayerOpenedNPCCage;
    engine::Callback<> ExitingLevel;

    static PlayerController* Instance();

    Roles::Imposter* Imposter() const;
    Roles::Crewmate* Crewmate() const;
    Abilities::FollowTargetController* FollowTargetController() const {
        return _followTargetController.Get();
    }
    bool IsGrounded() const { return _isGrounded; }
    bool CanMove() const { return _canMove; }
    bool IsInvisible() const { return _isInvisible; }
    bool IsInWater() const { return _isInWater; }
    bool IsKilling() const { return _isKilling; }
    bool IsParkouring() const { return _isParkouring; }
    bool IsTeleporting() const { return _isTeleporting; }
    bool HasSpeedBoost() const { return _hasSpeedBoost; }
    bool HasDoorKey() const { return _hasDoorKey; }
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
    void EnterLevel();
    void ExitLevel(std::function<void()> completion);
    void SaveHealth();
    void SetAsInvisible(bool value, bool semiTransparent);
    void InvisibilityFinished();
    void CollectedInvisibility();
    void CollectedSpeedBoost();
    void SpeedBoostEnded();
    // Wears the skin and makes it the skin switcher's default.
    void ChangeSkin(Skins::Skin skin);
    // The vault over the point's obstacle.
    void Parkour(Environment::ParkourPoint& point);
    void SteppedOnJumpingPad(engine::Vec3 landing);
    // The portal sequence to the point's x and z.
    void TeleportTo(Environment::PortalPoint& portalPoint);
    void CollectedDoorKey(engine::GameObject& key);
    bool UseDoorKey();
    void ReviveCrewmate(Roles::Crewmate& crewmate);
    // Raises PlayerOpenedNPCCage.
    void OpenedNPCCage(NpcController& npc);
    // The AI imposter's blow on the player's crewmate; true when it killed.
    bool ImposterAttackedPlayerCrewmate();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;
    void OnUpdate() override;

private:
    // The ground ray: sets the ground layer and distance; whether standing.
    bool CheckIfGrounded();
    void Move();
    void OnLevelReady();
    void OnGameReady();
    void OnKillAnimation(bool swinging);
    void OnLevelStateChanged(Managers::LevelStates state);
    void OnGameCompleted();
    void RestoreHealth();
    void KillCheck();
    void AssistantDevilCheck();
    void SuspectCheck();
    void DeadBodyCheck();
    void WaterCheck();
    void SetTrailsEmitting(bool emitting);
    void SetVisible(bool visible, bool instant);
    // The vault's jump from the point's start to its next position.
    void VaultOver(const engine::Ref<Environment::ParkourPoint>& point);
    // The end of a vault or pad jump.
    void EndParkour();
    void SetCanvasAsEnabled(bool enabled);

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
    bool _isInvisible = false;
    bool _isInWater = false;
    bool _hasDoorKey = false;
    std::vector<engine::Ref<engine::TrailRenderer>> _trails;
};

}  // namespace Corvale::Character::Controllers
