// The animated switch: its look at creation, flips, the click sound and the
// slide on scaled time.
#include <ostream>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/managers/audio_controller.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/toggle.h"
#include "tests/foundation/ui/ui_scene.h"
#include "ui/widgets/toggle_button_widget.h"

namespace Corvale::UI {
namespace {

using engine::Color;
using engine::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The off position is this one negated in both axes, (-40, -5). The y value is not zero so that
// the mirroring of y is tested too.
constexpr Vec2 kOnPosition{40, 5};
constexpr Color kBackOn{0, 1, 0, 1};
constexpr Color kBackOff{0.5f, 0.5f, 0.5f, 1};
constexpr Color kHandleOn{1, 1, 1, 1};
constexpr Color kHandleOff{0.8f, 0.8f, 0.8f, 1};

// A switch (screen (400, 400)-(600, 500)) whose handle is authored at its on
// position, with the game's audio facade in the scene.
struct Switch {
    // Owns the objects that the pointers below refer to.
    uitest::UiScene scene;
    engine::ui::Toggle* toggle = nullptr;
    engine::ui::RectTransform* handle = nullptr;
    engine::ui::Image* background = nullptr;
    engine::ui::Image* handleImage = nullptr;
    ToggleButtonWidget* widget = nullptr;
    std::vector<bool> changes;

    explicit Switch(bool on) {
        // The audio facade is reached process-wide, so one left by an earlier test must go before
        // a new one is created.
        Managers::AudioController::ResetForTests();
        scene.test.Create("Audio").AddComponent<Managers::AudioController>();
        engine::GameObject& object =
            scene.Box("Switch", scene.canvas.transform(), {400, 400, 200, 100});
        background = object.GetComponent<engine::ui::Image>();
        toggle = &object.AddComponent<engine::ui::Toggle>(
            [on](engine::ui::Toggle& t) { t.m_IsOn = on; });
        engine::GameObject& knob = scene.Box("Handle", object.transform(), {0, 0, 40, 40});
        // The knob lies over the switch; if its image took touches, a tap there could miss the
        // toggle.
        knob.GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
        handle = &uitest::UiScene::RectOf(knob);
        // Must precede the widget, which takes the handle's position at creation as the on
        // position, even when the toggle starts off.
        handle->SetAnchoredPosition(kOnPosition);
        handleImage = knob.GetComponent<engine::ui::Image>();
        widget = &object.AddComponent<ToggleButtonWidget>([&](ToggleButtonWidget& w) {
            w.m_Toggle = engine::Ref<engine::ui::Toggle>(toggle);
            w.uiHandleRectTransform = engine::Ref<engine::ui::RectTransform>(handle);
            w.backgroundImage = engine::Ref<engine::ui::Image>(background);
            w.handleImage = engine::Ref<engine::ui::Image>(handleImage);
            w.backgroundActiveColor = kBackOn;
            w.backgroundDeactivateColor = kBackOff;
            w.handleActiveColor = kHandleOn;
            w.handleDeactivateColor = kHandleOff;
        });
        // Listens before the first frame, so a false report in that frame would land in changes.
        widget->OnValueChanged.Add([this](bool value) { changes.push_back(value); });
        scene.test.Frame();
    }

    // A running total since the scene was made, not the count since the last call.
    int Clicks() {
        return scene.test.world().System<engine::AudioSystem>().PlayCount("ButtonClickSFX");
    }
    // Goes through simulated touch input on the switch's rectangle, not through the widget's own
    // methods.
    void Flip() { scene.test.Click(uitest::UiScene::RectOf(widget->gameObject())); }
    // Compares exactly, so it passes only when a slide has reached its end, not while it is close.
    void ExpectSettled(bool on) const {
        EXPECT_EQ(handle->AnchoredPosition(), on ? kOnPosition : -kOnPosition);
        EXPECT_EQ(background->GetColor(), on ? kBackOn : kBackOff);
        EXPECT_EQ(handleImage->GetColor(), on ? kHandleOn : kHandleOff);
    }
};

class SwitchAtCreation : public ::testing::TestWithParam<bool> {};

TEST_P(SwitchAtCreation, ShowsTheToggleStateAtOnce) {
    // No time is stepped beyond the constructor's single frame, so the look can't come from a
    // finished slide. Starting up must not count as a change either: no sound, no report.
    Switch s(GetParam());
    EXPECT_EQ(s.widget->IsOn(), GetParam());
    s.ExpectSettled(GetParam());
    EXPECT_EQ(s.Clicks(), 0);
    EXPECT_THAT(s.changes, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, SwitchAtCreation, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST(ToggleButtonWidget, AFlipClicksReportsAndSlidesOverATenthOfASecond) {
    Switch s(true);
    s.Flip();
    // State, report and sound are due with the tap itself; only the look takes time.
    EXPECT_FALSE(s.widget->IsOn());
    EXPECT_THAT(s.changes, ElementsAre(false));
    EXPECT_EQ(s.Clicks(), 1);
    // Slightly longer than the 0.1 s slide.
    s.scene.test.StepScaledSeconds(0.12);
    s.ExpectSettled(false);
    s.Flip();
    EXPECT_THAT(s.changes, ElementsAre(false, true));
    EXPECT_EQ(s.Clicks(), 2);
    s.scene.test.StepScaledSeconds(0.12);
    s.ExpectSettled(true);
}

TEST(ToggleButtonWidget, AtTimeScaleZeroTheStateChangesButTheHandleWaits) {
    Switch s(true);
    s.scene.test.world().clock().SetTimeScale(0);
    s.Flip();
    EXPECT_FALSE(s.widget->IsOn());
    EXPECT_THAT(s.changes, ElementsAre(false));
    // Ten times the slide's length in real time; the handle must not move, as the slide runs on
    // scaled time.
    s.scene.test.StepRealSeconds(1);
    s.ExpectSettled(true);  // the look of "on" stays
    s.scene.test.world().clock().SetTimeScale(1);
    // The waiting slide was held, not dropped, and finishes once scaled time runs again.
    s.scene.test.StepScaledSeconds(0.12);
    s.ExpectSettled(false);
}

TEST(ToggleButtonWidget, SetToggleReportsAndClicksOnlyOnAChange) {
    Switch s(false);
    // Setting the value it already has must be silent.
    s.widget->SetToggle(false);
    EXPECT_THAT(s.changes, IsEmpty());
    EXPECT_EQ(s.Clicks(), 0);
    s.widget->SetToggle(true);
    EXPECT_TRUE(s.widget->IsOn());
    // The call writes through to the underlying toggle, so both agree.
    EXPECT_TRUE(s.toggle->IsOn());
    EXPECT_THAT(s.changes, ElementsAre(true));
    EXPECT_EQ(s.Clicks(), 1);
}

TEST(ToggleButtonWidget, ResetJumpsToTheToggleStateWithoutAnimation) {
    Switch s(true);
    // Bypasses the toggle's notification, so the widget's look stays behind until Reset reads the
    // state.
    s.toggle->SetIsOnWithoutNotify(false);
    s.widget->Reset();
    // Checked with no time stepped, which a slide could not satisfy.
    s.ExpectSettled(false);
}

TEST(ToggleButtonWidget, WithoutAToggleItIsReported) {
    uitest::UiScene scene;
    scene.test.Create("Loose").AddComponent<ToggleButtonWidget>();
    EXPECT_TRUE(scene.test.log().Contains(engine::LogLevel::Error, "'Loose' has no toggle"));
}

}  // namespace
}  // namespace Corvale::UI
