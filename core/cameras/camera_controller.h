#pragma once
// CameraController: the level's camera director (static Instance: the latest
// created). It owns the action cameras on its own object, one per class, and
// keeps exactly one of them live, switching on the level's states and on the
// role events of the player's imposter or of the NPC imposter.
//
// Creation (after the level state and the camera configuration): publishes
// Instance, registers m_MainCamera as the settings' main camera, finds the
// player by the tag "Player", initialises the cameras (once: every
// ActionCamera on its object gets Initialize(player) and is registered under
// its class; a second one of a class is an authoring error, logged and left
// out; then the debug overrides below), and listens to the level state.
// When it starts it listens to the power-up picker's closing: with only
// missions simplified (isMissionSimplified on, isMetaSimplified off) it goes
// to the LevelStartCamera.
//
// Level states ("simplified" as above):
// - LevelInitialized: PowerUpPickingCamera on a PowerUp level, or simplified
//   on the first level of a mission; otherwise LevelStartCamera.
// - GameModeSet: simplified, LevelStartCamera; else PowerUpPickingCamera when
//   the level offers power-ups; else no change.
// - LevelStarted (not on a PowerUp level): FollowCamera, and once per level it
//   follows the roles: the player's own imposter (Imposter role) or the NPC
//   imposter (Crewmate role).
// - LevelCompleted on a bonus level: BonusRescueCamera while NPCs follow the
//   player, then BonusShopCamera 1 s of real time after the referee's
//   AllFollowingNPCExitted; with no follower BonusShopCamera at once.
// Player imposter (nothing while the player is inside a vent): a kill puts the
// KillCamera on the victims and the alive crewmates; a chase change puts the
// ChaseCamera on the player and the chasers; the kill coming back with
// m_FocusLastNpc on frames the last alive crewmate (custom weights 0, 2), or
// goes back to the FollowCamera when more or none are alive.
// NPC imposter (Crewmate role): its chase change matters only when the
// player's own chase controller (PlayerChaseController's Instance; a level
// without one has the player chase no one) is among the chasers (and the
// player is not inside a vent): chasing frames player and imposter (custom
// 0, 2); chase over empties the chase camera to the player and goes back to
// FollowCamera. Its capture by the player's body goes back to FollowCamera.
// A missing player, role or NPC imposter is logged and its reactions skipped.
//
// SetCameraToAction ignores none and the current camera; logs "Setting Camera
// to Action <class>"; takes the current one down as LastCamera and makes the
// new one current and live. Nothing returns to LastCamera by itself.
//
// Debug settings (process-wide): OverrideCameraSettings gives the follow, kill
// and chase cameras OverrideCameraAngle and OverrideCameraFollowPos at
// initialisation and on UpdateOverrideCameraPos; ZoomedInCamera sets their
// offsets to (0, 12, -12), (0, 13, -11.7) and (0, 14, -12.5) at
// initialisation. They run after CameraABTest's configuration, so they win.
#include <map>

#include "core/cameras/action_camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/type_info.h"
#include "engine/math/vec3.h"
#include "engine/render/camera.h"

namespace Corvale::Managers {
enum class LevelStates;
}
namespace Corvale::Character::Roles {
class Imposter;
}

namespace Corvale::Cameras {

class CameraController final : public engine::Behaviour {
    ENGINE_TYPE(CameraController, engine::Behaviour)
public:
    // After the level state, settings and referee, and after CameraABTest.
    static constexpr int kExecutionOrder = -600;
    static constexpr double kBonusShopDelaySeconds = 1;

    // Authored.
    engine::Ref<engine::Camera> m_MainCamera;
    bool m_FocusLastNpc = false;

    // Process-wide debug settings.
    static inline bool ZoomedInCamera = false;
    static inline bool OverrideCameraSettings = false;
    static inline engine::Vec3 OverrideCameraFollowPos{0, 12, -12};
    static inline float OverrideCameraAngle = 40;

    static CameraController* Instance();

    ActionCamera* CurrentCamera() const { return _currentCamera.Get(); }
    ActionCamera* LastCamera() const { return _lastCamera.Get(); }

    // The registered camera of that class; none for an unregistered class or
    // one that does not derive directly from ActionCamera.
    ActionCamera* GetCamera(const engine::TypeInfo& type) const;
    template <typename T>
    T* GetCamera() const {
        return static_cast<T*>(GetCamera(T::StaticType()));
    }

    void SetCameraToAction(ActionCamera* camera);
    void SetCameraRenderingOn(bool on);
    // Repeats the override step of the initialisation.
    void UpdateOverrideCameraPos();

    int ExecutionOrder() const override { return kExecutionOrder; }

    // The debug settings back to their start-up values.
    static void ResetForTests();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Initialize();
    void OnLevelStateChanged(Managers::LevelStates state);
    void OnLevelCompleted();
    void FollowTheRoles();
    void FollowThePlayerImposter();
    void FollowTheNpcImposter();
    void FocusLastCrewmate();
    template <typename T>
    void Switch() {
        SetCameraToAction(GetCamera<T>());
    }

    engine::Ref<Character::Controllers::PlayerController> _player;
    engine::Ref<Character::Roles::Imposter> _otherImposter;
    std::map<const engine::TypeInfo*, engine::Ref<ActionCamera>> _allCameras;
    engine::Ref<ActionCamera> _currentCamera;
    engine::Ref<ActionCamera> _lastCamera;
    bool _followingRoles = false;
    bool _waitingForFollowers = false;
};

}  // namespace Corvale::Cameras
