#pragma once
// CameraConfig: one camera configuration of the level cameras (two are
// authored; CameraABTest applies one by the remote switch zoomedOutCamera).
// Rotations are Euler angles in degrees; ranges are (near, far).
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/scene/asset.h"

namespace Corvale {

class CameraConfig final : public engine::Asset {
    ENGINE_TYPE(CameraConfig, engine::Asset)
public:
    engine::Vec3 m_FollowCamRotation;
    engine::Vec3 m_FollowCamFollowOffset;
    engine::Vec3 m_KillCamRotation;
    engine::Vec3 m_KillCamFollowOffset;
    engine::Vec3 m_ChaseCamRotation;
    engine::Vec3 m_ChaseCamFollowOffset;
    engine::Vec2 m_KillCamDistanceRangeForDeadCrewMate;
    engine::Vec2 m_KillCamDistanceRangeForAliveCrewMate;
    engine::Vec2 m_ChaseCamDistanceRange;
};

}  // namespace Corvale
