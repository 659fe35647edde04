/*
 * Keeps a slider's value within its range and its fill and handle in step with it. A press or drag
 * becomes a fraction of the slider's own rectangle, then a value, and ends in Set like the public
 * setters; Set constrains, updates the visuals and then notifies. The direction is split into an
 * axis and a reversal, used alike for placing the visuals and for reading the pointer, so both
 * agree on where a value lies.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/screen_mapping.h"

namespace engine::ui {
namespace {

bool Reversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

int AxisOf(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}

}  // namespace

float Slider::Constrain(float value) const {
    // Sorting the limits lets a range run downwards: with a minimum of 10 and a maximum of 0, a
    // value of 12 becomes 10.
    const float lo = std::min(m_MinValue, m_MaxValue);
    const float hi = std::max(m_MinValue, m_MaxValue);
    value = Clamp(value, lo, hi);
    return m_WholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
    // An empty range has no fraction to compute, so the slider counts as being at its start.
    if (m_MinValue == m_MaxValue) return 0;
    return InverseLerp(m_MinValue, m_MaxValue, Value());
}

void Slider::SetNormalizedValue(float normalized) {
    // In the range 0 to 10, 0.25 gives 2.5, which Constrain rounds to 3 when whole numbers are on.
    SetValue(Lerp(m_MinValue, m_MaxValue, normalized));
}

void Slider::SetRange(float minValue, float maxValue) {
    m_MinValue = minValue;
    m_MaxValue = maxValue;
    // Passes the old value through the new limits: narrowing 0..10 to 0..5 turns 8 into 5 and
    // notifies.
    SetValue(m_Value);
}

void Slider::Set(float value, bool notify) {
    const float before = m_Value;
    m_Value = Constrain(value);
    // Comes before the early return because a new range can move the visuals without changing the
    // value: 5 sits at 0.5 in 0..10 but at 0.25 in 0..20.
    UpdateVisuals();
    if (m_Value == before || !notify) return;
    // Value and visuals are already up to date here, so a wired call that reads the slider sees
    // the new state. The type is qualified because plain Value names the member function in this
    // class.
    m_OnValueChanged.Invoke(*this, "OnValueChanged", engine::Value(m_Value));
    ValueChanged.Raise(m_Value);
}

void Slider::UpdateVisuals() {
    const int axis = AxisOf(m_Direction);
    const float t = NormalizedValue();
    // Works on a copy of the vector and replaces one component, so the anchors across the slider's
    // direction stay as authored.
    auto along = [axis](Vec2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = m_FillRect.Get()) {
        const bool reversed = Reversed(m_Direction);
        // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        fill->SetLayout(along(fill->AnchorMin(), reversed ? 1 - t : 0),
                        along(fill->AnchorMax(), reversed ? 1 : t), fill->AnchoredPosition(),
                        fill->SizeDelta());
    }
    if (RectTransform* handle = m_HandleRect.Get()) {
        const float at = Reversed(m_Direction) ? 1 - t : t;
        handle->SetLayout(along(handle->AnchorMin(), at), along(handle->AnchorMax(), at),
                          handle->AnchoredPosition(), handle->SizeDelta());
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const std::optional<Vec2> local = ScreenPointToLocalPoint(*rect, screen);
    // Without a local point the value stays as it was.
    if (!local) return;
    const Rect bounds = rect->GetRect();
    const int axis = AxisOf(m_Direction);
    float t = axis == 0 ? InverseLerp(bounds.XMin(), bounds.XMax(), local->x)
                        : InverseLerp(bounds.YMin(), bounds.YMax(), local->y);
    // A point a quarter of the way from the left is 0.25, or 0.75 on a right-to-left slider.
    if (Reversed(m_Direction)) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    // The value jumps to the pressed point at once, without waiting for a drag.
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) {
    event.useDragThreshold = false;
}

void Slider::OnDrag(const PointerEventData& event) {
    if (IsInteractable()) SetFromPointer(event.position);
}

ENGINE_DEFINE_ENUM(SliderDirection, "SliderDirection", LeftToRight, RightToLeft, BottomToTop,
                   TopToBottom)

}  // namespace engine::ui

ENGINE_DEFINE_TYPE(engine::ui::Slider, "Slider") {
    using engine::ui::Slider;
    type.Field("m_MinValue", &Slider::m_MinValue);
    type.Field("m_MaxValue", &Slider::m_MaxValue);
    type.Field("m_WholeNumbers", &Slider::m_WholeNumbers);
    type.Field("m_Value", &Slider::m_Value);
    type.Field("m_Direction", &Slider::m_Direction);
    type.Field("m_FillRect", &Slider::m_FillRect);
    type.Field("m_HandleRect", &Slider::m_HandleRect);
    type.Field("m_OnValueChanged", &Slider::m_OnValueChanged);
    // Registered so that a wired call can name it, for instance to pass on another slider's
    // Dynamic value.
    type.Method("SetValue", &Slider::SetValue);
}
