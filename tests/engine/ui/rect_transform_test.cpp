// Rectangles: sizes and corners from anchors and pivots, moves through the
// Transform, screen points and back, and the canvas scaler.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/screen_mapping.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using testsupport::FakeProjector;
using testsupport::UiScene;

// The tolerance of 1e-3 absorbs float rounding from the anchor, pivot and scale arithmetic. `what`
// names the corner or moment, so that a failure in a test with several calls can be told apart.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_TRUE(ApproximatelyEqual(actual, expected, 1e-3f))
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// One row of the corner table. Anchors and pivot are fractions, of the parent's size and of the
// child's own size in turn; anchoredPosition and sizeDelta are in the parent's units. The expected
// corners are world positions.
struct CornerCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    float scale;
    Vec2 bottomLeft, topRight;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failures. Without it the struct would be dumped as raw bytes.
void PrintTo(const CornerCase& c, std::ostream* os) {
    *os << c.name;
}

class Corners : public ::testing::TestWithParam<CornerCase> {};

// The parent is a 400 x 200 rectangle from (0, 0) to (400, 200) in the world.
TEST_P(Corners, FollowAnchorsPivotAndSize) {
    const CornerCase& c = GetParam();
    UiScene scene;
    GameObject& parent = scene.test().Create("Parent");
    parent.AddComponent<RectTransform>([](RectTransform& r) {
        // A zero pivot puts the parent's lower-left corner on its own position, the origin, so the
        // expected corners can be read straight off the 400 x 200 area.
        r.m_Pivot = Vec2::Zero();
        r.m_SizeDelta = {400, 200};
    });
    GameObject& child = scene.test().Create("Child", &parent.transform());
    // Only x and y are scaled. The scale works about the child's pivot and leaves the sizeDelta
    // alone, which the last row of the table relies on.
    child.transform().SetLocalScale({c.scale, c.scale, 1});
    auto& rect = child.AddComponent<RectTransform>([&](RectTransform& r) {
        r.m_AnchorMin = c.anchorMin;
        r.m_AnchorMax = c.anchorMax;
        r.m_Pivot = c.pivot;
        r.m_AnchoredPosition = c.anchoredPosition;
        r.m_SizeDelta = c.sizeDelta;
    });
    // The corners run clockwise from the bottom left: 0 bottom-left, 1 top-left, 2 top-right, 3
    // bottom-right. The two mixed corners are built from the expected pair, so a change of order
    // fails here even if the area is right.
    const std::array<Vec3, 4> corners = rect.WorldCorners();
    ExpectNear(corners[0], ToVec3(c.bottomLeft), "bottom-left");
    ExpectNear(corners[1], Vec3{c.bottomLeft.x, c.topRight.y, 0}, "top-left");
    ExpectNear(corners[2], ToVec3(c.topRight), "top-right");
    ExpectNear(corners[3], Vec3{c.topRight.x, c.bottomLeft.y, 0}, "bottom-right");
}

// Size is the anchors' span times the parent's size plus sizeDelta, and the pivot stands at the
// same fraction of that span plus anchoredPosition. For "PivotOffCentreOfAStretch" the anchors
// span x 100 to 300 and y 0 to 200, so the size is 200 x 200. Pivot (0, 1) refers to (100, 200),
// moved by (10, -10) to (110, 190), which is the top-left corner; the rectangle then reaches down
// to y -10 and right to x 310. In "ScaledAboutThePivot" the pivot stays at (200, 100) and 10 units
// become 20.
INSTANTIATE_TEST_SUITE_P(
    Ui, Corners,
    ::testing::Values(
        CornerCase{"CentredPoint",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 50},
                   1,
                   {150, 75},
                   {250, 125}},
        CornerCase{
            "Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, 1, {10, 10}, {390, 190}},
        CornerCase{"TopRightCorner",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -10},
                   {50, 50},
                   1,
                   {340, 140},
                   {390, 190}},
        CornerCase{"BottomStrip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, 1, {0, 5}, {400, 35}},
        CornerCase{"PivotOffCentreOfAStretch",
                   {0.25f, 0},
                   {0.75f, 1},
                   {0, 1},
                   {10, -10},
                   {0, 0},
                   1,
                   {110, -10},
                   {310, 190}},
        CornerCase{"ScaledAboutThePivot",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {0, 0},
                   {10, 10},
                   2,
                   {200, 100},
                   {220, 120}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransform, OffsetsAndSizeWithCurrentAnchors) {
    UiScene scene;
    GameObject& parent = scene.test().Create("Parent");
    // The parent's pivot and position don't matter here: offsets and sizes are measured against
    // its 400 x 200 size only.
    parent.AddComponent<RectTransform>([](RectTransform& r) { r.m_SizeDelta = {400, 200}; });
    auto& rect = scene.test()
                     .Create("Child", &parent.transform())
                     .AddComponent<RectTransform>([](RectTransform& r) {
                         r.m_AnchorMin = Vec2::Zero();
                         r.m_AnchorMax = Vec2::One();
                         // With stretched anchors sizeDelta is the difference from the parent's
                         // size, so the child is 380 x 160: 10 units in from the left and right,
                         // 20 from the top and bottom. The offsets give these insets with the sign
                         // of the direction, hence the negative OffsetMax.
                         r.m_SizeDelta = {-20, -40};
                     });
    EXPECT_EQ(rect.OffsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rect.OffsetMax(), (Vec2{-10, -20}));
    // Moves the left edge from 10 to 30 and holds the opposite edge at 390, so the width drops
    // from 380 to 360. Both anchoredPosition and sizeDelta have to change for that.
    rect.SetOffsetMin({30, 20});
    EXPECT_EQ(rect.Size(), (Vec2{360, 160}));
    EXPECT_EQ(rect.OffsetMax(), (Vec2{-10, -20}));
    // The anchors stay stretched, so a width of 100 has to be stored as 100 - 400 = -300. The
    // other axis keeps its -40.
    rect.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
    EXPECT_EQ(rect.Size(), (Vec2{100, 160}));
    EXPECT_EQ(rect.SizeDelta(), (Vec2{-300, -40}));
}

TEST(RectTransform, AdoptsMovesOfItsTransform) {
    UiScene scene;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    GameObject& box = scene.MakeBox("Box", canvas.transform(), {100, 100, 50, 50});
    auto& rect = *box.GetComponent<RectTransform>();
    // Moves the Transform behind the rectangle's back. The anchored position is read before any
    // frame runs, so the move has to be taken over without waiting for a canvas pass.
    box.transform().SetPosition({300, 200, 0});
    // The canvas's lower-left corner is the box's anchor: screen (0, 0).
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{300, 200}));
    // A pass over the canvas must not put the box back at its old anchored position (100, 100).
    scene.test().Frame();
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{300, 200}));
    EXPECT_EQ(box.transform().Position(), (Vec3{300, 200, 0}));
    // The opposite direction: the Transform follows the anchored position at once. The box's pivot
    // and anchors are both at the lower left and the canvas scale is 1, so the numbers are equal
    // to world units.
    rect.SetAnchoredPosition({10, 20});
    EXPECT_EQ(box.transform().Position(), (Vec3{10, 20, 0}));
}

TEST(RectTransform, AParentsNewSizeMovesTheRectanglesBelow) {
    UiScene scene;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    GameObject& panel = scene.MakeBox("Panel", canvas.transform(), {0, 0, 200, 100});
    GameObject& corner = scene.test().Create("Corner", &panel.transform());
    auto& rect = corner.AddComponent<RectTransform>([](RectTransform& r) {
        r.m_AnchorMin = Vec2::One();
        r.m_AnchorMax = Vec2::One();
        // Anchor and pivot both at the top right pin this rectangle's top-right corner to the
        // panel's, whatever its own size of 10 x 10. That is why corner 2 is the one to watch.
        r.m_Pivot = Vec2::One();
        r.m_SizeDelta = {10, 10};
    });
    ExpectNear(rect.WorldCorners()[2], {200, 100, 0}, "before");
    // The panel's pivot is its lower-left corner, so it grows up and to the right only. No frame
    // runs before the next check: reading the corners must already take in the parent's new size.
    panel.GetComponent<RectTransform>()->SetSizeDelta({300, 150});
    ExpectNear(rect.WorldCorners()[2], {300, 150, 0}, "after");
}

// One row of the mapping table. The size is not in it, as the test gives every panel the same
// sizeDelta; rotationZ is in degrees and scale applies to x and y.
struct RoundTripCase {
    const char* name;
    RenderMode mode;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition;
    float rotationZ;
    float scale;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Maps local points to the screen and back and compares only the ends. It proves that the two
// functions undo each other, not that the screen point in between is the right one; the overlay
// test below checks actual pixels.
TEST_P(ScreenRoundTrip, LocalToScreenAndBack) {
    const RoundTripCase& c = GetParam();
    UiScene scene;
    GameObject& camera = scene.test().Create("Camera");
    // The projector sits on the object that the canvas names as its camera, and stands in for a
    // real one with simple pinhole arithmetic.
    camera.AddComponent<FakeProjector>();
    GameObject& canvas = scene.MakeCanvas("Canvas", 0, nullptr, c.mode);
    canvas.GetComponent<Canvas>()->m_WorldCamera = Ref<GameObject>(&camera);
    canvas.AddComponent<CanvasScaler>([](CanvasScaler& s) {
        s.m_UiScaleMode = ScaleMode::ScaleWithScreenSize;
        // The screen is 1000 x 1000, so a reference of 500 x 500 gives a screen-space canvas the
        // factor 2. A mapping that forgot the canvas scale in one direction would not come back to
        // its start.
        s.m_ReferenceResolution = {500, 500};
    });
    // A world canvas is placed and sized by hand. It has to stand in front of the camera, since
    // the projector divides by depth, and the turn about y makes depth differ across the panel, so
    // a mapping that took it as flat to the screen would miss.
    if (c.mode == RenderMode::WorldSpace) {
        canvas.transform().SetPosition({10, -20, 300});
        canvas.transform().SetEulerAngles({0, 20, 0});
        canvas.GetComponent<RectTransform>()->SetSizeDelta({400, 300});
    }
    GameObject& panel = scene.test().Create("Panel", &canvas.transform());
    panel.transform().SetLocalEulerAngles({0, 0, c.rotationZ});
    panel.transform().SetLocalScale({c.scale, c.scale, 1});
    auto& rect = panel.AddComponent<RectTransform>([&](RectTransform& r) {
        r.m_AnchorMin = c.anchorMin;
        r.m_AnchorMax = c.anchorMax;
        r.m_Pivot = c.pivot;
        r.m_AnchoredPosition = c.anchoredPosition;
        // With stretched anchors this is added to the span: in "OverlayStretchedRotatedScaled" the
        // width is half of 500 plus 120, or 370, and the height 0.7 x 500 + 80 = 430.
        r.m_SizeDelta = {120, 80};
    });
    // Brings the canvases up to date without running a whole frame. It has to come before the
    // mapping, which depends on their size and scale.
    UpdateCanvases(scene.world());
    // Local points are measured from the pivot, so (0, 0) is the pivot itself. Some points lie
    // outside the rectangle: with pivot (1, 0) it spans x -120 to 0, and (30, -20) is off to its
    // lower right. Mapping must not clamp to the rectangle.
    for (const Vec2 local : {Vec2{0, 0}, Vec2{30, -20}, Vec2{-55, 37}, rect.GetRect().Min()}) {
        const std::optional<Vec2> screen = LocalPointToScreenPoint(rect, local);
        // Stops the test here, because the next line dereferences the optional.
        ASSERT_TRUE(screen.has_value());
        const std::optional<Vec2> back = ScreenPointToLocalPoint(rect, *screen);
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(ApproximatelyEqual(*back, local, 1e-2f))
            << local.x << "," << local.y << " came back as " << back->x << "," << back->y;
    }
}

// The rows mix the render modes with off-centre pivots, rotations of both signs and scales above
// and below 1, so that a wrong order of these steps shows up in at least one of them.
INSTANTIATE_TEST_SUITE_P(Ui, ScreenRoundTrip,
                         ::testing::Values(RoundTripCase{"OverlayCentred",
                                                         RenderMode::ScreenSpaceOverlay,
                                                         {0.5f, 0.5f},
                                                         {0.5f, 0.5f},
                                                         {0.5f, 0.5f},
                                                         {0, 0},
                                                         0,
                                                         1},
                                           RoundTripCase{"OverlayCornerPivot",
                                                         RenderMode::ScreenSpaceOverlay,
                                                         {0, 1},
                                                         {0, 1},
                                                         {0, 1},
                                                         {40, -60},
                                                         0,
                                                         1},
                                           RoundTripCase{"OverlayStretchedRotatedScaled",
                                                         RenderMode::ScreenSpaceOverlay,
                                                         {0.1f, 0.2f},
                                                         {0.6f, 0.9f},
                                                         {0.3f, 0.7f},
                                                         {5, 5},
                                                         30,
                                                         1.5f},
                                           RoundTripCase{"CameraSpace",
                                                         RenderMode::ScreenSpaceCamera,
                                                         {1, 0},
                                                         {1, 0},
                                                         {1, 0},
                                                         {-20, 30},
                                                         45,
                                                         0.8f},
                                           RoundTripCase{"WorldSpaceTurned",
                                                         RenderMode::WorldSpace,
                                                         {0.5f, 0.5f},
                                                         {0.5f, 0.5f},
                                                         {0.2f, 0.8f},
                                                         {-30, 10},
                                                         -15,
                                                         1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenMapping, OverlayScreenPointsAreCanvasPixelsTimesTheScale) {
    UiScene scene;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    // Canvas units are now two pixels wide, unlike the scale of 1 that the fixture's canvases
    // otherwise have.
    canvas.AddComponent<CanvasScaler>([](CanvasScaler& s) { s.m_ScaleFactor = 2; });
    GameObject& box = scene.MakeBox("Box", canvas.transform(), {100, 50, 20, 10});
    UpdateCanvases(scene.world());
    const RectTransform& rect = *box.GetComponent<RectTransform>();
    // The box runs from (100, 50) to (120, 60) in canvas units, so its centre (110, 55) lands on
    // pixel (220, 110), and on the screen it covers x 200 to 240 and y 100 to 120.
    EXPECT_EQ(*ScreenCenterOf(rect), (Vec2{220, 110}));
    EXPECT_TRUE(RectangleContainsScreenPoint(rect, {201, 101}));
    // One pixel left of the edge at 200. Its partner above lies one pixel inside, so the two pin
    // the edge down.
    EXPECT_FALSE(RectangleContainsScreenPoint(rect, {199, 101}));
    // A rectangle scaled to nothing maps no screen point.
    box.transform().SetLocalScale({0, 0, 1});
    // The point is the box's former centre, so only the zero scale can make it fail: such a
    // transform has no inverse, and the answer is an empty optional rather than an infinite or
    // made-up point.
    EXPECT_FALSE(ScreenPointToLocalPoint(rect, {220, 110}).has_value());
}

// No m_WorldCamera is set, so there is nothing to project through. Both directions have to report
// this with an empty optional, and callers must check before they use the result.
TEST(ScreenMapping, AWorldCanvasWithoutACameraMapsNothing) {
    UiScene scene;
    GameObject& canvas = scene.MakeCanvas("World", 0, nullptr, RenderMode::WorldSpace);
    const RectTransform& rect = *canvas.GetComponent<RectTransform>();
    EXPECT_FALSE(ScreenPointToLocalPoint(rect, {500, 500}).has_value());
    EXPECT_FALSE(LocalPointToScreenPoint(rect, {0, 0}).has_value());
}

// One row of the scaler table. `match` runs from 0, the width alone, to 1, the height alone;
// `factor` is the scale expected on the root canvas.
struct ScalerCase {
    const char* name;
    ScaleMode mode;
    Vec2 screen;
    Vec2 reference;
    float match;
    float factor;
};

void PrintTo(const ScalerCase& c, std::ostream* os) {
    *os << c.name;
}

class Scaler : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(Scaler, ScalesTheRootCanvas) {
    const ScalerCase& c = GetParam();
    UiScene scene;
    scene.input().SetScreen(c.screen.x, c.screen.y, 160);
    GameObject& canvas = scene.MakeCanvas("Canvas");
    canvas.AddComponent<CanvasScaler>([&](CanvasScaler& s) {
        s.m_UiScaleMode = c.mode;
        // Set in every row, but only "ConstantPixelSize" expects 3. The other rows show that the
        // factor plays no part when scaling with the screen.
        s.m_ScaleFactor = 3;
        s.m_ReferenceResolution = c.reference;
        s.m_MatchWidthOrHeight = c.match;
    });
    scene.test().Frame();
    EXPECT_NEAR(canvas.GetComponent<Canvas>()->ScaleFactor(), c.factor, 1e-4);
    const RectTransform& rect = *canvas.GetComponent<RectTransform>();
    // The canvas is measured in units, not pixels: a 540 x 960 screen at factor 0.5 gives 1080 x
    // 1920 units, the reference size. Size times scale is always the screen, which the corner
    // checks below confirm.
    EXPECT_TRUE(ApproximatelyEqual(rect.Size(), c.screen / c.factor, 1e-2f));
    EXPECT_NEAR(canvas.transform().LossyScale().x, c.factor, 1e-4);
    // Its corners are the screen's.
    ExpectNear(rect.WorldCorners()[0], {0, 0, 0}, "bottom-left");
    ExpectNear(rect.WorldCorners()[2], ToVec3(c.screen), "top-right");
}

// A 2160 x 1920 screen is 2 times the reference width and 1 times its height. Matching halfway
// averages the logarithms, (1 + 0) / 2 = 0.5 in base 2, so the factor is 2 to the power 0.5, about
// 1.414; a plain average would give 1.5.
INSTANTIATE_TEST_SUITE_P(
    Ui, Scaler,
    ::testing::Values(
        ScalerCase{"ConstantPixelSize", ScaleMode::ConstantPixelSize, {1080, 1920}, {1, 1}, 0, 3},
        ScalerCase{
            "SameAsReference", ScaleMode::ScaleWithScreenSize, {1080, 1920}, {1080, 1920}, 0.5f, 1},
        ScalerCase{
            "HalfTheReference", ScaleMode::ScaleWithScreenSize, {540, 960}, {1080, 1920}, 0, 0.5f},
        ScalerCase{"MatchWidth", ScaleMode::ScaleWithScreenSize, {2160, 1920}, {1080, 1920}, 0, 2},
        ScalerCase{"MatchHeight", ScaleMode::ScaleWithScreenSize, {2160, 1920}, {1080, 1920}, 1, 1},
        ScalerCase{"MatchBetweenInLogSpace",
                   ScaleMode::ScaleWithScreenSize,
                   {2160, 1920},
                   {1080, 1920},
                   0.5f,
                   std::sqrt(2.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scaler, AScreenChangeReachesTheCanvasAtTheNextPass) {
    UiScene scene;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    // Changed after the canvas exists, so the new size has to be picked up by the frame that
    // follows and can't come from the canvas's creation.
    scene.input().SetScreen(800, 600, 160);
    scene.test().Frame();
    EXPECT_EQ(canvas.GetComponent<RectTransform>()->Size(), (Vec2{800, 600}));
    // The root canvas has its pivot in the middle, so its position is half the screen size and its
    // corners lie on the screen's.
    EXPECT_EQ(canvas.transform().Position(), (Vec3{400, 300, 0}));
}

}  // namespace
}  // namespace engine::ui
