#pragma once
// Small interface scenes for the toolkit's tests: a 1000 x 1000 screen,
// overlay canvases at scale 1 (canvas units are pixels), boxes placed by
// their lower-left corner, a fake camera projector and a handler that writes
// the pointer events it gets into a journal.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/math/rect.h"
#include "engine/testing/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_projector.h"

namespace engine::ui::testsupport {

using Journal = std::vector<std::string>;

class UiScene {
public:
    static constexpr float kScreen = 1000;

    UiScene();

    testing::TestWorld& test() { return _test; }
    World& world() { return _test.world(); }
    InputSystem& input() { return _input; }

    GameObject& MakeCanvas(std::string name, int sortingOrder = 0, Transform* parent = nullptr,
                           RenderMode mode = RenderMode::ScreenSpaceOverlay);
    // A rectangle of `box` (lower-left corner and size, in the parent's
    // units, from the parent's lower-left corner) with an Image.
    GameObject& MakeBox(std::string name, Transform& parent, Rect box);
    // Taps at a screen point: press in the next frame, release in the one
    // after; runs both frames.
    void Tap(Vec2 screen, int finger = 0);

private:
    testing::TestWorld _test;
    InputSystem& _input;
};

// Writes "<name>.<Event>" for each pointer event it takes.
class PointerLog : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Journal* journal = nullptr;

    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(const PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(const PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("EndDrag"); }

private:
    void Note(const std::string& event) {
        if (journal) journal->push_back(Name() + "." + event);
    }
};

// A target for wired calls: counts its operations.
class WiringTarget : public Behaviour {
    ENGINE_TYPE(WiringTarget, Behaviour)
public:
    int pokes = 0;
    int count = 0;
    std::string label;
    Vec2 point;
    bool flag = false;

    void Poke() { ++pokes; }
    void SetCount(int value) { count = value; }
    void SetLabel(std::string value) { label = std::move(value); }
    void SetPoint(Vec2 value) { point = value; }
    void SetFlag(bool value) { flag = value; }
    void Fail() { throw std::runtime_error("target refused"); }
};

// A pinhole camera at `m_Position` looking along +z: screen = centre +
// focal x (x, y) / z.
class FakeProjector : public Behaviour, public ScreenProjector {
public:
    Vec3 m_Position;
    float m_Focal = 500;

    Vec3 ScreenPointOf(Vec3 world) const override;
    ScreenRay RayThrough(Vec2 screen) const override;
};

}  // namespace engine::ui::testsupport
