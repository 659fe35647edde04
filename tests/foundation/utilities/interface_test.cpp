// Interface rectangles and hit tests at a screen point.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::Utilities {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;

// A 1000 x 1000 screen with an overlay canvas (canvas units are pixels).
struct Interface : ::testing::Test {
    engine::testing::TestWorld test;
    engine::GameObject& canvas = test.Create("Canvas");

    // The hit tests need an overlay canvas on a screen of known size, so both are set before a
    // test adds a box.
    Interface() {
        test.input().SetScreen(1000, 1000, 160);
        canvas.AddComponent<engine::ui::Canvas>();
    }

    // A box placed by its lower-left corner, with an image.
    engine::GameObject& Box(const char* name, engine::Transform& parent, engine::Rect box) {
        engine::GameObject& object = test.Create(name, &parent);
        object.AddComponent<RectTransform>([&](RectTransform& rect) {
            // With both anchors and the pivot at the lower-left corner, the anchored position is
            // the offset from the parent's lower-left corner and the size delta is the full size.
            // A box {50, 50, 100, 100} inside one at {100, 100} therefore covers 150 to 250 on
            // screen on both axes.
            rect.m_AnchorMin = Vec2::Zero();
            rect.m_AnchorMax = Vec2::Zero();
            rect.m_Pivot = Vec2::Zero();
            rect.m_AnchoredPosition = {box.x, box.y};
            rect.m_SizeDelta = {box.width, box.height};
        });
        object.AddComponent<engine::ui::Image>();
        return object;
    }

    // Holds a finger down somewhere so the hit tests look.
    void FingerDown() {
        // The finger lies outside every box of these tests, the largest of which ends at 500. A
        // hit can then only come from the point handed to the helper, not from where the touch is.
        test.input().PressTouch(3, {999, 999});
        test.Frame();
    }
};

TEST_F(Interface, ScreenRectangleSpansLeftAndUpFromThePosition) {
    engine::GameObject& region = test.Create("Region");
    region.transform().SetLocalScale({2, 0.5f, 1});
    region.AddComponent<RectTransform>([](RectTransform& rect) {
        rect.m_AnchoredPosition = {500, 200};
        rect.m_SizeDelta = {100, 80};
    });
    // The scaled size is 100 x 2 = 200 by 80 x 0.5 = 40. The left edge is the position minus the
    // whole width, 500 - 200 = 300, while the bottom edge is the position's own y.
    const engine::Rect screen =
        Helper::RectTransformToScreenSpace(*region.GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(screen.x, 300);
    EXPECT_FLOAT_EQ(screen.y, 200);
    EXPECT_FLOAT_EQ(screen.width, 200);
    EXPECT_FLOAT_EQ(screen.height, 40);
}

TEST_F(Interface, HitTestsLookOnlyWhileAFingerTouches) {
    engine::GameObject& panel = Box("Panel", canvas.transform(), {100, 100, 400, 400});
    engine::GameObject& play = Box("Play", panel.transform(), {50, 50, 100, 100});
    play.AddComponent<engine::ui::Button>();
    test.Frame();
    // The point is on the button, so these two answers depend on the missing touch alone; the same
    // calls succeed once a finger is down.
    EXPECT_FALSE(Helper::IsTouchingUIElement(Vec2{200, 200}));
    EXPECT_EQ(Helper::TopUIButtonUnderPointer({200, 200}), nullptr);

    FingerDown();
    EXPECT_TRUE(Helper::IsTouchingUIElement(Vec2{200, 200}));
    EXPECT_EQ(Helper::TopUIButtonUnderPointer({200, 200}), play.GetComponent<engine::ui::Button>());
    // The overload that takes an object also accepts one that is covered: the panel counts as
    // touched although its child button is drawn over it at this point.
    EXPECT_TRUE(Helper::IsTouchingUIElement(panel, {200, 200}));
    EXPECT_TRUE(Helper::IsTouchingUIElement(play, {200, 200}));
    // On the panel but not on the button.
    EXPECT_EQ(Helper::TopUIButtonUnderPointer({400, 400}), nullptr);
    EXPECT_TRUE(Helper::IsTouchingUIElement(panel, {400, 400}));
    EXPECT_FALSE(Helper::IsTouchingUIElement(play, {400, 400}));
    // Off every element.
    EXPECT_FALSE(Helper::IsTouchingUIElement(Vec2{800, 800}));
}

TEST_F(Interface, TheButtonOfTheFirstHitThatCarriesOne) {
    engine::GameObject& back = Box("Back", canvas.transform(), {0, 0, 500, 500});
    back.AddComponent<engine::ui::Button>();
    Box("Cover", canvas.transform(), {0, 0, 200, 200});  // drawn on top, no button
    FingerDown();
    // Both boxes contain the point. The cover is hit first but has no button, so the search must
    // go on to the next hit instead of answering null.
    EXPECT_EQ(Helper::TopUIButtonUnderPointer({100, 100}), back.GetComponent<engine::ui::Button>());
}

TEST_F(Interface, ScaledPositionDividesByTheCanvasScale) {
    engine::GameObject& scaled = test.Create("Scaled");
    scaled.transform().SetLocalScale({2, 3, 1});
    // Both coordinates are divided by the x scale: 300 / 2 = 150 and 500 / 2 = 250. The y scale of
    // 3 differs on purpose, since dividing by it would give about 166.7.
    const Vec2 pos = Helper::GetScaledUIPosFromScreenPos(scaled.transform(), {300, 500});
    EXPECT_FLOAT_EQ(pos.x, 150);
    EXPECT_FLOAT_EQ(pos.y, 250);
}

}  // namespace
}  // namespace Pellbrook::Utilities
