/*
 * Follows each finger from press to release as one entry in _pointers and turns its touches into
 * handler calls. Press picks the press, click and drag targets once; Move and Release reuse them,
 * so a drag keeps its target after the finger has left it. The canvases are laid out before the
 * touches are handled, because the casts read the placed rectangles. Handlers can destroy objects,
 * so targets are read again with Get() between sends.
 */
#include "engine/ui/event_system.h"

#include "engine/core/world.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/execute_events.h"

namespace engine::ui {

void EventSystem::SetEnabled(bool enabled) {
    // Only the flag changes here. _pointers is cleared at the next OnFrameInput, because a handler
    // calling this may still hold a reference to its entry.
    _enabled = enabled;
}

std::vector<RaycastHit> EventSystem::RaycastAll(Vec2 screen) {
    UpdateCanvases(world());
    // The ui:: is needed: the member of the same name hides the free function.
    return ui::RaycastAll(world(), screen);
}

GameObject* EventSystem::TopObjectAt(Vec2 screen) {
    const std::vector<RaycastHit> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().object.Get();
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = _pointers.find(pointerId);
    // The result points into the map, so it is good only until this finger's entry is erased.
    return it == _pointers.end() ? nullptr : &it->second;
}

void EventSystem::OnEndOfFrame() {
    UpdateCanvases(world());
}

void EventSystem::OnFrameInput() {
    UpdateCanvases(world());
    if (!_enabled) {
        // The followed fingers get no up or end-drag event.
        _pointers.clear();
        return;
    }
    const std::vector<Touch> touches = world().System<InputSystem>().Touches();
    // Pointers whose finger is no longer listed were lost: end them quietly.
    std::erase_if(_pointers, [&touches](const auto& entry) {
        for (const Touch& touch : touches) {
            if (touch.fingerId == entry.first) return false;
        }
        return true;
    });
    for (const Touch& touch : touches) {
        if (!_enabled) return;  // a handler switched the system off
        if (touch.phase == TouchPhase::Began) {
            Press(touch);
            continue;
        }
        auto it = _pointers.find(touch.fingerId);
        // A finger that went down while the system was disabled has no entry, and stays ignored
        // until its next Began.
        if (it == _pointers.end()) continue;
        if (touch.phase == TouchPhase::Moved) Move(it->second, touch);
        if (touch.IsOver()) {
            Release(it->second, touch, touch.phase == TouchPhase::Canceled);
            // Erased only after Release, whose handlers are given a reference to this entry.
            _pointers.erase(touch.fingerId);
        }
    }
}

void EventSystem::Press(const Touch& touch) {
    PointerEventData& pointer = _pointers[touch.fingerId];
    // Resets an entry left under the same finger id, so no old target or drag state carries over.
    pointer = PointerEventData{};
    pointer.pointerId = touch.fingerId;
    pointer.position = touch.position;
    pointer.pressPosition = touch.position;
    const std::vector<RaycastHit> hits = ui::RaycastAll(world(), touch.position);
    GameObject* hit = hits.empty() ? nullptr : hits.front().object.Get();
    pointer.hitObject = hit;
    // The entry stays without targets: Pointer() reports the finger, but its moves and release
    // send nothing.
    if (!hit) return;
    GameObject* down = FindHandlerObject<IPointerDownHandler>(hit);
    GameObject* click = FindHandlerObject<IPointerClickHandler>(hit);
    GameObject* drag = FindHandlerObject<IDragHandler>(hit);
    // With no down handler the click target stands in as the press, so an up handler on it still
    // hears the release.
    pointer.pointerPress = down ? down : click;
    pointer.pointerClick = click;
    pointer.pointerDrag = drag;
    if (down) {
        Execute<IPointerDownHandler>(*down, "OnPointerDown",
                                     [&](IPointerDownHandler& h) { h.OnPointerDown(pointer); });
    }
    // Read again through the reference, as OnPointerDown may have destroyed the object.
    if (GameObject* target = pointer.pointerDrag.Get()) {
        Execute<IInitializePotentialDragHandler>(
            *target, "OnInitializePotentialDrag",
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer); });
    }
}

void EventSystem::Move(PointerEventData& pointer, const Touch& touch) {
    // Must come before position is overwritten, or the delta would be zero.
    pointer.delta = touch.position - pointer.position;
    pointer.position = touch.position;
    const std::vector<RaycastHit> hits = ui::RaycastAll(world(), touch.position);
    pointer.hitObject = hits.empty() ? nullptr : hits.front().object;
    GameObject* target = pointer.pointerDrag.Get();
    if (!target) return;
    if (!pointer.dragging) {
        // Compares squares to avoid a root: with threshold 10, a finger at (6, 8) from its press
        // gives 100 >= 100 and counts as far.
        const bool far =
            (touch.position - pointer.pressPosition).SqrLength() >= _dragThreshold * _dragThreshold;
        if (pointer.useDragThreshold && !far) return;
        pointer.dragging = true;
        // Release checks this flag, so a press that became a drag no longer clicks.
        pointer.eligibleForClick = false;
        Execute<IBeginDragHandler>(*target, "OnBeginDrag",
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer); });
    }
    if (GameObject* still = pointer.pointerDrag.Get()) {
        Execute<IDragHandler>(*still, "OnDrag", [&](IDragHandler& h) { h.OnDrag(pointer); });
    }
}

void EventSystem::Release(PointerEventData& pointer, const Touch& touch, bool canceled) {
    // Handles an end point that no Moved reported. A finger pressed at (0, 0) and ended at (20, 0)
    // can begin its drag here, which also rules out the click.
    if (touch.position != pointer.position) Move(pointer, touch);
    pointer.delta = {};
    const std::vector<RaycastHit> hits = ui::RaycastAll(world(), touch.position);
    pointer.hitObject = hits.empty() ? nullptr : hits.front().object;
    if (GameObject* press = pointer.pointerPress.Get()) {
        Execute<IPointerUpHandler>(*press, "OnPointerUp",
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
    }
    GameObject* click = pointer.pointerClick.Get();
    // Comparing handler objects rather than hits lets a press on a button's label and a release on
    // its background still click. A release over nothing finds nullptr, which cannot equal click.
    if (click && !canceled && pointer.eligibleForClick &&
        FindHandlerObject<IPointerClickHandler>(pointer.hitObject.Get()) == click) {
        Execute<IPointerClickHandler>(*click, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(pointer); });
    }
    if (GameObject* drag = pointer.pointerDrag.Get(); drag && pointer.dragging) {
        Execute<IEndDragHandler>(*drag, "OnEndDrag",
                                 [&](IEndDragHandler& h) { h.OnEndDrag(pointer); });
    }
}

}  // namespace engine::ui
