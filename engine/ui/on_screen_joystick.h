#pragma once
// OnScreenJoystick: turns a finger dragged on it into two axes of the input
// system (m_HorizontalAxis, m_VerticalAxis; "Horizontal" and "Vertical" by
// default). Its object needs a raycast target (an image or a touch region)
// over the area that takes the finger.
// - The first finger that goes down on it is followed until it lifts; others
//   are ignored meanwhile.
// - Offset = the finger's point in the joystick's rectangle (local units)
//   minus the origin: the press point (PressPoint) or the rectangle's centre
//   (Centre), shortened to m_MovementRange. Axes = offset / m_MovementRange,
//   so each is -1..1 and together they have length at most 1.
// - The handle (m_Handle) sits at its rest anchored position plus the offset.
// - The values follow the finger from its press on, with no drag threshold.
//   Releasing, deactivating or disabling sets both axes to 0 and the handle
//   back to rest.
// - While not interactable (a canvas group above forbids it) a new press is
//   ignored.
// Axes combine with other sources by magnitude (input_system.h).
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

enum class JoystickOrigin { PressPoint, Centre };
ENGINE_ENUM(JoystickOrigin)

class OnScreenJoystick : public Behaviour,
                         public IPointerDownHandler,
                         public IInitializePotentialDragHandler,
                         public IDragHandler,
                         public IPointerUpHandler {
    ENGINE_TYPE(OnScreenJoystick, Behaviour)
public:
    float m_MovementRange = 100;
    std::string m_HorizontalAxis = "Horizontal";
    std::string m_VerticalAxis = "Vertical";
    JoystickOrigin m_Origin = JoystickOrigin::PressPoint;
    Ref<RectTransform> m_Handle;

    // The axes it gives now.
    Vec2 Value() const { return _value; }
    bool IsHeld() const { return _pointerId.has_value(); }

    void OnPointerDown(const PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    void OnCreate() override;
    void OnDeactivate() override { Release(); }

private:
    void Follow(Vec2 screen);
    void Apply(Vec2 offset);
    void Release();

    std::optional<int> _pointerId;
    Vec2 _origin;
    Vec2 _value;
    Vec2 _handleRest;
};

}  // namespace engine::ui
