// When a button's press counts: the time scale, the wait after the pause
// menu closes, the touch control's interactable flag, and "Action" or a tap in
// the enlarged area.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "tests/ui/action_buttons/action_button_scene.h"

namespace Corvale::UI::Testing {
namespace {

enum class Source { Action, Tap };

struct GateCase {
    float timeScale;
    // At the evaluating frame: 0.5 s of game time since the close and more,
    // else a little less (31 frames at scale 1 and the frame itself).
    bool waitedHalfSecond;
    bool interactable;
    Source source;
};

std::string Name(const GateCase& c) {
    return "Scale" + std::to_string(static_cast<int>(c.timeScale * 100)) +
           (c.waitedHalfSecond ? "_Waited" : "_Early") +
           (c.interactable ? "_Interactable" : "_Dead") +
           (c.source == Source::Action ? "_Action" : "_Tap");
}

class PressGating : public ActionButtonScene, public ::testing::WithParamInterface<GateCase> {
protected:
    void SetUp() override {
        Load();
        Ready(GameModes::Imposter);
        Start();
        test.Frames(40);  // past the first half second of the level
    }

    // The pause menu opened and closed; game time runs again at scale 1.
    void CloseMenu() {
        menu->Show();
        menu->Hide();
        engine::Time::SetTimeScale(1);
    }

    void Press(Source source) {
        if (source == Source::Action) {
            test.input().PressButton("Action");
        } else {
            kill->m_TapEventListeners->TapEvent.Raise(*kill->m_TapEventListeners, {});
        }
    }
};

TEST_P(PressGating, CountsOnlyOnEvaluatedFramesOfAnInteractableButton) {
    const GateCase& c = GetParam();
    CloseMenu();
    // 32 frames of 1/64 s are exactly 0.5 s; the evaluating frame adds its own.
    test.Frames(c.waitedHalfSecond ? 32 : 31);
    engine::Time::SetTimeScale(c.timeScale);
    kill->SetAsInteractable(c.interactable);
    Press(c.source);
    test.Frame();
    const bool expected = c.timeScale >= 0.1f && c.waitedHalfSecond && c.interactable;
    EXPECT_EQ(kill->ButtonActivated(), expected);
    // The facade reads it in the same frame; with no crewmate in range the
    // imposter does not take it.
    EXPECT_EQ(Input::InputController::Action(), expected);
}

std::vector<GateCase> AllGateCases() {
    std::vector<GateCase> cases;
    for (float scale : {0.0f, 0.09f, 0.1f}) {
        for (bool waited : {false, true}) {
            for (bool interactable : {false, true}) {
                for (Source source : {Source::Action, Source::Tap}) {
                    cases.push_back({scale, waited, interactable, source});
                }
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Buttons, PressGating, ::testing::ValuesIn(AllGateCases()),
                         [](const auto& info) { return Name(info.param); });

class PressGatingRules : public PressGating {};

// A press made while nothing is evaluated is not carried into later frames,
// while a tap stays pending and counts in the first evaluated frame.
TEST_F(PressGatingRules, ADeadFramePressIsDroppedAndAPendingTapWaits) {
    CloseMenu();
    kill->SetAsInteractable(true);
    test.input().PressButton("Action");
    test.Frame();
    EXPECT_FALSE(kill->ButtonActivated());
    kill->m_TapEventListeners->TapEvent.Raise(*kill->m_TapEventListeners, {});
    test.StepScaledSeconds(0.3);
    EXPECT_TRUE(kill->HasPendingTap());
    EXPECT_FALSE(kill->ButtonActivated());
    int activations = 0;
    for (int i = 0; i < 20; ++i) {
        test.Frame();
        activations += kill->ButtonActivated() ? 1 : 0;
    }
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(kill->HasPendingTap());
}

TEST_F(PressGatingRules, ATapOnADeadButtonIsDroppedAtTheNextEvaluatedFrame) {
    kill->SetAsInteractable(false);
    kill->m_TapEventListeners->TapEvent.Raise(*kill->m_TapEventListeners, {});
    test.Frame();
    EXPECT_FALSE(kill->ButtonActivated());
    EXPECT_FALSE(kill->HasPendingTap());
    kill->SetAsInteractable(true);
    test.Frame();
    EXPECT_FALSE(kill->ButtonActivated());
}

TEST_F(PressGatingRules, AButtonSwitchedOffReadsNoPress) {
    kill->SetAsInteractable(true);
    test.input().PressButton("Action");
    test.Frame();
    ASSERT_TRUE(kill->ButtonActivated());
    kill->gameObject().SetActive(false);
    EXPECT_FALSE(kill->ButtonActivated());
}

}  // namespace
}  // namespace Corvale::UI::Testing
