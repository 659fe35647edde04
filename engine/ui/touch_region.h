#pragma once
// TouchRegion: an invisible raycast target over its whole rectangle that
// reports the pointer events it takes: presses, releases and drags (the
// begin-drag also runs the wired m_OnBeginDrag calls with the pointer's
// screen position as their dynamic argument). Its colour defaults to clear.
#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/wired_event.h"

namespace engine::ui {

class TouchRegion : public Graphic,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler {
    ENGINE_TYPE(TouchRegion, Graphic)
public:
    TouchRegion() { m_Color = Color::Clear(); }

    WiredEvent m_OnBeginDrag;
    Event<const PointerEventData&> PointerDown;
    Event<const PointerEventData&> PointerUp;
    Event<const PointerEventData&> BeginDrag;
    Event<const PointerEventData&> Drag;
    Event<const PointerEventData&> EndDrag;

    void OnPointerDown(const PointerEventData& event) override { PointerDown.Raise(event); }
    void OnPointerUp(const PointerEventData& event) override { PointerUp.Raise(event); }
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override { Drag.Raise(event); }
    void OnEndDrag(const PointerEventData& event) override { EndDrag.Raise(event); }
};

}  // namespace engine::ui
