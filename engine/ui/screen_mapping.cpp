/*
 * Converts points between the screen and a rectangle's local space: one way by meeting a ray with
 * the rectangle's plane, the other by projecting a world point. The overloads that take a
 * projector do the arithmetic; those without one first ask CanvasMapping for it and return nothing
 * when the canvas maps nothing. The centre and containment helpers build on these, so an unmapped
 * rectangle has no centre and contains no point.
 */
#include "engine/ui/screen_mapping.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

constexpr float kDegenerate = 1e-6f;

// The canvas's way of mapping screen points: false when it maps none.
bool CanvasMapping(const RectTransform& rect, const ScreenProjector*& projector) {
    const Canvas* canvas = rect.GetComponentInParent<Canvas>(true);
    if (!canvas || !canvas->MapsScreen()) return false;
    // Null is a valid answer here and means overlay placement, so callers must go by the returned
    // bool, not by the pointer.
    projector = canvas->IsScreenOverlay() ? nullptr : canvas->Projector();
    return true;
}

}  // namespace

std::optional<Vec2> ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen,
                                            const ScreenProjector* projector) {
    const Transform& transform = rect.transform();
    const Vec3 scale = transform.LossyScale();
    // A rectangle flattened in x or y has no unique local point to map back to. The z scale is not
    // tested, as the result keeps only x and y.
    if (std::abs(scale.x) < kDegenerate || std::abs(scale.y) < kDegenerate) return std::nullopt;
    const ScreenRay ray =
        projector ? projector->RayThrough(screen) : ScreenRay{ToVec3(screen), Vec3::Forward()};
    const Vec3 normal = transform.Forward();
    const float facing = Dot(ray.direction, normal);
    // Near zero the ray runs along the plane, and the division below would give a huge or infinite
    // distance.
    if (std::abs(facing) < kDegenerate) return std::nullopt;
    // For an unrotated rectangle at z 5, the overlay point (100, 50) gives 5 / 1 = 5 and hits the
    // plane at (100, 50, 5).
    const float distance = Dot(transform.Position() - ray.origin, normal) / facing;
    // Only a camera has a side behind it; an overlay line counts in both directions, so a
    // rectangle at negative z still maps.
    if (projector && distance < 0) return std::nullopt;
    return XY(transform.InverseTransformPoint(ray.origin + ray.direction * distance));
}

Vec2 WorldToScreenPoint(Vec3 world, const ScreenProjector* projector) {
    return projector ? XY(projector->ScreenPointOf(world)) : XY(world);
}

Vec2 LocalPointToScreenPoint(const RectTransform& rect, Vec2 local,
                             const ScreenProjector* projector) {
    return WorldToScreenPoint(rect.transform().TransformPoint(ToVec3(local)), projector);
}

std::optional<Vec2> ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen) {
    const ScreenProjector* projector = nullptr;
    if (!CanvasMapping(rect, projector)) return std::nullopt;
    return ScreenPointToLocalPoint(rect, screen, projector);
}

std::optional<Vec2> LocalPointToScreenPoint(const RectTransform& rect, Vec2 local) {
    const ScreenProjector* projector = nullptr;
    if (!CanvasMapping(rect, projector)) return std::nullopt;
    return LocalPointToScreenPoint(rect, local, projector);
}

std::optional<Vec2> ScreenCenterOf(const RectTransform& rect) {
    return LocalPointToScreenPoint(rect, rect.GetRect().Center());
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen) {
    const std::optional<Vec2> local = ScreenPointToLocalPoint(rect, screen);
    return local && rect.GetRect().Contains(*local);
}

}  // namespace engine::ui
