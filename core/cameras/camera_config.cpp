/*
 * Registers the nine authored values that CameraABTest copies onto the level cameras. The follow,
 * kill and chase cameras each have a rotation and a follow offset; the chase camera adds one
 * distance range and the kill camera two, for dead and alive crewmates.
 */
#include "core/cameras/camera_config.h"

ENGINE_DEFINE_TYPE(Corvale::CameraConfig, "CameraConfig") {
    using Corvale::CameraConfig;
    type.Field("m_FollowCamRotation", &CameraConfig::m_FollowCamRotation);
    type.Field("m_FollowCamFollowOffset", &CameraConfig::m_FollowCamFollowOffset);
    type.Field("m_KillCamRotation", &CameraConfig::m_KillCamRotation);
    type.Field("m_KillCamFollowOffset", &CameraConfig::m_KillCamFollowOffset);
    type.Field("m_ChaseCamRotation", &CameraConfig::m_ChaseCamRotation);
    type.Field("m_ChaseCamFollowOffset", &CameraConfig::m_ChaseCamFollowOffset);
    type.Field("m_KillCamDistanceRangeForDeadCrewMate",
               &CameraConfig::m_KillCamDistanceRangeForDeadCrewMate);
    type.Field("m_KillCamDistanceRangeForAliveCrewMate",
               &CameraConfig::m_KillCamDistanceRangeForAliveCrewMate);
    type.Field("m_ChaseCamDistanceRange", &CameraConfig::m_ChaseCamDistanceRange);
}
