/*
 * Drives a camera from the registry's best virtual camera at each late update. Choose settles
 * which one is live and may start a blend from the present view; the live camera's pose is then
 * mixed with that start, shifted by impulses and written to the transform and the Camera.
 * _justWentLive carries a switch from Choose into the update that follows and is cleared there.
 */
#include "engine/vcam/camera_brain.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/vcam/impulse.h"
#include "engine/vcam/virtual_camera_registry.h"

namespace engine {

float CameraBrain::BlendProgress() const {
    if (!_blending || m_BlendTime <= 0) return 1.0f;
    // With a blend time of 2 and 0.5 elapsed, progress is 0.25.
    return Clamp01(_blendElapsed / m_BlendTime);
}

VirtualCameraState CameraBrain::CurrentPose() const {
    const Camera* camera = GetComponent<Camera>();
    return {transform().Position(), transform().Rotation(),
            camera ? camera->m_FieldOfView : VirtualCameraState{}.fieldOfView};
}

void CameraBrain::Choose() {
    VirtualCamera* best = world().System<VirtualCameraRegistry>().Best();
    // Identity, not liveness: a live camera that was destroyed is a change.
    if (_live == Ref<VirtualCamera>(best)) return;
    VirtualCamera* previous = _live.Get();
    if (previous) previous->_live = false;
    _live = Ref<VirtualCamera>(best);
    // With no previous camera to come from, or no blend time, the new camera cuts in at once.
    _blending = best && previous && m_BlendTime > 0;
    _blendElapsed = 0.0f;
    // Taken from the brain's own transform, not from the previous camera, so a switch in the
    // middle of a blend continues from the view as it stands.
    if (_blending) _blendFrom = CurrentPose();
    if (best) {
        best->_live = true;
        _justWentLive = true;
    }
    // Raised once the new state is complete; either camera may be null.
    CameraActivated.Raise(best, previous);
}

void CameraBrain::OnLateUpdate() {
    Choose();
    VirtualCamera* live = _live.Get();
    if (!live) return;
    const Clock& clock = world().clock();
    const float delta = m_IgnoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime();

    VirtualCameraState pose = live->UpdateState(delta, _justWentLive);
    if (_blending) {
        // The first frame of a blend stays at progress 0 and so starts exactly at _blendFrom,
        // without a jump.
        if (!_justWentLive) _blendElapsed += delta;
        const float t = BlendProgress();
        pose.position = Lerp(_blendFrom.position, pose.position, t);
        pose.rotation = Quat::Slerp(_blendFrom.rotation, pose.rotation, t);
        pose.fieldOfView = Lerp(_blendFrom.fieldOfView, pose.fieldOfView, t);
        if (t >= 1.0f) _blending = false;
    }
    _justWentLive = false;
    // Added after the blend, so the offset is not scaled by the blend's progress.
    if (m_ApplyImpulses) pose.position += world().System<ImpulseSystem>().Offset();
    Apply(pose);
}

void CameraBrain::Apply(VirtualCameraState pose) {
    transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->m_FieldOfView = pose.fieldOfView;
}

void CameraBrain::OnDeactivate() {
    if (VirtualCamera* live = _live.Get()) live->_live = false;
    // With the reference cleared, the next Choose takes the best camera as new and cuts to it
    // without a blend.
    _live = nullptr;
    _blending = false;
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::CameraBrain, "CameraBrain") {
    using engine::CameraBrain;
    type.Field("m_BlendTime", &CameraBrain::m_BlendTime);
    type.Field("m_IgnoreTimeScale", &CameraBrain::m_IgnoreTimeScale);
    type.Field("m_ApplyImpulses", &CameraBrain::m_ApplyImpulses);
}
