#pragma once
// Pointer events the event system sends to components of the object under a
// pointer (a finger) or of its ancestors. A component takes an event by
// deriving from the handler interface next to its component base:
//     class Knob : public Behaviour, public ui::IDragHandler { ... };
// Only active, enabled components receive events. A handler that throws is
// logged and the dispatch goes on.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0;
    // Screen pixels.
    Vec2 position;
    // Change of position since the previous event of this pointer.
    Vec2 delta;
    Vec2 pressPosition;
    // The top-most raycast target under the pointer now, if any.
    Ref<GameObject> hitObject;
    // The object that took the press (its down handler, else its click
    // handler), the one that will get the click, and the one that drags.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerClick;
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    // Drag handlers may clear it when the press is offered to them, so that
    // the drag starts with the first move.
    bool useDragThreshold = true;
    // False once a drag has begun: the release then clicks nothing.
    bool eligibleForClick = true;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// Offered to the drag handler's object when the press lands, before any drag.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

}  // namespace engine::ui
