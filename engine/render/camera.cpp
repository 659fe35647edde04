/*
 * Converts points between world, viewport and screen space, builds the drawing matrices and
 * resolves the main camera and the depth texture flags. World points pass through view space, then
 * the viewport, then pixels; the way back reverses those steps. Both directions share HalfExtent,
 * so they must keep using it alike to stay inverses. Aspect and pixel size are read from
 * ScreenSettings on each call, not stored.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera_depth_texture.h"
#include "engine/render/screen_settings.h"

namespace engine {
namespace {

// Depth used for points in the camera plane, keeping their side.
constexpr float kMinDepth = 1e-6f;

// Keeps a perspective divide away from zero without changing the side of the camera. An exact 0
// counts as in front.
float SafeDepth(float z) {
    if (std::fabs(z) >= kMinDepth) return z;
    return z < 0 ? -kMinDepth : kMinDepth;
}

}  // namespace

ENGINE_DEFINE_ENUM(DepthTextureMode, "DepthTextureMode", None, Depth, DepthNormals, MotionVectors)

Camera* Camera::Main() {
    World* world = World::Current();
    return world ? Main(*world) : nullptr;
}

Camera* Camera::Main(const World& world) {
    for (Camera* camera : world.FindObjectsOfType<Camera>()) {
        if (camera->Enabled() && camera->CompareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

float Camera::Aspect() const {
    return world().System<ScreenSettings>().Aspect();
}

int Camera::PixelWidth() const {
    return world().System<ScreenSettings>().Width();
}

int Camera::PixelHeight() const {
    return world().System<ScreenSettings>().Height();
}

DepthTextureMode Camera::EffectiveDepthTextureMode() const {
    // Requests are merged into a local copy, so a flag drops out once its component stops
    // requesting and the camera's own field stays as set.
    DepthTextureMode mode = m_DepthTextureMode;
    for (const CameraDepthTexture* request : GetComponents<CameraDepthTexture>()) {
        if (request->IsRequesting()) mode = mode | request->m_Mode;
    }
    return mode;
}

// Only the Depth bit changes. Clearing it does not stop a CameraDepthTexture from requesting
// depth.
void Camera::SetDepthFlag(bool on) {
    m_DepthTextureMode = on ? m_DepthTextureMode | DepthTextureMode::Depth
                            : Without(m_DepthTextureMode, DepthTextureMode::Depth);
}

Mat4 Camera::WorldToCameraMatrix() const {
    // Unit scale keeps the object's own scale out of the view.
    return Mat4::TRS(transform().Position(), transform().Rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::ProjectionMatrix() const {
    if (!m_Orthographic) {
        return Mat4::Perspective(m_FieldOfView, Aspect(), m_NearClipPlane, m_FarClipPlane);
    }
    const Vec2 half = HalfExtent();
    return Mat4::Ortho(-half.x, half.x, -half.y, half.y, m_NearClipPlane, m_FarClipPlane);
}

Vec3 Camera::WorldToView(Vec3 world) const {
    // Undoes ViewToWorld in reverse order: position off first, then rotation.
    return Inverse(transform().Rotation()) * (world - transform().Position());
}

Vec3 Camera::ViewToWorld(Vec3 view) const {
    return transform().Position() + transform().Rotation() * view;
}

Vec2 Camera::HalfExtent() const {
    const float aspect = Aspect();
    if (m_Orthographic) return {m_OrthographicSize * aspect, m_OrthographicSize};
    // A field of view of 60 gives tan(30 degrees), about 0.577; with aspect 2 the half width is
    // about 1.155.
    const float tanHalf = std::tan(m_FieldOfView * 0.5f * kDeg2Rad);
    return {tanHalf * aspect, tanHalf};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 view = WorldToView(world);
    const Vec2 half = HalfExtent();
    // In perspective the visible extent grows with depth, so the divisor includes it; in
    // orthographic it is the same at every depth.
    const float scale = m_Orthographic ? 1.0f : SafeDepth(view.z);
    const float ndcX = view.x / (half.x * scale);
    const float ndcY = view.y / (half.y * scale);
    // Maps [-1, 1] to [0, 1] and returns the true depth, not the adjusted one. Orthographic with
    // size 5 and aspect 2, view point (5, 0, 10) gives (0.75, 0.5, 10).
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, view.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec2 half = HalfExtent();
    // This direction only multiplies, so depth 0 needs no guard; in perspective every viewport
    // point then lands on the camera position.
    const float scale = m_Orthographic ? 1.0f : viewport.z;
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    return ViewToWorld({ndcX * half.x * scale, ndcY * half.y * scale, viewport.z});
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    // Divides by the pixel size, so width and height must not be zero. Depth passes through
    // unchanged.
    return {screen.x / static_cast<float>(PixelWidth()),
            screen.y / static_cast<float>(PixelHeight()), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()),
            viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

CameraRay Camera::ViewportPointToRay(Vec2 viewport) const {
    // In perspective the near distance must not be 0, or the origin falls on the camera position
    // and leaves no direction to normalise.
    const Vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, m_NearClipPlane});
    const Vec3 direction =
        m_Orthographic ? transform().Forward() : (origin - transform().Position()).Normalized();
    return {origin, direction};
}

CameraRay Camera::ScreenPointToRay(Vec2 screen) const {
    // The depth of 0 is a filler; only x and y go on to the ray.
    const Vec3 viewport = ScreenToViewportPoint({screen.x, screen.y, 0.0f});
    return ViewportPointToRay({viewport.x, viewport.y});
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::Camera, "Camera") {
    using engine::Camera;
    type.Field("m_Orthographic", &Camera::m_Orthographic);
    // Within 1 to 179 the half angle stays between 0.5 and 89.5 degrees, where its tangent is
    // positive and finite.
    type.Field("m_FieldOfView", &Camera::m_FieldOfView).Range(1, 179);
    type.Field("m_OrthographicSize", &Camera::m_OrthographicSize);
    type.Field("m_NearClipPlane", &Camera::m_NearClipPlane);
    type.Field("m_FarClipPlane", &Camera::m_FarClipPlane);
    type.Field("m_Depth", &Camera::m_Depth);
    type.Field("m_BackgroundColor", &Camera::m_BackgroundColor);
    type.Field("m_CullingMask", &Camera::m_CullingMask);
    type.Field("m_DepthTextureMode", &Camera::m_DepthTextureMode);
}
