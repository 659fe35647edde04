// Casting touches into the interface: which target a press reaches, canvas
// groups, drawing order, and the pointer events of presses and drags.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen_mapping.h"
#include "engine/ui/touch_region.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testsupport::FakeProjector;
using testsupport::Journal;
using testsupport::PointerLog;
using testsupport::UiScene;
using testsupport::WiringTarget;

// Makes a box with a Button whose click adds "name.Click" to the journal. The listener holds the
// journal by reference, so the journal must outlive the last click; the name is captured by value
// because the parameter ends with this call.
Button& MakeButton(UiScene& scene, std::string name, Transform& parent, Rect box,
                   Journal& journal) {
    GameObject& object = scene.MakeBox(name, parent, box);
    auto& button = object.AddComponent<Button>();
    button.Clicked.Add([&journal, name] { journal.push_back(name + ".Click"); });
    return button;
}

struct TapCase {
    const char* name;
    Vec2 point;
    // The whole journal is compared with this, so an empty list means that no button may have
    // reacted, and an extra click fails the case.
    std::vector<std::string> expected;
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class TopMost : public ::testing::TestWithParam<TapCase> {};

TEST_P(TopMost, AClickReachesOnlyTheTopMostTarget) {
    UiScene scene;
    Journal journal;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    MakeButton(scene, "Below", canvas.transform(), {100, 100, 400, 400}, journal);
    // Made second under the same parent, so it draws over the first. The boxes share the square
    // from 300 to 500, which makes (350, 350) the contested point, while (150, 150) and (650, 650)
    // each lie in one box.
    MakeButton(scene, "Above", canvas.transform(), {300, 300, 400, 400}, journal);
    scene.Tap(GetParam().point);
    EXPECT_THAT(journal, ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Ui, TopMost,
                         ::testing::Values(TapCase{"Overlap", {350, 350}, {"Above.Click"}},
                                           TapCase{"BelowOnly", {150, 150}, {"Below.Click"}},
                                           TapCase{"AboveOnly", {650, 650}, {"Above.Click"}},
                                           TapCase{"Nothing", {900, 900}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GroupCase {
    const char* name;
    // Runs after the tree is built and before the tap, so a case changes one or two settings on a
    // scene that would otherwise give "Above.Click".
    std::function<void(CanvasGroup& panel, GameObject& above)> setup;
    std::vector<std::string> expected;
};

void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class Groups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(Groups, DecideWhatAPressReaches) {
    UiScene scene;
    Journal journal;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    MakeButton(scene, "Below", canvas.transform(), {100, 100, 400, 400}, journal);
    GameObject& panel = scene.MakeBox("Panel", canvas.transform(), {0, 0, 1000, 1000});
    // The panel is a later sibling of Below and covers the whole area. Left as a raycast target,
    // its own image would stop the press and Below could not be reached in the cases that expect
    // it.
    panel.GetComponent<Image>()->m_RaycastTarget = false;
    auto& group = panel.AddComponent<CanvasGroup>();
    Button& above = MakeButton(scene, "Above", panel.transform(), {300, 300, 400, 400}, journal);
    GetParam().setup(group, above.gameObject());
    // The tap at (350, 350) lies in both buttons. The result separates three outcomes: Above
    // reacts, Above swallows the press and nothing is recorded, or Above drops out of the cast and
    // Below reacts.
    scene.Tap({350, 350});
    EXPECT_THAT(journal, ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Ui, Groups,
    ::testing::Values(GroupCase{"Default", [](CanvasGroup&, GameObject&) {}, {"Above.Click"}},
                      // Not interactable: the button still stops the press but does not react.
                      GroupCase{"NotInteractableBlocks",
                                [](CanvasGroup& g, GameObject&) { g.SetInteractable(false); },
                                {}},
                      GroupCase{"NotBlockingLetsThrough",
                                [](CanvasGroup& g, GameObject&) { g.SetBlocksRaycasts(false); },
                                {"Below.Click"}},
                      GroupCase{"DisabledGroupCountsForNothing",
                                [](CanvasGroup& g, GameObject&) {
                                    // The group is first given a setting that would block the
                                    // click, then disabled, so "Above.Click" shows that a disabled
                                    // group's settings are ignored.
                                    g.SetInteractable(false);
                                    g.SetEnabled(false);
                                },
                                {"Above.Click"}},
                      GroupCase{"IgnoreParentGroups",
                                [](CanvasGroup& g, GameObject& above) {
                                    // Both settings of the outer group are against the button. Its
                                    // own group keeps its defaults and ignores the parents, so
                                    // neither restriction reaches it.
                                    g.SetInteractable(false);
                                    g.SetBlocksRaycasts(false);
                                    above.AddComponent<CanvasGroup>(
                                        [](CanvasGroup& own) { own.m_IgnoreParentGroups = true; });
                                },
                                {"Above.Click"}},
                      GroupCase{
                          "InactivePanel",
                          [](CanvasGroup& g, GameObject&) { g.gameObject().SetActive(false); },
                          {"Below.Click"}},
                      GroupCase{"NotARaycastTarget",
                                [](CanvasGroup&, GameObject& above) {
                                    // The flag belongs to the graphic, not the button: without a
                                    // castable graphic the button cannot be hit, however
                                    // interactable it is.
                                    above.GetComponent<Image>()->SetRaycastTarget(false);
                                },
                                {"Below.Click"}},
                      GroupCase{"DisabledGraphic",
                                [](CanvasGroup&, GameObject& above) {
                                    // A disabled graphic leaves the cast just as an unset raycast
                                    // flag does, although the Button component itself stays
                                    // enabled.
                                    above.GetComponent<Image>()->SetEnabled(false);
                                },
                                {"Below.Click"}},
                      GroupCase{"ButtonNotInteractable",
                                [](CanvasGroup&, GameObject& above) {
                                    // In contrast to the two cases above, the graphic is still
                                    // hit, so the press stops here and does not fall through to
                                    // Below.
                                    above.GetComponent<Button>()->SetInteractable(false);
                                },
                                {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Groups, AlphaMultipliesDownTheTree) {
    UiScene scene;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    GameObject& outer = scene.MakeBox("Outer", canvas.transform(), {0, 0, 10, 10});
    GameObject& inner = scene.MakeBox("Inner", outer.transform(), {0, 0, 10, 10});
    // The effective alpha is the product along the path: 0.5 * 0.5 = 0.25 for the inner object.
    // Its displayed colour also multiplies in its own alpha, 0.25 * 0.8 = 0.2.
    outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    inner.GetComponent<Image>()->SetColor(Color{1, 1, 1, 0.8f});
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.25f);
    EXPECT_FLOAT_EQ(inner.GetComponent<Image>()->DisplayColor().a, 0.2f);
    // Cuts the product off at this group, leaving its own 0.5.
    inner.GetComponent<CanvasGroup>()->m_IgnoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.5f);
}

struct OrderCase {
    const char* name;
    // Builds targets that all cover the screen's centre; returns nothing.
    std::function<void(UiScene&, Journal&)> build;
    // Name of the button that must take the tap. The test appends ".Click" and expects exactly
    // that one entry, so the covered button has to stay silent.
    const char* winner;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawingOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DrawingOrder, DecidesTheTopMostTarget) {
    UiScene scene;
    Journal journal;
    GetParam().build(scene, journal);
    scene.Tap({500, 500});
    EXPECT_THAT(journal, ElementsAre(std::string(GetParam().winner) + ".Click"));
}

// Contains the tapped point (500, 500). Using one box for the competing buttons leaves drawing
// order as the deciding factor.
constexpr Rect kFull{0, 0, 1000, 1000};

INSTANTIATE_TEST_SUITE_P(
    Ui, DrawingOrder,
    ::testing::Values(OrderCase{"LaterSiblingOnTop",
                                [](UiScene& s, Journal& j) {
                                    Transform& c = s.MakeCanvas("C").transform();
                                    MakeButton(s, "A", c, kFull, j);
                                    MakeButton(s, "B", c, kFull, j);
                                },
                                "B"},
                      OrderCase{"MovedToFirstSiblingGoesBelow",
                                [](UiScene& s, Journal& j) {
                                    Transform& c = s.MakeCanvas("C").transform();
                                    MakeButton(s, "A", c, kFull, j);
                                    // B is created last and would win as in the case above. Moving
                                    // it to the front of the sibling list makes it draw first, and
                                    // so underneath.
                                    MakeButton(s, "B", c, kFull, j).transform().SetAsFirstSibling();
                                },
                                "A"},
                      OrderCase{"ChildOverParent",
                                [](UiScene& s, Journal& j) {
                                    Transform& c = s.MakeCanvas("C").transform();
                                    // B becomes a child of A rather than a sibling, which puts it
                                    // above its parent.
                                    Transform& a = MakeButton(s, "A", c, kFull, j).transform();
                                    MakeButton(s, "B", a, kFull, j);
                                },
                                "B"},
                      OrderCase{"HigherSortingOrderWinsOverHierarchy",
                                [](UiScene& s, Journal& j) {
                                    // The orders run against creation: C1 is made first but has
                                    // the higher number, so a cast that looked just at the
                                    // hierarchy would pick B.
                                    MakeButton(s, "A", s.MakeCanvas("C1", 5).transform(), kFull, j);
                                    MakeButton(s, "B", s.MakeCanvas("C2", 0).transform(), kFull, j);
                                },
                                "A"},
                      OrderCase{"EqualSortingOrderLaterCanvasWins",
                                [](UiScene& s, Journal& j) {
                                    // With equal numbers the tie falls to the hierarchy, where the
                                    // later canvas is on top.
                                    MakeButton(s, "A", s.MakeCanvas("C1", 3).transform(), kFull, j);
                                    MakeButton(s, "B", s.MakeCanvas("C2", 3).transform(), kFull, j);
                                },
                                "B"},
                      OrderCase{"NestedCanvasDrawsWithItsRootsOrder",
                                [](UiScene& s, Journal& j) {
                                    Transform& c1 = s.MakeCanvas("C1", 1).transform();
                                    // The nested canvas is given -5, but with overriding switched
                                    // off that number is not used. It takes 1 from its root, which
                                    // beats the 0 of C2; using -5 would let B win.
                                    GameObject& nested = s.MakeCanvas("N", -5, &c1);
                                    nested.GetComponent<Canvas>()->m_OverrideSorting = false;
                                    MakeButton(s, "A", nested.transform(), kFull, j);
                                    MakeButton(s, "B", s.MakeCanvas("C2", 0).transform(), kFull, j);
                                },
                                "A"},
                      OrderCase{"NestedOverrideSortingGoesOnTop",
                                [](UiScene& s, Journal& j) {
                                    Transform& c = s.MakeCanvas("C", 0).transform();
                                    // This nested canvas keeps its own order, 3 against the root's
                                    // 0. A therefore beats B even though B is a later sibling of
                                    // the nested canvas.
                                    MakeButton(s, "A", s.MakeCanvas("N", 3, &c).transform(), kFull,
                                               j);
                                    MakeButton(s, "B", c, kFull, j);
                                },
                                "A"},
                      OrderCase{"DisabledCanvasTakesNothing",
                                [](UiScene& s, Journal& j) {
                                    MakeButton(s, "A", s.MakeCanvas("C1").transform(), kFull, j);
                                    // Order 9 would put B on top, so A can win just because the
                                    // whole canvas is out of the cast.
                                    GameObject& c2 = s.MakeCanvas("C2", 9);
                                    MakeButton(s, "B", c2.transform(), kFull, j);
                                    c2.GetComponent<Canvas>()->SetEnabled(false);
                                },
                                "A"},
                      OrderCase{"DisabledParentCanvasHidesNestedOnes",
                                [](UiScene& s, Journal& j) {
                                    MakeButton(s, "A", s.MakeCanvas("C1").transform(), kFull, j);
                                    GameObject& c2 = s.MakeCanvas("C2", 9);
                                    // The nested canvas itself stays enabled and has a high order.
                                    // Disabling the parent below must be enough to take B out.
                                    MakeButton(s, "B",
                                               s.MakeCanvas("N", 9, &c2.transform()).transform(),
                                               kFull, j);
                                    c2.GetComponent<Canvas>()->SetEnabled(false);
                                },
                                "A"},
                      OrderCase{"OverlayAboveCameraSpace",
                                [](UiScene& s, Journal& j) {
                                    GameObject& camera = s.test().Create("Camera");
                                    camera.AddComponent<FakeProjector>();
                                    // The order of 50 is far above the overlay's 0, which shows
                                    // that the render mode is compared before the sorting order.
                                    GameObject& c1 = s.MakeCanvas("C1", 50, nullptr,
                                                                  RenderMode::ScreenSpaceCamera);
                                    // The canvas gets a working camera, so that A loses on order
                                    // and not because it could not be cast at all.
                                    c1.GetComponent<Canvas>()->m_WorldCamera =
                                        Ref<GameObject>(&camera);
                                    MakeButton(s, "A", c1.transform(), kFull, j);
                                    MakeButton(s, "B", s.MakeCanvas("C2", 0).transform(), kFull, j);
                                },
                                "B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraSpace, ACanvasFillsTheViewAtItsPlaneDistance) {
    UiScene scene;
    Journal journal;
    GameObject& camera = scene.test().Create("Camera");
    // The camera is moved off the origin so that the canvas must be placed relative to it: -50 +
    // 100 = 50 is the expected depth.
    camera.AddComponent<FakeProjector>([](FakeProjector& p) { p.m_Position = {0, 0, -50}; });
    GameObject& canvas = scene.MakeCanvas("C", 0, nullptr, RenderMode::ScreenSpaceCamera);
    canvas.GetComponent<Canvas>()->m_WorldCamera = Ref<GameObject>(&camera);
    MakeButton(scene, "Corner", canvas.transform(), {0, 0, 100, 100}, journal);
    // Runs a frame before the transform is read, so that the canvas has been placed by its camera.
    scene.test().Frame();
    // 100 in front of the camera the view is 200 world units wide: scale 0.2.
    EXPECT_TRUE(ApproximatelyEqual(canvas.transform().Position(), Vec3{0, 0, 50}));
    EXPECT_NEAR(canvas.transform().LossyScale().x, 0.2f, 1e-5);
    scene.Tap({50, 50});
    // Misses the 100 by 100 pixel corner box. A canvas scaled wrongly could take this tap or miss
    // the one before it, and either would change the single expected click.
    scene.Tap({150, 150});
    EXPECT_THAT(journal, ElementsAre("Corner.Click"));
}

TEST(WorldSpace, CastsNeedTheCanvasCamera) {
    UiScene scene;
    Journal journal;
    GameObject& camera = scene.test().Create("Camera");
    camera.AddComponent<FakeProjector>();
    GameObject& canvas = scene.MakeCanvas("W", 0, nullptr, RenderMode::WorldSpace);
    canvas.transform().SetPosition({0, 0, 100});
    // Centred on the world's z axis, the canvas reaches from -100 to 100 on both axes. That is the
    // full view at depth 100, so one world unit is 1000 / 200 = 5 pixels.
    canvas.GetComponent<RectTransform>()->SetSizeDelta({200, 200});
    // The sign spans world x, y -100..0 at depth 100: screen 0..500.
    MakeButton(scene, "Sign", canvas.transform(), {0, 0, 100, 100}, journal);
    // The point is over the sign, but without a camera there is no way to turn a screen point into
    // a ray, so nothing is hit.
    scene.Tap({250, 250});
    EXPECT_THAT(journal, IsEmpty());
    canvas.GetComponent<Canvas>()->m_WorldCamera = Ref<GameObject>(&camera);
    // The same tap now arrives: 250 / 5 - 100 = -50 is the middle of the sign. The tap at 750 maps
    // to +50, on the canvas but off the sign.
    scene.Tap({250, 250});
    scene.Tap({750, 750});
    EXPECT_THAT(journal, ElementsAre("Sign.Click"));
}

struct PointerCase {
    const char* name;
    // Schedules the entire input in advance; nothing is delivered until the test runs its frames.
    std::function<void(InputSystem&)> script;  // frames from 1
    // Where a case scripts its touches step by step, this is one more than the last scripted
    // frame, so a stray event just after the release would still be caught.
    int frames;
    std::vector<std::string> expected;
};

void PrintTo(const PointerCase& c, std::ostream* os) {
    *os << c.name;
}

class PointerEvents : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerEvents, ArriveInOrder) {
    UiScene scene;
    Journal journal;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    // P covers x 100 to 400 and Q covers 600 to 900, with a gap between. Both write to one
    // journal, so the order of events across the two objects is checked as well.
    scene.MakeBox("P", canvas.transform(), {100, 100, 300, 300})
        .AddComponent<PointerLog>()
        .journal = &journal;
    scene.MakeBox("Q", canvas.transform(), {600, 100, 300, 300})
        .AddComponent<PointerLog>()
        .journal = &journal;
    GetParam().script(scene.input());
    scene.test().Frames(GetParam().frames);
    EXPECT_THAT(journal, ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Ui, PointerEvents,
    ::testing::Values(PointerCase{"Tap",
                                  [](InputSystem& in) {
                                      in.TapTouch(0, {200, 200}, 1);
                                  },
                                  3,
                                  {"P.Down", "P.Up", "P.Click"}},
                      PointerCase{
                          "DragStartsAtTheThresholdAndCancelsTheClick",
                          [](InputSystem& in) {
                              // Distance is measured from the press point, and reaching the
                              // threshold is enough: 210 - 200 = 10 starts the drag. Once it has
                              // started the click is lost, although the finger is still over P,
                              // and Up arrives before EndDrag.
                              in.PressTouch(0, {200, 200}, 1);
                              in.MoveTouch(0, {205, 200}, 2);  // 5 px: below the 10 px threshold
                              in.MoveTouch(0, {210, 200}, 3);  // 10 px: the drag begins
                              in.MoveTouch(0, {230, 200}, 4);
                              in.ReleaseTouch(0, 5);
                          },
                          6,
                          {"P.Down", "P.BeginDrag", "P.Drag", "P.Drag", "P.Up", "P.EndDrag"}},
                      PointerCase{"ShortMoveStillClicks",
                                  [](InputSystem& in) {
                                      in.PressTouch(0, {200, 200}, 1);
                                      // One pixel short of the threshold, so this stays a tap and
                                      // no drag event may appear.
                                      in.MoveTouch(0, {209, 200}, 2);
                                      in.ReleaseTouch(0, 3);
                                  },
                                  4,
                                  {"P.Down", "P.Up", "P.Click"}},
                      PointerCase{"CanceledGivesNoClick",
                                  [](InputSystem& in) {
                                      in.PressTouch(0, {200, 200}, 1);
                                      // The target still gets its Up, so a pressed look can be
                                      // undone, but a cancelled touch does not count as a click.
                                      in.CancelTouch(0, 2);
                                  },
                                  3,
                                  {"P.Down", "P.Up"}},
                      PointerCase{"PressOutsideReachesNothing",
                                  [](InputSystem& in) {
                                      // The press lies outside both boxes. The target is settled
                                      // by the press, so sliding onto P and releasing there sends
                                      // P nothing.
                                      in.PressTouch(0, {500, 800}, 1);
                                      in.MoveTouch(0, {200, 200}, 2);
                                      in.ReleaseTouch(0, 3);
                                  },
                                  4,
                                  {}},
                      PointerCase{"TwoFingersEachTheirOwn",
                                  [](InputSystem& in) {
                                      in.PressTouch(0, {200, 200}, 1);
                                      // The second finger goes down before the first is lifted.
                                      // Each release must go to the box its own finger pressed, so
                                      // sharing one pressed target between fingers would fail
                                      // here.
                                      in.PressTouch(1, {700, 200}, 2);
                                      in.ReleaseTouch(0, 3);
                                      in.ReleaseTouch(1, 4);
                                  },
                                  5,
                                  {"P.Down", "Q.Down", "P.Up", "P.Click", "Q.Up", "Q.Click"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerEvents, ReleasedOverAnotherTargetDoesNotClick) {
    UiScene scene;
    Journal journal;
    // The move below is 500 pixels long and would normally start a drag, which cancels the click
    // anyway. Raising the threshold leaves the release over Q as the reason why there is no click.
    scene.world().System<EventSystem>().SetDragThreshold(10000);
    GameObject& canvas = scene.MakeCanvas("Canvas");
    scene.MakeBox("P", canvas.transform(), {100, 100, 300, 300})
        .AddComponent<PointerLog>()
        .journal = &journal;
    scene.MakeBox("Q", canvas.transform(), {600, 100, 300, 300})
        .AddComponent<PointerLog>()
        .journal = &journal;
    scene.input().PressTouch(0, {200, 200}, 1);
    scene.input().MoveTouch(0, {700, 200}, 2);
    scene.input().ReleaseTouch(0, 3);
    scene.test().Frames(3);
    // Up goes to the box that was pressed, not to the one under the finger, and Q hears nothing.
    EXPECT_THAT(journal, ElementsAre("P.Down", "P.Up"));
}

TEST(PointerEvents, BubbleToTheNearestAncestorWithAHandler) {
    UiScene scene;
    Journal journal;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    GameObject& parent = scene.MakeBox("Parent", canvas.transform(), {0, 0, 500, 500});
    parent.AddComponent<PointerLog>().journal = &journal;
    GameObject& child = scene.MakeBox("Child", parent.transform(), {0, 0, 100, 100});
    // The label is the topmost hit at (50, 50) but has no handler, and neither has Child. The
    // event climbs two levels, and the journal names the object that handled it rather than the
    // one hit.
    scene.MakeBox("Label", child.transform(), {0, 0, 100, 100});
    scene.Tap({50, 50});
    EXPECT_THAT(journal, ElementsAre("Parent.Down", "Parent.Up", "Parent.Click"));
    // A disabled handler passes the event on.
    GameObject& middle = scene.MakeBox("Middle", parent.transform(), {200, 200, 100, 100});
    auto& disabled = middle.AddComponent<PointerLog>();
    disabled.journal = &journal;
    // The box is still hit through its image; just its handler is out of use, so the search for a
    // handler must go on to the parent.
    disabled.SetEnabled(false);
    // Emptied so that the second check sees the events of the second tap alone.
    journal.clear();
    scene.Tap({250, 250});
    EXPECT_THAT(journal, ElementsAre("Parent.Down", "Parent.Up", "Parent.Click"));
}

// Throws from its press.
class FaultyHandler : public Behaviour, public IPointerDownHandler {
public:
    // Handles the press alone, so the release and click of the same object are left to the
    // PointerLog beside it.
    void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("broken"); }
};

TEST(PointerEvents, AFaultyHandlerIsLoggedAndTheFrameGoesOn) {
    UiScene scene;
    Journal journal;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    GameObject& box = scene.MakeBox("Box", canvas.transform(), {0, 0, 500, 500});
    // Added ahead of the log on the same object. "Box.Down" in the journal then shows that the
    // exception ends neither the delivery to the other handler nor the later events of the tap.
    box.AddComponent<FaultyHandler>();
    box.AddComponent<PointerLog>().journal = &journal;
    scene.Tap({50, 50});
    EXPECT_TRUE(scene.test().log().Contains(LogLevel::Error, "OnPointerDown of"));
    EXPECT_THAT(journal, ElementsAre("Box.Down", "Box.Up", "Box.Click"));
}

TEST(Button, ShowsPressedWhileHeldAndDisabledWhenNotInteractable) {
    UiScene scene;
    Journal journal;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    Button& button = MakeButton(scene, "B", canvas.transform(), {0, 0, 100, 100}, journal);
    EXPECT_EQ(button.State(), SelectionState::Normal);
    // Press and release are given separately instead of as a tap, so that the state can be read
    // while the finger is down.
    scene.input().PressTouch(0, {50, 50});
    scene.test().Frame();
    EXPECT_EQ(button.State(), SelectionState::Pressed);
    EXPECT_EQ(button.TintColor(), button.Colors().m_PressedColor);
    scene.input().ReleaseTouch(0);
    scene.test().Frame();
    EXPECT_EQ(button.State(), SelectionState::Normal);
    // The group sits on the canvas, and no frame runs before the next check: the button's state
    // must take its ancestors' groups into account as soon as it is read.
    canvas.AddComponent<CanvasGroup>().SetInteractable(false);
    EXPECT_EQ(button.State(), SelectionState::Disabled);
    EXPECT_THAT(journal, ElementsAre("B.Click"));
}

TEST(TouchRegion, ReportsItsDragsAndRunsItsWiredBeginDrag) {
    UiScene scene;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    GameObject& targetObject = scene.test().Create("Target");
    auto& target = targetObject.AddComponent<WiringTarget>();
    // Made without MakeBox, so it has no Image. The region itself must be what the cast hits, even
    // though its colour is fully transparent.
    GameObject& area = scene.test().Create("Area", &canvas.transform());
    // Anchors at opposite corners with no extra size stretch the area over the whole canvas, so
    // every point of the drag lies inside it.
    area.AddComponent<RectTransform>([](RectTransform& r) {
        r.m_AnchorMin = Vec2::Zero();
        r.m_AnchorMax = Vec2::One();
        r.m_SizeDelta = Vec2::Zero();
    });
    auto& region = area.AddComponent<TouchRegion>();
    // Dynamic hands the event's position to the operation, which is how the target ends up with
    // (140, 100).
    region.m_OnBeginDrag.AddCall(targetObject, "SetPoint").m_Argument = WiredArgument::Dynamic;
    Journal journal;
    // The move of 40 pixels passes the drag threshold in one step. The event carries the finger's
    // current position, so the text is "begin 140" and not the 100 of the press.
    region.BeginDrag.Add([&](const PointerEventData& e) {
        journal.push_back("begin " + std::to_string(static_cast<int>(e.position.x)));
    });
    region.EndDrag.Add([&](const PointerEventData&) { journal.push_back("end"); });
    EXPECT_EQ(region.GetColor(), Color::Clear());
    scene.input().PressTouch(0, {100, 100}, 1);
    scene.input().MoveTouch(0, {140, 100}, 2);
    scene.input().ReleaseTouch(0, 3);
    scene.test().Frames(3);
    EXPECT_THAT(journal, ElementsAre("begin 140", "end"));
    EXPECT_EQ(target.point, (Vec2{140, 100}));
}

TEST(EventSystem, ADisabledSystemSendsNothing) {
    UiScene scene;
    Journal journal;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    MakeButton(scene, "B", canvas.transform(), {0, 0, 100, 100}, journal);
    EventSystem& events = scene.world().System<EventSystem>();
    // Switching the system off loses the tap instead of postponing it: after it is enabled again,
    // the second tap gives one click, not two.
    events.SetEnabled(false);
    scene.Tap({50, 50});
    EXPECT_THAT(journal, IsEmpty());
    events.SetEnabled(true);
    scene.Tap({50, 50});
    EXPECT_THAT(journal, ElementsAre("B.Click"));
    // A query for the topmost object at a point, made without sending events. It gives null where
    // nothing is hit, so callers must check before using the result.
    EXPECT_EQ(events.TopObjectAt({50, 50})->Name(), "B");
    EXPECT_EQ(events.TopObjectAt({500, 500}), nullptr);
}

}  // namespace
}  // namespace engine::ui
