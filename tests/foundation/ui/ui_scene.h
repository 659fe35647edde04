#pragma once
// A small interface scene for widget tests: a 1000 x 1000 screen at 100 dpi
// (100 pixels are one inch) with an overlay canvas at scale 1, so canvas
// units are pixels; boxes are placed by their lower-left corner.
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/rect.h"
#include "engine/testing/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace uitest {

struct UiScene {
    static constexpr float kScreen = 1000;
    static constexpr float kDpi = 100;

    engine::testing::TestWorld test;
    engine::GameObject& canvas = test.Create("Canvas");

    UiScene() {
        test.input().SetScreen(kScreen, kScreen, kDpi);
        canvas.AddComponent<engine::ui::Canvas>();
    }

    // A rectangle of `box` in the parent's units with an image.
    engine::GameObject& Box(std::string name, engine::Transform& parent, engine::Rect box) {
        engine::GameObject& object = test.Create(std::move(name), &parent);
        object.AddComponent<engine::ui::RectTransform>([&](engine::ui::RectTransform& rect) {
            rect.m_AnchorMin = engine::Vec2::Zero();
            rect.m_AnchorMax = engine::Vec2::Zero();
            rect.m_Pivot = engine::Vec2::Zero();
            rect.m_AnchoredPosition = {box.x, box.y};
            rect.m_SizeDelta = {box.width, box.height};
        });
        object.AddComponent<engine::ui::Image>();
        return object;
    }

    static engine::ui::RectTransform& RectOf(const engine::GameObject& object) {
        return *object.GetComponent<engine::ui::RectTransform>();
    }
};

}  // namespace uitest
