/*
 * Computes where a virtual camera stands and looks, and keeps the registry in step with its
 * activation. UpdateState works in order: goal, damped position, rotation from that position, then
 * write-back to the transform and _state. The stored state is the starting point of the next
 * damped step.
 */
#include "engine/vcam/virtual_camera.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/vcam/virtual_camera_registry.h"

namespace engine {

ENGINE_DEFINE_ENUM(VirtualCameraAim, "VirtualCameraAim", KeepRotation, LookAt)

void VirtualCamera::OnActivate() {
    _activationSerial = world().System<VirtualCameraRegistry>().Activated(*this);
}

void VirtualCamera::OnDeactivate() {
    _live = false;
    world().System<VirtualCameraRegistry>().Deactivated(*this);
}

const VirtualCameraState& VirtualCamera::UpdateState(float deltaTime, bool snap) {
    Transform& own = transform();
    const Transform* follow = m_Follow.Get();
    const Vec3 goal = follow ? follow->Position() + m_FollowOffset : own.Position();
    Vec3 position = goal;
    if (!snap && m_Damping > 0) {
        // The exponential makes damping independent of frame rate for a still goal: with m_Damping
        // 0.5, one step of 0.1 s closes about 18% of the gap, as do two of 0.05 s.
        const float share = 1.0f - std::exp(-deltaTime / m_Damping);
        position = LerpUnclamped(_state.position, goal, share);
    }

    Quat rotation = own.Rotation();
    const Transform* lookAt = m_LookAt.Get();
    if (m_Aim == VirtualCameraAim::LookAt && lookAt) {
        const Vec3 direction = lookAt->Position() - position;
        // A target almost on top of the camera gives no usable direction, so the camera keeps its
        // own rotation.
        if (direction.SqrLength() > kNormalizeThreshold * kNormalizeThreshold) {
            rotation = Quat::LookRotation(direction);
        }
    }

    own.SetPositionAndRotation(position, rotation);
    _state = {position, rotation, m_FieldOfView};
    return _state;
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::VirtualCamera, "VirtualCamera") {
    using engine::VirtualCamera;
    type.Field("m_Priority", &VirtualCamera::m_Priority);
    type.Field("m_Follow", &VirtualCamera::m_Follow);
    type.Field("m_LookAt", &VirtualCamera::m_LookAt);
    type.Field("m_FollowOffset", &VirtualCamera::m_FollowOffset);
    type.Field("m_Damping", &VirtualCamera::m_Damping);
    type.Field("m_Aim", &VirtualCamera::m_Aim);
    type.Field("m_FieldOfView", &VirtualCamera::m_FieldOfView).Range(1, 179);
    type.Property("IsLive", &VirtualCamera::IsLive);
}
