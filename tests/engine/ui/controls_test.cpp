// On-screen controls that feed the input system, toggles and sliders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/on_screen_joystick.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::UiScene;
using testsupport::WiringTarget;

// A 400 x 400 joystick area whose centre is the screen point (300, 300),
// with a handle and a movement range of 100.
struct JoystickScene {
    UiScene scene;
    GameObject* area = nullptr;
    OnScreenJoystick* joystick = nullptr;
    RectTransform* handle = nullptr;

    // With PressPoint the stick measures from where the finger lands, with Centre from the middle
    // of the area. The handle is created first because the joystick's set-up callback stores a
    // reference to it.
    explicit JoystickScene(JoystickOrigin origin = JoystickOrigin::PressPoint) {
        GameObject& canvas = scene.MakeCanvas("Canvas");
        area = &scene.MakeBox("Stick", canvas.transform(), {100, 100, 400, 400});
        // Centred in its parent: 150 + 100 / 2 = 200, half of 400. Its resting anchored position
        // is therefore (150, 150), which the drag test expects again after release.
        GameObject& knob = scene.MakeBox("Knob", area->transform(), {150, 150, 100, 100});
        // The knob covers the point where most tests press, so it is taken out of casting to let
        // the press land on the area.
        knob.GetComponent<Image>()->SetRaycastTarget(false);
        handle = knob.GetComponent<RectTransform>();
        joystick = &area->AddComponent<OnScreenJoystick>([&](OnScreenJoystick& j) {
            j.m_Origin = origin;
            j.m_Handle = Ref<RectTransform>(handle);
        });
    }
};

struct DragCase {
    const char* name;
    Vec2 to;  // from a press at (300, 300)
    float horizontal;
    float vertical;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class JoystickDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(JoystickDrag, GivesDirectionAndMagnitude) {
    JoystickScene s;
    InputSystem& input = s.scene.input();
    // The last argument is the frame in which the input happens, so the two calls to Frames below
    // cover the press and then the move. Expected axes are the offset from (300, 300) divided by
    // 100, with the length limited to 1: (330, 260) gives 0.3 and -0.4.
    input.PressTouch(0, {300, 300}, 1);
    input.MoveTouch(0, GetParam().to, 2);
    s.scene.test().Frames(2);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), GetParam().horizontal, 1e-5);
    EXPECT_NEAR(Input::GetAxis("Vertical"), GetParam().vertical, 1e-5);
    // The handle follows the finger by the clamped offset.
    EXPECT_TRUE(ApproximatelyEqual(
        s.handle->AnchoredPosition(),
        Vec2{150 + 100 * GetParam().horizontal, 150 + 100 * GetParam().vertical}, 1e-3f));
    // Without a frame number the release takes effect in the next frame. Letting go must zero both
    // axes and bring the handle back to rest.
    input.ReleaseTouch(0);
    s.scene.test().Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_EQ(s.handle->AnchoredPosition(), (Vec2{150, 150}));
}

// Each component of a diagonal of length 1. A drag to (500, 500) is an offset of (200, 200), about
// 283 long; cutting it to 100 leaves about 70.7 per axis, or 0.707. Clamping the axes separately
// would give 1 and 1.
const float kDiagonal = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Ui, JoystickDrag,
    ::testing::Values(
        DragCase{"RightHalf", {350, 300}, 0.5f, 0}, DragCase{"LeftFull", {200, 300}, -1, 0},
        DragCase{"UpQuarter", {300, 325}, 0, 0.25f},
        DragCase{"DownBeyondTheRangeIsClamped", {300, 100}, 0, -1},
        DragCase{"DiagonalBeyondTheRangeKeepsItsDirection", {500, 500}, kDiagonal, kDiagonal},
        DragCase{"DiagonalInside", {330, 260}, 0.3f, -0.4f},
        // Past the area's edge the finger still drives it.
        DragCase{"OutsideTheArea", {900, 300}, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Joystick, FromTheCentreThePressItselfCounts) {
    JoystickScene s(JoystickOrigin::Centre);
    // No move follows: the press is already 50 left of the area's centre, and -50 / 100 = -0.5.
    s.scene.input().PressTouch(0, {250, 300});
    s.scene.test().Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);
    EXPECT_TRUE(s.joystick->IsHeld());
}

TEST(Joystick, FollowsOneFingerAndCombinesWithInjectedAxes) {
    JoystickScene s;
    InputSystem& input = s.scene.input();
    // This value stays in force in the later frames too. The larger magnitude wins on an axis, so
    // the joystick takes over when 0.8 exceeds 0.25, and the two are not added.
    input.SetAxis("Horizontal", -0.25f, 1);
    input.PressTouch(0, {300, 300}, 1);
    input.MoveTouch(0, {320, 300}, 2);   // joystick 0.2: the injected -0.25 wins
    input.PressTouch(1, {310, 310}, 3);  // a second finger is ignored
    input.MoveTouch(1, {200, 200}, 4);
    input.MoveTouch(0, {380, 300}, 4);  // joystick 0.8 wins
    s.scene.test().Frames(2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.25f);
    s.scene.test().Frames(2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.8f);
    // Had the second finger driven the stick, its move down and left would have made this
    // negative.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
}

TEST(Joystick, DeactivatingReleasesAndANonInteractableOneTakesNoPress) {
    JoystickScene s;
    InputSystem& input = s.scene.input();
    input.PressTouch(0, {300, 300}, 1);
    input.MoveTouch(0, {350, 300}, 2);
    s.scene.test().Frames(2);
    // No frame runs between this and the check, so deactivating the area must release the axis at
    // once.
    s.area->SetActive(false);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    // The finger is lifted while the area is inactive, so that touch 0 can start a fresh press in
    // frame 4.
    input.ReleaseTouch(0, 3);
    s.scene.test().Frame();
    s.area->SetActive(true);
    // A group on the joystick's own object counts, not just one on an ancestor.
    s.area->AddComponent<CanvasGroup>().SetInteractable(false);
    input.PressTouch(0, {300, 300}, 4);
    input.MoveTouch(0, {350, 300}, 5);
    s.scene.test().Frames(2);
    EXPECT_FALSE(s.joystick->IsHeld());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

TEST(OnScreenButton, HoldsTheInputButtonWhilePressed) {
    UiScene scene;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    GameObject& object = scene.MakeBox("Kill", canvas.transform(), {0, 0, 100, 100});
    auto& button = object.AddComponent<OnScreenButton>();
    // Press in frame 1 and release in frame 3 give three distinct states: the down edge, a plain
    // hold, then the up edge. The button name is not set here, so "Action" comes from the
    // component's default.
    scene.input().PressTouch(0, {50, 50}, 1);
    scene.input().ReleaseTouch(0, 3);
    scene.test().Frame();
    EXPECT_TRUE(Input::GetButtonDown("Action"));
    scene.test().Frame();
    EXPECT_TRUE(Input::GetButton("Action"));
    EXPECT_FALSE(Input::GetButtonDown("Action"));
    scene.test().Frame();
    EXPECT_TRUE(Input::GetButtonUp("Action"));

    // Invisible or not interactable: no press.
    button.SetVisible(false);
    scene.Tap({50, 50});
    button.SetVisible(true);
    button.SetInteractable(false);
    scene.Tap({50, 50});
    EXPECT_FALSE(Input::GetButton("Action"));
    EXPECT_FALSE(button.IsHeld());

    // Hiding it mid-press lets go.
    button.SetInteractable(true);
    scene.input().PressTouch(0, {50, 50});
    scene.test().Frames(2);
    EXPECT_TRUE(button.IsHeld());
    // The release must be visible without running another frame, including the up edge.
    button.SetVisible(false);
    EXPECT_FALSE(Input::GetButton("Action"));
    EXPECT_TRUE(Input::GetButtonUp("Action"));

    // Disabled: no press, and disabling it mid-press lets go.
    scene.test().Frame();
    button.SetVisible(true);
    button.SetEnabled(false);
    scene.Tap({50, 50});
    EXPECT_FALSE(button.IsHeld());
    EXPECT_FALSE(Input::GetButton("Action"));
    button.SetEnabled(true);
    scene.input().PressTouch(0, {50, 50});
    scene.test().Frames(2);
    // Without a real hold here, the checks after disabling would pass for the wrong reason.
    ASSERT_TRUE(button.IsHeld());
    button.SetEnabled(false);
    EXPECT_FALSE(button.IsHeld());
    EXPECT_FALSE(Input::GetButton("Action"));
}

// Counts the changes a toggle reports.
struct ToggleScene {
    UiScene scene;
    std::vector<std::string> changes;

    // Builds a toggle on its own canvas and records its notifications as "name on" or "name off".
    // The starting state is set before the listener is added, so it does not appear in changes. A
    // null group leaves the toggle ungrouped.
    Toggle& Make(std::string name, bool on, ToggleGroup* group = nullptr) {
        GameObject& canvas = scene.MakeCanvas("Canvas" + name);
        GameObject& object = scene.MakeBox(name, canvas.transform(), {0, 0, 100, 100});
        auto& toggle = object.AddComponent<Toggle>([&](Toggle& t) {
            t.m_IsOn = on;
            t.m_Group = Ref<ToggleGroup>(group);
        });
        // The listener captures this, so a ToggleScene must not be copied or moved while its
        // toggles can still report.
        toggle.ValueChanged.Add(
            [this, name](bool value) { changes.push_back(name + (value ? " on" : " off")); });
        return toggle;
    }
};

TEST(Toggle, NotifiesOncePerChangeAndNotWithoutNotify) {
    ToggleScene s;
    Toggle& toggle = s.Make("T", false);
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    // The silent call above has already switched it off, so this is no change and reports nothing.
    // The "T off" in the list comes from the tap below, which flips the silently set on state.
    toggle.SetIsOn(false);
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.IsOn());
    s.scene.Tap({50, 50});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_THAT(s.changes, ElementsAre("T on", "T off"));
}

TEST(Toggle, WiredChangeGetsTheNewState) {
    ToggleScene s;
    Toggle& toggle = s.Make("T", false);
    GameObject& targetObject = s.scene.test().Create("Target");
    auto& target = targetObject.AddComponent<WiringTarget>();
    // Dynamic passes the value of the event itself, here the new state, instead of an argument
    // stored in the call.
    toggle.m_OnValueChanged.AddCall(targetObject, "SetFlag").m_Argument = WiredArgument::Dynamic;
    toggle.SetIsOn(true);
    EXPECT_TRUE(target.flag);
    toggle.SetIsOn(false);
    EXPECT_FALSE(target.flag);
}

TEST(Toggle, CheckMarkFollowsTheState) {
    ToggleScene s;
    Toggle& toggle = s.Make("T", false);
    auto& mark = s.scene.MakeBox("Mark", toggle.transform(), {0, 0, 10, 10});
    toggle.m_Graphic = Ref<Graphic>(mark.GetComponent<Image>());
    toggle.SetIsOn(true);
    EXPECT_TRUE(mark.GetComponent<Image>()->Enabled());
    // Skipping the notification must not skip the graphic, or the mark would show a stale state.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark.GetComponent<Image>()->Enabled());
}

TEST(ToggleGroup, KeepsOneOnAndNotifiesEachChange) {
    ToggleScene s;
    auto& group = s.scene.test().Create("Group").AddComponent<ToggleGroup>();
    Toggle& a = s.Make("A", true, &group);
    Toggle& b = s.Make("B", false, &group);
    Toggle& c = s.Make("C", false, &group);
    // Switching B on pushes A off, and A reports first: "A off", then "B on".
    b.SetIsOn(true);
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());
    // The last one on cannot be switched off.
    b.SetIsOn(false);
    EXPECT_TRUE(b.IsOn());
    // Silence extends to the toggle pushed out: B goes off here, yet no "B off" is recorded.
    c.SetIsOnWithoutNotify(true);
    EXPECT_FALSE(b.IsOn());
    EXPECT_THAT(s.changes, ElementsAre("A off", "B on"));
    EXPECT_THAT(group.ActiveToggles(), ElementsAre(&c));

    // With this set the last toggle may go off, and SetAllTogglesOff still notifies, which gives
    // the closing "A off".
    group.m_AllowSwitchOff = true;
    c.SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    a.SetIsOn(true);
    group.SetAllTogglesOff();
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_THAT(s.changes, ElementsAre("A off", "B on", "C off", "A on", "A off"));
}

TEST(Slider, ClampsRoundsAndNotifiesOnChange) {
    UiScene scene;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    GameObject& object = scene.MakeBox("Slider", canvas.transform(), {100, 100, 200, 20});
    // The fill has no size of its own. The slider sizes it through its anchors, so value 5 of 10
    // puts the right anchor at 0.5.
    GameObject& fill = scene.MakeBox("Fill", object.transform(), {0, 0, 0, 0});
    std::vector<float> changes;
    auto& slider = object.AddComponent<Slider>([&](Slider& s) {
        s.m_MinValue = 0;
        s.m_MaxValue = 10;
        s.m_WholeNumbers = true;
        s.m_FillRect = Ref<RectTransform>(fill.GetComponent<RectTransform>());
    });
    slider.ValueChanged.Add([&](float v) { changes.push_back(v); });
    // Rounds to 3 and notifies. The next call also rounds to 3 and so is no change, 42 is clamped
    // to 10, and the silent 5 leaves the list at 3 and 10.
    slider.SetValue(3.4f);
    slider.SetValue(3.2f);
    slider.SetValue(42);
    slider.SetValueWithoutNotify(5);
    EXPECT_THAT(changes, ElementsAre(3, 10));
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.5f);
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->AnchorMax().x, 0.5f);

    // A press at three quarters of the track.
    scene.Tap({250, 110});
    EXPECT_FLOAT_EQ(slider.Value(), 8);  // 7.5 rounded
    EXPECT_THAT(changes, ElementsAre(3, 10, 8));
}

}  // namespace
}  // namespace engine::ui
