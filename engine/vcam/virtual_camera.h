#pragma once
// VirtualCamera: one way of placing the main camera. The CameraBrain on the
// main camera makes one virtual camera live at a time and places the camera
// where the live one says.
//
// Placement (computed by the brain for the live camera, every late update):
// - position: the follow target's world position plus m_FollowOffset (a
//   world-space offset); without a follow target, the virtual camera's own
//   position. With m_Damping > 0 the position closes in on that point with a
//   time constant of m_Damping seconds (1 - e^(-dt / m_Damping) of the gap per
//   update); a camera that has just gone live starts on the point.
// - rotation: with m_Aim LookAt and a look-at target, facing the target's
//   world position (world up); otherwise the virtual camera's own rotation.
// - field of view: m_FieldOfView.
// The placement is written back onto the virtual camera's own transform.
//
// Choosing the live camera: among the virtual cameras that are active and
// enabled, the highest m_Priority wins; on a tie the one activated (made
// active and enabled) most recently.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace engine {

enum class VirtualCameraAim { KeepRotation, LookAt };
ENGINE_ENUM(VirtualCameraAim)

struct VirtualCameraState {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60.0f;
};

class VirtualCamera : public Behaviour {
    ENGINE_TYPE(VirtualCamera, Behaviour)
public:
    int m_Priority = 10;
    Ref<Transform> m_Follow;
    Ref<Transform> m_LookAt;
    Vec3 m_FollowOffset{0.0f, 0.0f, -10.0f};
    float m_Damping = 0.0f;
    VirtualCameraAim m_Aim = VirtualCameraAim::LookAt;
    float m_FieldOfView = 60.0f;

    int Priority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }
    void SetFollow(Transform* target) { m_Follow = Ref<Transform>(target); }
    void SetLookAt(Transform* target) { m_LookAt = Ref<Transform>(target); }
    Vec3 FollowOffset() const { return m_FollowOffset; }
    void SetFollowOffset(Vec3 offset) { m_FollowOffset = offset; }

    // The brain made this camera live (and it has not left since).
    bool IsLive() const { return _live; }
    // Order of the latest activation among all virtual cameras (0: never).
    uint64_t ActivationSerial() const { return _activationSerial; }
    // The placement of the latest update.
    const VirtualCameraState& State() const { return _state; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class CameraBrain;

    // Computes the placement for a step of `deltaTime`; `snap` skips damping.
    const VirtualCameraState& UpdateState(float deltaTime, bool snap);

    bool _live = false;
    uint64_t _activationSerial = 0;
    VirtualCameraState _state;
};

}  // namespace engine
