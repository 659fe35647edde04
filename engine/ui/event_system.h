#pragma once
// EventSystem: turns the frame's touches into pointer events on the
// interface. It runs in the input phase right after the input system: it lays
// the canvases out (canvas_update.h), then for each listed touch in order:
// - Began: cast at the point (raycaster.h); from the top-most hit object up,
//   the first object with a down handler gets OnPointerDown and becomes the
//   press; the first with a click handler is remembered as the click target,
//   the first with a drag handler as the drag target (it is offered
//   OnInitializePotentialDrag at once). Nothing below the top-most hit is
//   considered.
// - Moved: once the finger is DragThreshold() pixels or more from where it
//   went down (or at the first move when the drag target cleared
//   useDragThreshold), the drag target gets OnBeginDrag; from then on every
//   move gives it OnDrag.
// - Ended: OnDrag for a last move, OnPointerUp to the press, OnPointerClick to
//   the click target when the top-most hit at the release leads to the same
//   click target and no drag began, then OnEndDrag when dragging.
// - Canceled: as Ended, without the click.
// At the end of every frame it lays the canvases out again, so what tests
// and the drawing layer read is placed.
#include <map>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/input/input_system.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/raycaster.h"

namespace engine::ui {

class EventSystem final : public WorldSystem {
public:
    static constexpr int kPhaseOrder = InputSystem::kPhaseOrder + 1;
    static constexpr float kDefaultDragThreshold = 10;

    explicit EventSystem(World& world) : WorldSystem(world) {}

    int PhaseOrder() const override { return kPhaseOrder; }
    void OnFrameInput() override;
    void OnEndOfFrame() override;

    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }
    bool Enabled() const { return _enabled; }
    // A disabled system sends nothing and forgets the pointers it followed.
    void SetEnabled(bool enabled);

    // Every hit under the screen point, top-most first (lays out first).
    std::vector<RaycastHit> RaycastAll(Vec2 screen);
    // The top-most raycast target under the point, or nullptr.
    GameObject* TopObjectAt(Vec2 screen);
    // The state of a followed pointer (a finger that is down), or nullptr.
    const PointerEventData* Pointer(int pointerId) const;

private:
    void Press(const Touch& touch);
    void Move(PointerEventData& pointer, const Touch& touch);
    void Release(PointerEventData& pointer, const Touch& touch, bool canceled);

    std::map<int, PointerEventData> _pointers;
    float _dragThreshold = kDefaultDragThreshold;
    bool _enabled = true;
};

}  // namespace engine::ui
