#pragma once
// Camera: how the world is seen, perspective or orthographic.
//
// The camera looks along its object's forward axis (+z) with its up axis as
// screen up; scale is ignored. The aspect and the pixel size come from the
// world's ScreenSettings.
//
// Coordinates:
//   screen    pixels, origin at the bottom-left corner, x right, y up; z is the
//             depth: the distance in front of the camera along its forward axis
//             (view-space z, negative behind the camera).
//   viewport  the same with x and y normalised to [0, 1].
// Points in the camera's own plane (depth 0) project as if they lay a hair in
// front of it, far off screen.
//
// The main camera is the first active and enabled Camera, in creation order,
// on an object tagged "MainCamera".
//
// Depth texture: a camera renders one when its own m_DepthTextureMode asks for
// it or while an active and enabled CameraDepthTexture on its object requests
// it (EffectiveDepthTextureMode()).
#include <cstdint>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/math/color.h"
#include "engine/math/layer_mask.h"
#include "engine/math/mat4.h"
#include "engine/math/vec2.h"
#include "engine/render/camera_ray.h"

namespace engine {

// Flags: which camera textures the renderer must produce.
enum class DepthTextureMode : uint32_t { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
ENGINE_ENUM(DepthTextureMode)

constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr DepthTextureMode operator&(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr DepthTextureMode Without(DepthTextureMode mode, DepthTextureMode flag) {
    return static_cast<DepthTextureMode>(static_cast<uint32_t>(mode) &
                                         ~static_cast<uint32_t>(flag));
}
constexpr bool HasFlag(DepthTextureMode mode, DepthTextureMode flag) {
    return (mode & flag) == flag && flag != DepthTextureMode::None;
}

inline constexpr std::string_view kMainCameraTag = "MainCamera";

class Camera : public Behaviour {
    ENGINE_TYPE(Camera, Behaviour)
public:
    bool m_Orthographic = false;
    float m_FieldOfView = 60.0f;      // vertical, degrees (perspective)
    float m_OrthographicSize = 5.0f;  // half the view height, world units (orthographic)
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 1000.0f;
    float m_Depth = 0.0f;  // drawing order among cameras, lower first
    Color m_BackgroundColor = Color::Black();
    LayerMask m_CullingMask = LayerMask::Everything();
    DepthTextureMode m_DepthTextureMode = DepthTextureMode::None;

    // The main camera of the current world (or of `world`), or nullptr.
    static Camera* Main();
    static Camera* Main(const World& world);

    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    // Depth texture --------------------------------------------------------
    // The camera's own flags combined with those requested by active and
    // enabled CameraDepthTexture components on its object.
    DepthTextureMode EffectiveDepthTextureMode() const;
    bool RendersDepthTexture() const {
        return HasFlag(EffectiveDepthTextureMode(), DepthTextureMode::Depth);
    }
    // Sets or clears the Depth flag of m_DepthTextureMode.
    void SetDepthFlag(bool on);

    // Matrices for drawing (see engine/math/mat4.h for the conventions).
    Mat4 WorldToCameraMatrix() const;
    Mat4 ProjectionMatrix() const;

    // Conversions ----------------------------------------------------------
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // From the near plane through the point: along the line of sight
    // (perspective) or along the forward axis (orthographic).
    CameraRay ViewportPointToRay(Vec2 viewport) const;
    CameraRay ScreenPointToRay(Vec2 screen) const;

private:
    // View space (x right, y up, z forward from the camera) and back.
    Vec3 WorldToView(Vec3 world) const;
    Vec3 ViewToWorld(Vec3 view) const;
    // Half the view extent at depth 1 (perspective) or in world units
    // (orthographic): (half width, half height).
    Vec2 HalfExtent() const;
};

}  // namespace engine
