#pragma once
// ActionCamera: one of the level's action cameras. Each wraps a virtual camera
// (m_Camera) and knows what it follows; the camera director makes exactly one
// of them live at a time.
//
// - When created it finds the object tagged "Player" and takes its player
//   controller and transform.
// - SetupCamera (virtual): the virtual camera follows and looks at the player.
// - Initialize (virtual): logs "Camera Initialization - PlayerController is
//   null" when the player is missing; stores it and makes the virtual camera
//   follow and look at it.
// - StartCamera: SetupCamera, priority 100, live. StopCamera: priority 0, not
//   live. The virtual-camera brain blends over to the highest priority.
// - SetFollowOffset: the virtual camera's follow offset. SetCameraAngle: the
//   virtual camera's world rotation becomes (angle, 0, 0).
#include "engine/core/behaviour.h"
#include "engine/core/transform.h"
#include "engine/math/vec3.h"
#include "engine/vcam/virtual_camera.h"

namespace Corvale::Character::Controllers {
class PlayerController;
}

namespace Corvale::Cameras {

class ActionCamera : public engine::Behaviour {
    ENGINE_TYPE(ActionCamera, engine::Behaviour)
public:
    static constexpr int kLivePriority = 100;
    static constexpr int kIdlePriority = 0;

    // Authored.
    engine::Ref<engine::VirtualCamera> m_Camera;

    engine::Ref<Character::Controllers::PlayerController> player;
    engine::Ref<engine::Transform> playerTransform;

    bool IsLive() const { return _isLive; }

    virtual void SetupCamera();
    virtual void Initialize(Character::Controllers::PlayerController* playerController);

    void StartCamera();
    void StopCamera();
    void SetFollowOffset(engine::Vec3 offset);
    void SetCameraAngle(float angle);

protected:
    void OnCreate() override;
    // The virtual camera follows and looks at `target` (none clears both).
    void Aim(engine::Transform* target);

private:
    bool _isLive = false;
};

}  // namespace Corvale::Cameras
