/*
 * Copies one of two authored configurations onto the level cameras at creation. The remote switch
 * picks the configuration, Place writes rotation and follow offset to the virtual cameras, and the
 * distance ranges go straight into the chase and kill camera components. Each camera is handled
 * separately, so a missing one does not hold back the rest.
 */
#include "core/cameras/camera_ab_test.h"

#include "characters/game_switches.h"
#include "core/cameras/chase_camera.h"
#include "core/cameras/kill_camera.h"
#include "engine/log/log.h"
#include "engine/math/quat.h"

namespace Corvale {

namespace {

void Place(engine::VirtualCamera* camera, engine::Vec3 rotation, engine::Vec3 offset) {
    if (!camera) return;
    // Sets the local rotation, so a rotated parent still adds its own;
    // ActionCamera::SetCameraAngle sets the world rotation instead.
    camera->transform().SetLocalRotation(engine::Quat::Euler(rotation));
    camera->SetFollowOffset(offset);
}

}  // namespace

void CameraABTest::OnCreate() {
    const bool zoomedOut = Character::SwitchOn(&Managers::GameConfigABTest::zoomedOutCamera);
    // There is no fallback to the other configuration: with the switch on and B missing, the
    // cameras stay as authored even if A is set.
    CameraConfig* config = (zoomedOut ? m_CameraConfigB : m_CameraConfigA).Get();
    if (!config) {
        engine::Log::Error("CameraABTest '{}' has no camera configuration {}", Name(),
                           zoomedOut ? "B" : "A");
        return;
    }
    _applied = engine::Ref<CameraConfig>(config);
    // Only reports. The steps below test each reference again and skip just the empty ones.
    if (!m_FollowCam || !m_KillCam || !m_ChaseCam || !m_ChaseCamRef || !m_KillCamRef) {
        engine::Log::Error("CameraABTest '{}' is missing a camera; those are left as authored",
                           Name());
    }
    Place(m_FollowCam.Get(), config->m_FollowCamRotation, config->m_FollowCamFollowOffset);
    Place(m_ChaseCam.Get(), config->m_ChaseCamRotation, config->m_ChaseCamFollowOffset);
    Place(m_KillCam.Get(), config->m_KillCamRotation, config->m_KillCamFollowOffset);
    if (Cameras::ChaseCamera* chase = m_ChaseCamRef.Get()) {
        chase->m_DistanceRange = config->m_ChaseCamDistanceRange;
    }
    if (Cameras::KillCamera* kill = m_KillCamRef.Get()) {
        // The kill camera's plain m_DistanceRange is the one for dead crewmates; alive ones have a
        // separate field.
        kill->m_DistanceRange = config->m_KillCamDistanceRangeForDeadCrewMate;
        kill->m_DistanceRangeForAliveCrewmates = config->m_KillCamDistanceRangeForAliveCrewMate;
    }
}

}  // namespace Corvale

ENGINE_DEFINE_TYPE(Corvale::CameraABTest, "CameraABTest") {
    using Corvale::CameraABTest;
    type.Field("m_CameraConfigA", &CameraABTest::m_CameraConfigA);
    type.Field("m_CameraConfigB", &CameraABTest::m_CameraConfigB);
    type.Field("m_FollowCam", &CameraABTest::m_FollowCam);
    type.Field("m_KillCam", &CameraABTest::m_KillCam);
    type.Field("m_ChaseCam", &CameraABTest::m_ChaseCam);
    type.Field("m_ChaseCamRef", &CameraABTest::m_ChaseCamRef);
    type.Field("m_KillCamRef", &CameraABTest::m_KillCamRef);
}
