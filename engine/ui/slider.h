#pragma once
// Slider: a value between m_MinValue and m_MaxValue (rounded to whole numbers
// when m_WholeNumbers), set by code or by pressing and dragging along its
// rectangle while interactable.
// - SetValue notifies (the wired m_OnValueChanged calls with the value as
//   their dynamic argument, then ValueChanged) only when the value changes;
//   SetValueWithoutNotify changes it silently.
// - The fill (m_FillRect) and the handle (m_HandleRect) follow the value: for
//   a horizontal slider the fill's anchors span 0..normalized value along x
//   and the handle's anchors sit at the normalized value (reversed for the
//   right-to-left and top-to-bottom directions).
// - A pointer maps to the normalized position of the point along the
//   slider's own rectangle in the slider's direction.
#include "engine/core/enum_info.h"
#include "engine/core/event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/wired_event.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENGINE_ENUM(SliderDirection)

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
    ENGINE_TYPE(Slider, Selectable)
public:
    float m_MinValue = 0;
    float m_MaxValue = 1;
    bool m_WholeNumbers = false;
    float m_Value = 0;
    SliderDirection m_Direction = SliderDirection::LeftToRight;
    Ref<RectTransform> m_FillRect;
    Ref<RectTransform> m_HandleRect;
    WiredEvent m_OnValueChanged;
    Event<float> ValueChanged;

    float Value() const { return Constrain(m_Value); }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    // Re-constrains the value (notifying when it changes).
    void SetRange(float minValue, float maxValue);

    void OnPointerDown(const PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

protected:
    void OnActivate() override { UpdateVisuals(); }

private:
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);
};

}  // namespace engine::ui
