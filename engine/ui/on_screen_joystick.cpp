/*
 * Maps one finger to two virtual axes and a handle position. A press stores the pointer id and the
 * origin; from then on the press and its drags go through Follow, which measures a clamped offset
 * and hands it to Apply. Release ends in Apply too, with a zero offset, so _value, the axes and
 * the handle change together.
 */
#include "engine/ui/on_screen_joystick.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/screen_mapping.h"

namespace engine::ui {

void OnScreenJoystick::OnCreate() {
    if (RectTransform* handle = m_Handle.Get()) _handleRest = handle->AnchoredPosition();
}

void OnScreenJoystick::OnPointerDown(const PointerEventData& event) {
    if (_pointerId || !CanvasGroup::AllowsInteraction(gameObject())) return;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const std::optional<Vec2> local = ScreenPointToLocalPoint(*rect, event.position);
    if (!local) return;
    _pointerId = event.pointerId;
    _origin = m_Origin == JoystickOrigin::Centre ? rect->GetRect().Center() : *local;
    // With a press-point origin this first offset is zero; with Centre it can already be non-zero.
    Follow(event.position);
}

void OnScreenJoystick::OnInitializePotentialDrag(PointerEventData& event) {
    event.useDragThreshold = false;
}

void OnScreenJoystick::OnDrag(const PointerEventData& event) {
    if (_pointerId == event.pointerId) Follow(event.position);
}

void OnScreenJoystick::OnPointerUp(const PointerEventData& event) {
    if (_pointerId == event.pointerId) Release();
}

void OnScreenJoystick::Follow(Vec2 screen) {
    auto* rect = GetComponent<RectTransform>();
    const std::optional<Vec2> local = rect ? ScreenPointToLocalPoint(*rect, screen) : std::nullopt;
    // A point that can't be mapped leaves the last axes and handle position standing.
    if (!local) return;
    // With range 100, a raw offset of (150, 200) is shortened to (60, 80), which Apply reports as
    // 0.6 and 0.8.
    Apply(ClampMagnitude(*local - _origin, m_MovementRange));
}

void OnScreenJoystick::Apply(Vec2 offset) {
    // A range of zero or less gives zero axes instead of dividing by it.
    _value = m_MovementRange > 0 ? offset / m_MovementRange : Vec2{};
    InputSystem& input = world().System<InputSystem>();
    input.SetVirtualAxis(InstanceId(), m_HorizontalAxis, _value.x);
    input.SetVirtualAxis(InstanceId(), m_VerticalAxis, _value.y);
    if (RectTransform* handle = m_Handle.Get()) handle->SetAnchoredPosition(_handleRest + offset);
}

void OnScreenJoystick::Release() {
    const bool held = _pointerId.has_value();
    _pointerId.reset();
    if (held) Apply({});
}

ENGINE_DEFINE_ENUM(JoystickOrigin, "JoystickOrigin", PressPoint, Centre)

}  // namespace engine::ui

ENGINE_DEFINE_TYPE(engine::ui::OnScreenJoystick, "OnScreenJoystick") {
    using engine::ui::OnScreenJoystick;
    type.Field("m_MovementRange", &OnScreenJoystick::m_MovementRange);
    type.Field("m_HorizontalAxis", &OnScreenJoystick::m_HorizontalAxis);
    type.Field("m_VerticalAxis", &OnScreenJoystick::m_VerticalAxis);
    type.Field("m_Origin", &OnScreenJoystick::m_Origin);
    type.Field("m_Handle", &OnScreenJoystick::m_Handle);
}
