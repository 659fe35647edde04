/*
 * Builds the small scenes that the interface tests share and registers the handler type that scene
 * documents and wired calls refer to by name. A scene fixes the screen size first; canvases and
 * boxes are then created in its test world, and taps go into the same world's input system. The
 * projector's two methods are inverses around the same screen centre and focal length, so a change
 * to one needs the same change in the other.
 */
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::testsupport {

// _input refers into the world that _test owns, so _test has to be declared, and therefore built,
// first.
UiScene::UiScene() : _input(_test.world().System<InputSystem>()) {
    _input.SetScreen(kScreen, kScreen, 160);
}

GameObject& UiScene::MakeCanvas(std::string name, int sortingOrder, Transform* parent,
                                RenderMode mode) {
    GameObject& object = _test.Create(std::move(name), parent);
    object.AddComponent<Canvas>([&](Canvas& canvas) {
        canvas.m_SortingOrder = sortingOrder;
        canvas.m_RenderMode = mode;
        canvas.m_OverrideSorting = parent != nullptr;
    });
    return object;
}

GameObject& UiScene::MakeBox(std::string name, Transform& parent, Rect box) {
    GameObject& object = _test.Create(std::move(name), &parent);
    object.AddComponent<RectTransform>([&](RectTransform& rect) {
        // With both anchors at one point the parent's size drops out: sizeDelta is the full size
        // and anchoredPosition the lower-left corner.
        rect.m_AnchorMin = Vec2::Zero();
        rect.m_AnchorMax = Vec2::Zero();
        rect.m_Pivot = Vec2::Zero();
        rect.m_AnchoredPosition = {box.x, box.y};
        rect.m_SizeDelta = {box.width, box.height};
    });
    object.AddComponent<Image>();
    return object;
}

void UiScene::Tap(Vec2 screen, int finger) {
    _input.TapTouch(finger, screen);
    _test.Frames(2);
}

Vec3 FakeProjector::ScreenPointOf(Vec3 world) const {
    const Vec3 v = world - m_Position;
    // With focal 500, a point 100 to the right at depth 250 lands at 500 + 500 x 100 / 250 = 700.
    return {UiScene::kScreen / 2 + m_Focal * v.x / v.z, UiScene::kScreen / 2 + m_Focal * v.y / v.z,
            v.z};
}

ScreenRay FakeProjector::RayThrough(Vec2 screen) const {
    // Undoes the projection at depth 1: pixel 700 gives (700 - 500) / 500 = 0.4, the same as 100 /
    // 250.
    const Vec3 direction{(screen.x - UiScene::kScreen / 2) / m_Focal,
                         (screen.y - UiScene::kScreen / 2) / m_Focal, 1};
    return {m_Position, direction.Normalized()};
}

}  // namespace engine::ui::testsupport

ENGINE_DEFINE_TYPE(engine::ui::testsupport::WiringTarget, "WiringTarget") {
    using engine::ui::testsupport::WiringTarget;
    type.Method("Poke", &WiringTarget::Poke);
    type.Method("SetCount", &WiringTarget::SetCount);
    type.Method("SetLabel", &WiringTarget::SetLabel);
    type.Method("SetPoint", &WiringTarget::SetPoint);
    type.Method("SetFlag", &WiringTarget::SetFlag);
    type.Method("Fail", &WiringTarget::Fail);
}
