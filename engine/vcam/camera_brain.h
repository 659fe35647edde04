#pragma once
// CameraBrain: sits on the main camera and places it where the live virtual
// camera says, every late update.
//
// Each late update (early among late hooks, after target groups have moved):
// 1. The best virtual camera (see virtual_camera.h) becomes live. When that
//    changes, the old one stops being live and CameraActivated is raised with
//    (new camera, previous camera); either may be nullptr (the previous one
//    when there was none or it was destroyed).
// 2. The live camera's placement is computed. After a change, with
//    m_BlendTime > 0 and a previous camera, the pose moves linearly from the
//    pose the main camera had at the change (position lerp, rotation slerp,
//    field of view lerp) to the live placement over m_BlendTime seconds;
//    otherwise it cuts.
// 3. With m_ApplyImpulses, the world's impulse offset (impulse.h) is added to
//    the position.
// 4. The brain's object takes the pose; a Camera on it takes the field of view.
// With no live camera the main camera is left where it is. Time is scaled
// unless m_IgnoreTimeScale. Disabling the brain lets its live camera go.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/vcam/virtual_camera.h"

namespace engine {

class CameraBrain : public Behaviour {
    ENGINE_TYPE(CameraBrain, Behaviour)
public:
    static constexpr int kExecutionOrder = -100;

    float m_BlendTime = 0.0f;
    bool m_IgnoreTimeScale = false;
    bool m_ApplyImpulses = true;

    // (new live camera, previous live camera).
    Event<VirtualCamera*, VirtualCamera*> CameraActivated;

    int ExecutionOrder() const override { return kExecutionOrder; }

    VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    // 0 at the change, 1 when the blend is over (1 when not blending).
    float BlendProgress() const;

protected:
    void OnLateUpdate() override;
    void OnDeactivate() override;

private:
    void Choose();
    VirtualCameraState CurrentPose() const;
    void Apply(VirtualCameraState pose);

    Ref<VirtualCamera> _live;
    bool _justWentLive = false;
    bool _blending = false;
    float _blendElapsed = 0.0f;
    VirtualCameraState _blendFrom;
};

}  // namespace engine
