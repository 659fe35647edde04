// Buttons: calls wired in the scene by object and operation name, and
// listeners added by code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/clone.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testsupport::UiScene;
using testsupport::WiringTarget;

// Set-up shared by the button tests: a 100 by 100 button at the canvas origin and a separate
// target object, both made in the constructor. The pointers refer to objects made through scene
// and own nothing, so they must not be used after the WiredScene is gone.
struct WiredScene {
    UiScene scene;
    GameObject* targetObject = nullptr;
    WiringTarget* target = nullptr;
    Button* button = nullptr;

    WiredScene() {
        GameObject& canvas = scene.MakeCanvas("Canvas");
        button =
            &scene.MakeBox("Play", canvas.transform(), {0, 0, 100, 100}).AddComponent<Button>();
        targetObject = &scene.test().Create("Target");
        // The operation lives on the object's second component.
        targetObject->AddComponent<Image>();
        target = &targetObject->AddComponent<WiringTarget>();
    }
    // Returns the stored call by reference so that the test can choose its argument. The tests
    // fill in one call before wiring the next, so none relies on a reference surviving a later
    // AddCall.
    WiredCall& Wire(std::string operation) {
        return button->m_OnClick.AddCall(*targetObject, std::move(operation));
    }
    // Taps the middle of the button's box, so the click travels through touch input and casting,
    // unlike a direct call to Button::Click.
    void Click() { scene.Tap({50, 50}); }
};

TEST(WiredButton, CallsRegisteredOperationsByName) {
    WiredScene s;
    s.Wire("Poke");
    WiredCall& count = s.Wire("SetCount");
    count.m_Argument = WiredArgument::Int;
    count.m_Int = 7;
    WiredCall& label = s.Wire("SetLabel");
    label.m_Argument = WiredArgument::String;
    label.m_String = "go";
    s.Click();
    EXPECT_EQ(s.target->pokes, 1);
    EXPECT_EQ(s.target->count, 7);
    EXPECT_EQ(s.target->label, "go");
    // A failing wired call is logged rather than thrown, so a silent log is part of the proof that
    // the calls ran properly.
    EXPECT_EQ(s.scene.test().log().Count(LogLevel::Error), 0);
}

TEST(WiredButton, WiredCallsRunBeforeCodeListeners) {
    WiredScene s;
    std::vector<std::string> order;
    // The listener is added before the call is wired, so the order of adding cannot explain the
    // result. It would record "pokes=0" if it ran ahead of the wired call.
    s.button->Clicked.Add(
        [&] { order.push_back("code pokes=" + std::to_string(s.target->pokes)); });
    s.Wire("Poke");
    s.Click();
    EXPECT_THAT(order, ElementsAre("code pokes=1"));
    // Clear drops the code listeners but leaves the wiring: the second click still raises pokes to
    // 2, while order keeps its single entry.
    s.button->Clicked.Clear();
    s.Click();
    EXPECT_EQ(s.target->pokes, 2);
    EXPECT_THAT(order, ElementsAre("code pokes=1"));
}

struct BadWiringCase {
    const char* name;
    // Adds one broken call. The test body wires a good one after it, which puts the broken call at
    // index 0, hence "call 0" in the expected errors.
    std::function<void(WiredScene&)> wire;
    const char* error;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case name in failure
// output instead of raw bytes.
void PrintTo(const BadWiringCase& c, std::ostream* os) {
    *os << c.name;
}

class BadWiring : public ::testing::TestWithParam<BadWiringCase> {};

TEST_P(BadWiring, LogsAClearErrorAndRunsTheOtherCalls) {
    WiredScene s;
    GetParam().wire(s);
    s.Wire("Poke");
    s.Click();
    EXPECT_EQ(s.target->pokes, 1);
    const auto errors = s.scene.test().log().Texts(LogLevel::Error);
    // This has to be an ASSERT, because errors[0] below would be out of range on an empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Ui, BadWiring,
    ::testing::Values(
        BadWiringCase{"UnknownOperation", [](WiredScene& s) { s.Wire("Explode"); },
                      "OnClick of 'Play': call 0: no component of 'Target' has an operation "
                      "'Explode'"},
        BadWiringCase{"MissingObject",
                      [](WiredScene& s) {
                          // The call is wired while the object exists, and the object is destroyed
                          // before the click. The expected message can then name the operation but
                          // not the target.
                          GameObject& gone = s.scene.test().Create("Gone");
                          gone.AddComponent<WiringTarget>();
                          s.button->m_OnClick.AddCall(gone, "Poke");
                          s.scene.world().DestroyImmediate(gone);
                      },
                      "OnClick of 'Play': call 0 ('Poke') has no target object"},
        BadWiringCase{"MissingArgument", [](WiredScene& s) { s.Wire("SetCount"); },
                      "call 0: operation 'SetCount' of 'Target' needs an argument of type int"},
        BadWiringCase{"WrongArgument",
                      [](WiredScene& s) {
                          WiredCall& call = s.Wire("SetCount");
                          // The operation exists and an argument is chosen, so this gets past the
                          // checks behind the two argument-free cases and fails when the string
                          // meets an int parameter.
                          call.m_Argument = WiredArgument::String;
                          call.m_String = "seven";
                      },
                      "call 0: operation 'SetCount' of 'Target' failed:"},
        BadWiringCase{"OperationThrows", [](WiredScene& s) { s.Wire("Fail"); },
                      "call 0: operation 'Fail' of 'Target' failed: target refused"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WiredButton, NotInteractableClicksNothing) {
    WiredScene s;
    s.Wire("Poke");
    s.button->SetInteractable(false);
    s.Click();
    // Checks the direct path as well as the tap: both must respect the interactable flag.
    s.button->Click();
    EXPECT_EQ(s.target->pokes, 0);
    s.button->SetInteractable(true);
    s.button->Click();
    EXPECT_EQ(s.target->pokes, 1);
}

TEST(WiredButton, TheWiringIsRegisteredSoScenesAndClonesCarryIt) {
    WiredScene s;
    WiredCall& call = s.Wire("SetCount");
    call.m_Argument = WiredArgument::Int;
    call.m_Int = 3;
    const TypeInfo& type = Button::StaticType();
    // Copies the wiring by field name through the type information. The value carries the target,
    // the operation and the argument, so the second button sets 3 on the same target.
    const Value wired = type.Get(*s.button, "m_OnClick");
    Button& other =
        s.scene.MakeBox("Other", s.button->transform(), {0, 0, 1, 1}).AddComponent<Button>();
    ASSERT_TRUE(type.Set(other, "m_OnClick", wired));
    other.Click();
    EXPECT_EQ(s.target->count, 3);
    EXPECT_NE(type.FindField("m_Interactable"), nullptr);
    EXPECT_NE(type.FindField("m_Colors"), nullptr);
}

TEST(WiredButton, AClonedPanelCallsItsOwnCopies) {
    UiScene scene;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    GameObject& panel = scene.MakeBox("Panel", canvas.transform(), {0, 0, 200, 200});
    GameObject& buttonObject = scene.MakeBox("Play", panel.transform(), {10, 10, 50, 50});
    auto& button = buttonObject.AddComponent<Button>();
    // The target sits inside the panel, so cloning the panel copies it too and the copied call has
    // to point at the new target.
    GameObject& targetObject = scene.test().Create("Target", &panel.transform());
    auto& target = targetObject.AddComponent<WiringTarget>();
    button.m_OnClick.AddCall(targetObject, "Poke");

    GameObject& copy = Instantiate(panel, &canvas.transform());
    // Moves the copy clear of the original, which covers 0 to 200. The copied button then spans
    // 510 to 560 on both axes, so the tap at (530, 530) can reach just that one.
    copy.GetComponent<RectTransform>()->SetAnchoredPosition({500, 500});
    scene.Tap({530, 530});
    auto* copiedTarget = copy.transform().Find("Target")->gameObject().GetComponent<WiringTarget>();
    ASSERT_NE(copiedTarget, nullptr);
    EXPECT_EQ(copiedTarget->pokes, 1);
    EXPECT_EQ(target.pokes, 0);
}

}  // namespace
}  // namespace engine::ui
