/*
 * Registers the component and its mode field with the type system.
 */
#include "engine/render/camera_depth_texture.h"

ENGINE_DEFINE_TYPE(engine::CameraDepthTexture, "CameraDepthTexture") {
    type.Field("m_Mode", &engine::CameraDepthTexture::m_Mode);
}
