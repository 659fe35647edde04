#pragma once
// RectTransform: the interface rectangle of an object, next to its Transform.
//
// Layout fields (all in the parent rectangle's units):
// - anchors min/max: corners of the anchor box as fractions of the parent's
//   rectangle (0,0 bottom-left, 1,1 top-right);
// - size delta: the rectangle's size minus the anchor box's size, so
//   size = parent size x (anchor max - anchor min) + size delta;
// - pivot: the point the rectangle turns and scales about, as a fraction of
//   its own size; the local rectangle is (-pivot x size, size);
// - anchored position: where the pivot sits relative to the anchor reference
//   point, which is the parent's rectangle at Lerp(anchor min, anchor max,
//   pivot). An object whose parent has no rectangle treats the parent
//   rectangle as a zero-sized one at the parent's origin.
//
// The Transform's local x, y follow the layout fields: placing writes them
// (z is kept). The Transform stays the one place the world reads, so code may
// also move the object through its Transform (tweens, SetPosition, SetParent
// with its world placement kept): the next read or placement adopts that move
// into the anchored position. Setters place at once; setters that change the
// rectangle (size, anchors, pivot) also re-place the rectangles below. Fields
// written directly (scene loading, cloning, the debug panel) are placed at
// creation and by the canvases' layout pass (see canvas_update.h).
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/math/rect.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace engine::ui {

enum class RectAxis { Horizontal = 0, Vertical = 1 };
ENGINE_ENUM(RectAxis)

class RectTransform final : public Behaviour {
    ENGINE_TYPE(RectTransform, Behaviour)
public:
    // Placed in a creation batch after canvases and before everything else.
    static constexpr int kExecutionOrder = -900;

    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_Pivot{0.5f, 0.5f};
    Vec2 m_AnchoredPosition;
    Vec2 m_SizeDelta{100, 100};

    int ExecutionOrder() const override { return kExecutionOrder; }

    Vec2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vec2 anchor);
    Vec2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vec2 anchor);
    Vec2 Pivot() const { return m_Pivot; }
    void SetPivot(Vec2 pivot);
    // Includes a move of the Transform made since the last placement.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    Vec2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);
    // Sets anchors, anchored position and size delta with one placement.
    void SetLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta);
    // Makes the rectangle `size` long along the axis, anchors unchanged.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Lower-left and upper-right corners relative to the anchor box's corners.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);

    Vec2 Size() const;
    // The rectangle in local space: its pivot at the origin.
    Rect GetRect() const;
    // Corners in local space (z 0), then in world space, in the order
    // bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> LocalCorners() const;
    std::array<Vec3, 4> WorldCorners() const;

    // The parent's rectangle, or nullptr.
    RectTransform* ParentRect() const;

    // Writes the Transform's local x, y from the layout fields (after adopting
    // a move of the Transform).
    void Place();
    // Places this rectangle and every rectangle below it.
    void PlaceHierarchy();
    // Takes the Transform's current local x, y as the placement (canvases
    // that drive their own Transform).
    void AdoptTransform();

protected:
    void OnCreate() override { Place(); }

private:
    Vec2 AnchorReference() const;
    bool MovedOutside() const;
    void Sync();
    void PlaceChildren();

    bool _placed = false;
    Vec2 _placedLocal;
};

}  // namespace engine::ui
