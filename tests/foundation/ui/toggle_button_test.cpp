// Toggle buttons and toggle groups: callbacks, looks and clicks.
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/text/text.h"
#include "engine/ui/button.h"
#include "foundation/ui/toggle_button.h"
#include "foundation/ui/toggle_group.h"
#include "tests/foundation/ui/ui_scene.h"

namespace Pellbrook::UI {
namespace {

using engine::Color;
using ::testing::ElementsAre;

// Exercises toggle buttons alone and then in a group, through direct SetAsSelected calls and
// through simulated clicks. Each button is built with its own image, button component and label,
// and with four distinct colours, so a wrong pick shows up in the look. Callbacks write to a
// shared journal, which proves both whether they ran and in which order. The group tests reuse the
// same builder and add a ToggleGroup over three buttons, with a frame run before the first click.
constexpr Color kButtonOn{1, 0, 0, 1};
constexpr Color kButtonOff{0, 0, 1, 1};
constexpr Color kTextOn{1, 1, 0, 1};
constexpr Color kTextOff{0, 1, 1, 1};
constexpr Color kDisabled{0.2f, 0.2f, 0.2f, 0.5f};

struct Buttons : ::testing::Test {
    uitest::UiScene scene;
    std::vector<std::string> journal;

    // A button at `x` with a label, a grey image and a distinct disabled colour.
    ToggleButton& Make(const std::string& name, float x) {
        engine::GameObject& object = scene.Box(name, scene.canvas.transform(), {x, 100, 100, 50});
        // Grey is there to be replaced: adding the toggle below turns the image white, which a
        // later test checks.
        object.GetComponent<engine::ui::Image>()->SetColor(Color::Gray());
        object.AddComponent<engine::ui::Button>([](engine::ui::Button& button) {
            // These three values must survive a recolour, which may replace only the normal,
            // highlighted, pressed and selected colours.
            button.m_Colors.m_DisabledColor = kDisabled;
            button.m_Colors.m_ColorMultiplier = 2;
            button.m_Colors.m_FadeDuration = 0.3f;
        });
        // The text sits on a child object, and the toggle's Label() reaches it there.
        scene.test.Create(name + "Label", &object.transform()).AddComponent<engine::Text>();
        return object.AddComponent<ToggleButton>([](ToggleButton& toggle) {
            toggle.m_ButtonSelectColor = kButtonOn;
            toggle.m_ButtonDeselectColor = kButtonOff;
            toggle.m_TextSelectColor = kTextOn;
            toggle.m_TextDeselectColor = kTextOff;
        });
    }

    // SetEvents takes the select callback first and the deselect callback second. Calls made
    // before this leave no trace in the journal, so a test can arrange a starting state silently.
    void Journal(ToggleButton& button) {
        button.SetEvents([this](ToggleButton& b) { journal.push_back("select " + b.Name()); },
                         [this](ToggleButton& b) { journal.push_back("deselect " + b.Name()); });
    }

    bool Click(const ToggleButton& button) {
        return scene.test.Click(*button.GetComponent<engine::ui::RectTransform>());
    }

    // All four colours match, so hovering, pressing or focusing a selected button does not change
    // its look.
    static void ExpectSelectedLook(const ToggleButton& button) {
        const engine::ui::ColorBlock& colors = button.Button()->Colors();
        EXPECT_EQ(colors.m_NormalColor, kButtonOn);
        EXPECT_EQ(colors.m_HighlightedColor, kButtonOn);
        EXPECT_EQ(colors.m_PressedColor, kButtonOn);
        EXPECT_EQ(colors.m_SelectedColor, kButtonOn);
        EXPECT_EQ(button.Label()->GetColor(), kTextOn);
    }
    static void ExpectDeselectedLook(const ToggleButton& button) {
        const engine::ui::ColorBlock& colors = button.Button()->Colors();
        EXPECT_EQ(colors.m_NormalColor, kButtonOff);
        EXPECT_EQ(colors.m_HighlightedColor, kButtonOff);
        EXPECT_EQ(colors.m_PressedColor, kButtonOn);  // a press previews the selected look
        EXPECT_EQ(colors.m_SelectedColor, kButtonOff);
        EXPECT_EQ(button.Label()->GetColor(), kTextOff);
    }
};

// One row of the table: the state arranged beforehand, the two arguments of the call under test,
// and the journal it must leave.
struct SelectCase {
    const char* name;
    bool selectedBefore;
    bool value;
    bool forced;
    std::vector<std::string> calls;
};

// GoogleTest finds this overload by argument type and prints the row's name in its messages
// instead of raw bytes.
void PrintTo(const SelectCase& c, std::ostream* os) {
    *os << c.name;
}

struct Selecting : Buttons, ::testing::WithParamInterface<SelectCase> {};

// Two rules are checked apart. Callbacks follow a change of state: selecting a selected button
// leaves the journal empty, while the same call with forced set writes "select Tab". The colours
// follow the value on each call, even when no callback ran.
TEST_P(Selecting, CallsBackOnlyOnAChangeUnlessForcedAndAlwaysRecolours) {
    const SelectCase& c = GetParam();
    ToggleButton& button = Make("Tab", 100);
    button.SetAsSelected(c.selectedBefore, false);  // no callbacks yet
    Journal(button);
    button.SetAsSelected(c.value, c.forced);
    EXPECT_EQ(journal, c.calls);
    EXPECT_EQ(button.IsSelected(), c.value);
    if (c.value) {
        ExpectSelectedLook(button);
    } else {
        ExpectDeselectedLook(button);
    }
    // The disabled colour, multiplier and fade are the button's own.
    EXPECT_EQ(button.Button()->Colors().m_DisabledColor, kDisabled);
    EXPECT_EQ(button.Button()->Colors().m_ColorMultiplier, 2);
    EXPECT_EQ(button.Button()->Colors().m_FadeDuration, 0.3f);
}

// The last argument turns each row's name into the test's suffix, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Selecting,
    ::testing::Values(SelectCase{"SelectFresh", false, true, false, {"select Tab"}},
                      SelectCase{"SelectAgain", true, true, false, {}},
                      SelectCase{"SelectAgainForced", true, true, true, {"select Tab"}},
                      SelectCase{"DeselectFresh", false, false, false, {}},
                      SelectCase{"DeselectFreshForced", false, false, true, {"deselect Tab"}},
                      SelectCase{"DeselectSelected", true, false, false, {"deselect Tab"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the order inside SetAsSelected: store the state, run the callback, then recolour from the
// argument. The outer call stores true and the callback still sees blue; the nested call stores
// false; the outer call then paints the selected look for its own true. The end is a deselected
// state with a selected look.
TEST_F(Buttons, TheCallbackSeesTheOldLookAndTheRecolourFollowsTheCallValue) {
    ToggleButton& button = Make("Tab", 100);
    button.SetAsSelected(false, false);
    Color seen;
    button.SetEvents(
        [&](ToggleButton& b) {
            seen = b.Button()->Colors().m_NormalColor;
            // This nested call is a real change from true to false while the deselect callback is
            // null, so a null callback has to be accepted.
            b.SetAsSelected(false, false);  // a callback that changes the state again
        },
        nullptr);
    button.SetAsSelected(true, false);
    EXPECT_EQ(seen, kButtonOff);
    EXPECT_FALSE(button.IsSelected());
    ExpectSelectedLook(button);
}

TEST_F(Buttons, ClicksSelectThenDeselectAndThenRunOnClick) {
    ToggleButton& button = Make("Tab", 100);
    Journal(button);
    // OnClick reads the state as it runs, so "click on" after "select Tab" proves that the toggle
    // flips and calls back before OnClick.
    button.OnClick = [&] { journal.push_back(button.IsSelected() ? "click on" : "click off"); };
    scene.test.Frame();
    ASSERT_TRUE(Click(button));
    ASSERT_TRUE(Click(button));
    EXPECT_THAT(journal, ElementsAre("select Tab", "click on", "deselect Tab", "click off"));
}

TEST_F(Buttons, WithClickToDeselectDisabledASelectedButtonStaysSelected) {
    ToggleButton& button = Make("Tab", 100);
    button.m_DisableClickToDeselect = true;
    Journal(button);
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    scene.test.Frame();
    Click(button);
    Click(button);
    EXPECT_TRUE(button.IsSelected());
    EXPECT_THAT(journal, ElementsAre("select Tab"));
    // The second click changes nothing and calls no select or deselect callback, but OnClick still
    // runs for it.
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, CreationWhitensTheImageAndCopyTakesTheAuthoredColours) {
    ToggleButton& button = Make("Tab", 100);
    EXPECT_EQ(button.GetComponent<engine::ui::Image>()->GetColor(), Color::White());
    // CopyButtonColor reads the label's present colour for both text fields, so it must be set
    // before the copy.
    button.Label()->SetColor(kTextOn);
    button.CopyButtonColor();
    EXPECT_EQ(button.m_ButtonSelectColor, Color::White());  // the button's normal colour
    // The deselected colour is taken from the button's disabled colour, not from its normal one.
    EXPECT_EQ(button.m_ButtonDeselectColor, kDisabled);
    EXPECT_EQ(button.m_TextSelectColor, kTextOn);
    EXPECT_EQ(button.m_TextDeselectColor, kTextOn);
}

TEST_F(Buttons, ANewColourPairShowsAtTheNextSelection) {
    ToggleButton& button = Make("Tab", 100);
    button.SetAsSelected(true, false);
    // The first colour is for the button and the second for the text. The call only stores them:
    // the look stays red until the next SetAsSelected.
    button.SetColorForSelection(Color::Green(), Color::Black());
    EXPECT_EQ(button.Button()->Colors().m_NormalColor, kButtonOn);
    // The button is already selected, so this is no change of state, and yet it is enough to bring
    // in the new colours.
    button.SetAsSelected(true, false);
    EXPECT_EQ(button.Button()->Colors().m_NormalColor, Color::Green());
    EXPECT_EQ(button.Label()->GetColor(), Color::Black());
}

TEST_F(Buttons, AButtonWithoutAButtonComponentIsReportedAndInert) {
    // Box adds a rectangle and an image but no button component, which is what the toggle misses.
    engine::GameObject& bare = scene.Box("Bare", scene.canvas.transform(), {500, 500, 50, 50});
    ToggleButton& toggle = bare.AddComponent<ToggleButton>();
    EXPECT_TRUE(scene.test.log().Contains(engine::LogLevel::Error, "'Bare' has no button"));
    // The state is kept even though there is no button to colour, and the call must not fail.
    toggle.SetAsSelected(true, false);
    EXPECT_TRUE(toggle.IsSelected());
}

// The base fixture is constructed first, so Make already has a scene when these members are
// initialised. The buttons are 100 wide and 200 apart, so clicks cannot overlap.
struct Group : Buttons {
    ToggleButton& a = Make("A", 100);
    ToggleButton& b = Make("B", 300);
    ToggleButton& c = Make("C", 500);
    ToggleGroup* group = nullptr;

    Group() {
        group = &scene.test.Create("Group").AddComponent<ToggleGroup>([&](ToggleGroup& g) {
            g.m_ToggleButtons = {engine::Ref<ToggleButton>(&a), engine::Ref<ToggleButton>(&b),
                                 engine::Ref<ToggleButton>(&c)};
        });
        scene.test.Frame();
    }

    std::vector<bool> States() const { return {a.IsSelected(), b.IsSelected(), c.IsSelected()}; }
};

TEST_F(Group, SelectingOneDeselectsTheOthers) {
    Click(a);
    EXPECT_THAT(States(), ElementsAre(true, false, false));
    Click(c);
    EXPECT_THAT(States(), ElementsAre(false, false, true));
    // The group reports the very object that was clicked, not a copy or an index.
    EXPECT_EQ(group->CurrentlySelectedButton(), &c);
    ExpectDeselectedLook(a);
    ExpectSelectedLook(c);
}

// A group may end up with nothing selected: the second click clears b. With the flag set, the
// third click selects it and the fourth leaves it selected.
TEST_F(Group, ClickingTheSelectedButtonAgainDeselectsItUnlessDisabled) {
    Click(b);
    Click(b);
    EXPECT_THAT(States(), ElementsAre(false, false, false));
    b.m_DisableClickToDeselect = true;
    Click(b);
    Click(b);
    EXPECT_THAT(States(), ElementsAre(false, true, false));
}

}  // namespace
}  // namespace Pellbrook::UI
