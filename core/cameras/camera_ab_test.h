#pragma once
// CameraABTest: applies one of two camera configurations to the level's
// follow, kill and chase cameras when it is created: B when the remote switch
// zoomedOutCamera is on, A otherwise. The virtual cameras take the local
// rotations and follow offsets; the chase camera its distance range, the kill
// camera its ranges for dead and alive crewmates. It runs before the camera
// director, whose debug overrides therefore win. A missing configuration or
// camera is logged and its part skipped.
#include "core/cameras/camera_config.h"
#include "engine/core/behaviour.h"
#include "engine/vcam/virtual_camera.h"

namespace Corvale::Cameras {
class ChaseCamera;
class KillCamera;
}  // namespace Corvale::Cameras

namespace Corvale {

class CameraABTest final : public engine::Behaviour {
    ENGINE_TYPE(CameraABTest, engine::Behaviour)
public:
    // Before the camera director.
    static constexpr int kExecutionOrder = -650;

    // Authored.
    engine::Ref<CameraConfig> m_CameraConfigA;
    engine::Ref<CameraConfig> m_CameraConfigB;
    engine::Ref<engine::VirtualCamera> m_FollowCam;
    engine::Ref<engine::VirtualCamera> m_KillCam;
    engine::Ref<engine::VirtualCamera> m_ChaseCam;
    engine::Ref<Cameras::ChaseCamera> m_ChaseCamRef;
    engine::Ref<Cameras::KillCamera> m_KillCamRef;

    // The configuration applied at creation, or none.
    const CameraConfig* Applied() const { return _applied.Get(); }

    int ExecutionOrder() const override { return kExecutionOrder; }

protected:
    void OnCreate() override;

private:
    engine::Ref<CameraConfig> _applied;
};

}  // namespace Corvale
