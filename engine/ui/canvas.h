#pragma once
// Canvas: the root of an interface tree, or a nested canvas inside one.
//
// Render modes (a nested canvas follows its root canvas's mode):
// - ScreenSpaceOverlay: the root rectangle covers the screen. Its Transform
//   is driven so that world x, y are screen pixels: it stands at the screen's
//   centre, unrotated, scaled by the scale factor, and its size is the screen
//   size divided by the scale factor (canvas units).
// - ScreenSpaceCamera: the same rectangle, placed m_PlaneDistance in front of
//   the camera named by m_WorldCamera and scaled to fill its view. Without a
//   camera projector it behaves as an overlay.
// - WorldSpace: placed and sized by its own fields like any object; screen
//   points reach it only through m_WorldCamera's projector.
// The camera is found as the first component of m_WorldCamera's object that
// implements ScreenProjector.
//
// Drawing order (and the order in which casts find targets, top-most first):
// overlay canvases above camera-space and world-space ones; then by sorting
// order (higher on top); then by hierarchy order (later in a depth-first walk
// of the objects on top, so later siblings draw over earlier ones and children
// over their parents). A nested canvas draws with its root's sorting order
// unless m_OverrideSorting gives it its own.
//
// A canvas shows (and takes casts) while its object is active and it and
// every canvas above it are enabled.
#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/core/game_object.h"
#include "engine/ui/screen_projector.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
ENGINE_ENUM(RenderMode)

class Canvas final : public Behaviour {
    ENGINE_TYPE(Canvas, Behaviour)
public:
    // Canvases place themselves first in a creation batch.
    static constexpr int kExecutionOrder = -1000;

    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    Ref<GameObject> m_WorldCamera;
    float m_PlaneDistance = 100;

    int ExecutionOrder() const override { return kExecutionOrder; }

    // The nearest canvas on an ancestor, or nullptr for a root canvas.
    Canvas* ParentCanvas() const;
    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    Canvas& RootCanvas();
    const Canvas& RootCanvas() const;

    RenderMode EffectiveRenderMode() const { return RootCanvas().m_RenderMode; }
    // The order this canvas draws with (see above).
    int SortingOrder() const;
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    // Canvas units to screen pixels: the root's scaler, 1 without one.
    float ScaleFactor() const;
    // The root's camera projector, or nullptr.
    const ScreenProjector* Projector() const;
    // True when screen points map onto the canvas: always for overlay and
    // camera space, with a projector for world space.
    bool MapsScreen() const;
    // True when screen points map as for an overlay (no projector involved).
    bool IsScreenOverlay() const;
    bool IsShown() const;

    // Drives a root screen-space canvas's Transform and rectangle from the
    // screen (see above); nothing for world space or nested canvases.
    void UpdatePlacement();

protected:
    void OnCreate() override;
};

}  // namespace engine::ui
