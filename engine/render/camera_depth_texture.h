#pragma once
// CameraDepthTexture: asks the Camera on its object for camera textures while
// it is active and enabled (a shading effect that reads scene depth). Remove
// the request by destroying the component (it stops counting at once) or by
// disabling it; the camera's own m_DepthTextureMode is never touched.
#include "engine/core/behaviour.h"
#include "engine/render/camera.h"

namespace engine {

class CameraDepthTexture : public Behaviour {
    ENGINE_TYPE(CameraDepthTexture, Behaviour)
public:
    DepthTextureMode m_Mode = DepthTextureMode::Depth;

    // Counts towards the camera's effective mode right now.
    bool IsRequesting() const { return IsActiveAndEnabled() && !IsDestroyPending(); }
};

}  // namespace engine
