/*
 * Finds a canvas's place in its tree and fits a root screen-space canvas to the screen. The canvas
 * tree is not cached: each query walks the parents again, and render mode, scale factor and
 * projector are read from the root. UpdatePlacement is called at creation and has to be called
 * again to follow a change of screen size, camera or scaler. It sets the rectangle's fields, then
 * the transform, then lets the rectangle adopt the transform.
 */
#include "engine/ui/canvas.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/math/quat.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// Puts `transform` at a world position, rotation and uniform world scale,
// touching it only where it differs (a canvas is placed every pass).
void PlaceInWorld(Transform& transform, Vec3 position, Quat rotation, float scale) {
    if (transform.Position() != position) transform.SetPosition(position);
    if (transform.Rotation() != rotation) transform.SetRotation(rotation);
    // The local scale is the wanted world scale divided by the parent's: 2 under a parent scaled
    // by 4 gives 0.5. An axis the parent scales to 0 cannot be divided by, so it takes the wanted
    // scale as it is.
    const Vec3 parentScale = transform.Parent() ? transform.Parent()->LossyScale() : Vec3::One();
    auto divide = [scale](float by) { return by != 0 ? scale / by : scale; };
    const Vec3 localScale{divide(parentScale.x), divide(parentScale.y), divide(parentScale.z)};
    if (transform.LocalScale() != localScale) transform.SetLocalScale(localScale);
}

// Where the screen point's ray meets the plane through `point` facing `normal`.
Vec3 OnPlane(const ScreenProjector& projector, Vec2 screen, Vec3 point, Vec3 normal) {
    const ScreenRay ray = projector.RayThrough(screen);
    const float facing = Dot(ray.direction, normal);
    // A ray parallel to the plane has no single meeting point and would divide by zero below, so
    // the plane's own point stands in.
    if (facing == 0) return point;
    // The distance along the ray is the gap measured along the normal, divided by `facing`: a
    // plane 100 away met at a facing of 0.5 lies 200 along the ray.
    return ray.origin + ray.direction * (Dot(point - ray.origin, normal) / facing);
}

}  // namespace

void Canvas::OnCreate() {
    world().System<EventSystem>();
    // Must come before UpdatePlacement, which does nothing on an object without a rectangle.
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    UpdatePlacement();
}

Canvas* Canvas::ParentCanvas() const {
    for (Transform* t = transform().Parent(); t; t = t->Parent()) {
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* parent = root->ParentCanvas()) root = parent;
    return *root;
}

const Canvas& Canvas::RootCanvas() const {
    return const_cast<Canvas*>(this)->RootCanvas();
}

int Canvas::SortingOrder() const {
    if (IsRootCanvas() || m_OverrideSorting) return m_SortingOrder;
    // Climbs to the nearest ancestor that overrides sorting, or else to the root. With a root at
    // 0, a middle canvas overriding with 5 and a plain canvas inside that, the innermost draws
    // with 5. The parent is not null here, since a root has already returned.
    return ParentCanvas()->SortingOrder();
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    const auto* scaler = root.GetComponent<CanvasScaler>();
    // A disabled scaler counts as none.
    if (!scaler || !scaler->Enabled() || root.m_RenderMode == RenderMode::WorldSpace) return 1;
    return scaler->ScaleFor(root.world().System<InputSystem>().ScreenSize());
}

const ScreenProjector* Canvas::Projector() const {
    const GameObject* camera = RootCanvas().m_WorldCamera.Get();
    if (!camera) return nullptr;
    for (const auto& component : camera->Components()) {
        if (auto* projector = dynamic_cast<const ScreenProjector*>(component.get())) {
            return projector;
        }
    }
    return nullptr;
}

bool Canvas::MapsScreen() const {
    return EffectiveRenderMode() != RenderMode::WorldSpace || Projector() != nullptr;
}

bool Canvas::IsScreenOverlay() const {
    const RenderMode mode = EffectiveRenderMode();
    return mode == RenderMode::ScreenSpaceOverlay ||
           (mode == RenderMode::ScreenSpaceCamera && Projector() == nullptr);
}

bool Canvas::IsShown() const {
    if (!gameObject().ActiveInHierarchy()) return false;
    // ActiveInHierarchy covers the objects but not whether each canvas component is enabled, so
    // the canvases above are checked one by one.
    for (const Canvas* canvas = this; canvas; canvas = canvas->ParentCanvas()) {
        if (!canvas->Enabled()) return false;
    }
    return true;
}

void Canvas::UpdatePlacement() {
    if (!IsRootCanvas() || m_RenderMode == RenderMode::WorldSpace) return;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Vec2 screen = world().System<InputSystem>().ScreenSize();
    const float scale = ScaleFactor();
    rect->m_AnchorMin = Vec2::Zero();
    rect->m_AnchorMax = Vec2::Zero();
    rect->m_Pivot = {0.5f, 0.5f};
    // In canvas units: a 1920 by 1080 screen at scale factor 2 gives 960 by 540, which the
    // transform's scale of 2 brings back to pixels in the overlay case.
    rect->m_SizeDelta = screen / scale;

    const ScreenProjector* projector = IsScreenOverlay() ? nullptr : Projector();
    if (!projector) {
        PlaceInWorld(transform(), ToVec3(screen * 0.5f), Quat::Identity(), scale);
    } else {
        const ScreenRay centre = projector->RayThrough(screen * 0.5f);
        const Vec3 forward = centre.direction;
        const Vec3 middle = centre.origin + forward * m_PlaneDistance;
        // The middles of the four screen edges are cast onto the canvas plane. Left to right gives
        // the visible width and bottom to top the up direction, so the projector needs to supply
        // nothing but rays.
        const Vec3 left = OnPlane(*projector, {0, screen.y * 0.5f}, middle, forward);
        const Vec3 right = OnPlane(*projector, {screen.x, screen.y * 0.5f}, middle, forward);
        const Vec3 bottom = OnPlane(*projector, {screen.x * 0.5f, 0}, middle, forward);
        const Vec3 top = OnPlane(*projector, {screen.x * 0.5f, screen.y}, middle, forward);
        // World width per canvas unit: 40 world units seen across 960 canvas units give 1/24. The
        // width alone sets the scale, which is the same on all axes.
        const float worldScale = Distance(left, right) / rect->m_SizeDelta.x;
        PlaceInWorld(transform(), middle, Quat::LookRotation(forward, (top - bottom).Normalized()),
                     worldScale);
    }
    // Has to follow the placement in both branches, since the rectangle takes over the transform
    // as it stands now.
    rect->AdoptTransform();
}

}  // namespace engine::ui

namespace engine::ui {
ENGINE_DEFINE_ENUM(RenderMode, "RenderMode", ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)
}

ENGINE_DEFINE_TYPE(engine::ui::Canvas, "Canvas") {
    using engine::ui::Canvas;
    type.Field("m_RenderMode", &Canvas::m_RenderMode);
    type.Field("m_SortingOrder", &Canvas::m_SortingOrder);
    type.Field("m_OverrideSorting", &Canvas::m_OverrideSorting);
    type.Field("m_WorldCamera", &Canvas::m_WorldCamera);
    type.Field("m_PlaneDistance", &Canvas::m_PlaneDistance);
}
