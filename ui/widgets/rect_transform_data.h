#pragma once
// RectTransformData: a copy of an interface rectangle's layout (anchored
// position, size delta, anchors, pivot, local rotation as Euler degrees in
// [0, 360), local scale) that can be applied to another rectangle. Its
// defaults are a fresh rectangle's.
#include "engine/core/type_builder.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/ui/rect_transform.h"

namespace Corvale::UI {

struct RectTransformData {
    ENGINE_RECORD(RectTransformData)
    engine::Vec2 m_AnchoredPosition;
    engine::Vec2 m_SizeDelta{100, 100};
    engine::Vec2 m_AnchorMin{0.5f, 0.5f};
    engine::Vec2 m_AnchorMax{0.5f, 0.5f};
    engine::Vec2 m_Pivot{0.5f, 0.5f};
    engine::Vec3 m_Rotation;
    engine::Vec3 m_Scale = engine::Vec3::One();
    // The rectangle an author picked to copy from; a copy clears it.
    engine::Ref<engine::ui::RectTransform> _rectToCopyFrom;

    // Fills this record from the rectangle and returns a copy of it.
    RectTransformData CopyFromProvidedRect(const engine::ui::RectTransform& rect);
    // Sets anchored position, minimum and maximum anchors, pivot, size delta,
    // local rotation and local scale, in this order.
    void SetToRectTransform(engine::ui::RectTransform& target) const;
};

}  // namespace Corvale::UI
