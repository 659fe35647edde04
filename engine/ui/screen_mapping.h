#pragma once
// Between screen points (pixels, origin bottom-left) and interface
// rectangles. A screen point becomes a ray: for overlay placement (projector
// nullptr) the line through (x, y) along +z, which lands on the same x, y in
// the world; with a camera projector, the camera's ray. The point on the
// rectangle is where the ray meets the rectangle's plane (in front of the
// camera), taken into the rectangle's local space. A rectangle scaled to zero
// or seen edge-on has no point.
//
// The overloads without a projector use the rectangle's canvas: overlay
// placement for overlay canvases (and camera-space ones without a camera),
// the canvas's projector otherwise; a world-space canvas without a camera, or
// a rectangle under no canvas, maps nothing.
#include <optional>

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/ui/screen_projector.h"

namespace engine::ui {

class RectTransform;

std::optional<Vec2> ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen,
                                            const ScreenProjector* projector);
Vec2 WorldToScreenPoint(Vec3 world, const ScreenProjector* projector);
Vec2 LocalPointToScreenPoint(const RectTransform& rect, Vec2 local,
                             const ScreenProjector* projector);

std::optional<Vec2> ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen);
std::optional<Vec2> LocalPointToScreenPoint(const RectTransform& rect, Vec2 local);
// The screen point of the rectangle's centre (tests and input scripts aim
// with it).
std::optional<Vec2> ScreenCenterOf(const RectTransform& rect);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen);

}  // namespace engine::ui
