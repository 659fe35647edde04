// The panel base: delayed shows, pop and fade animations, the backdrop, and
// what a panel takes from touches at each stage of showing and hiding.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "tests/foundation/ui/ui_scene.h"
#include "ui/panels/ui_panel.h"

namespace Corvale::UI {
namespace {

using engine::ui::CanvasGroup;
using ::testing::ElementsAre;

// Counts PostAnimateIn; optionally keeps its authored state at creation.
class CountingPanel : public UIPanel {
public:
    int shownCount = 0;
    bool keepAuthoredState = false;

protected:
    // Read while the panel is being created, so the flag must be set in the callback given to
    // AddComponent.
    bool KeepsAuthoredState() const override { return keepAuthoredState; }
    void PostAnimateIn() override {
        // The base step runs first, so the count goes up only after the panel's own end-of-show
        // work.
        UIPanel::PostAnimateIn();
        ++shownCount;
    }
};

// Durations and delay are in seconds. In and out differ by default, so using one in place of the
// other would show.
struct Settings {
    float in = 0.5f;
    float out = 0.25f;
    float delay = 0;
    bool modal = false;
    bool pop = false;
    bool keepAuthoredState = false;
};

// A panel object beside a sibling, with its own canvas holding a backdrop
// and a body with a button in it (screen (400, 400)-(600, 600)).
struct PanelScene {
    uitest::UiScene scene;
    engine::GameObject* holder = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    CanvasGroup* backdrop = nullptr;
    CanvasGroup* body = nullptr;
    engine::ui::RectTransform* bodyRect = nullptr;
    engine::ui::Button* button = nullptr;
    CountingPanel* panel = nullptr;
    // Counts clicks that reached the button, which is stricter than a tap merely landing
    // somewhere.
    int clicks = 0;

    explicit PanelScene(Settings s = {}) {
        engine::GameObject& screens = scene.test.Create("Screens");
        scene.test.Build([&](engine::World&) {
            holder = &scene.test.Create("Panel", &screens.transform());
            // Created after the panel, so the panel starts at index 0 and moves to 1 when it is
            // brought to the front.
            scene.test.Create("Sibling", &screens.transform());
            // The canvas sits on a child, so it can be inactive while the panel's own object stays
            // active through the delay.
            engine::GameObject& canvasObject =
                scene.test.Create("PanelCanvas", &holder->transform());
            canvas = &canvasObject.AddComponent<engine::ui::Canvas>();
            engine::GameObject& back =
                scene.Box("Backdrop", canvasObject.transform(), {0, 0, 1000, 1000});
            backdrop = &back.AddComponent<CanvasGroup>();
            engine::GameObject& bodyObject =
                scene.Box("Body", canvasObject.transform(), {300, 300, 400, 400});
            body = &bodyObject.AddComponent<CanvasGroup>();
            bodyRect = &uitest::UiScene::RectOf(bodyObject);
            // Offsets add up: body at 300 plus button at 100 gives 400, and with a size of 200 the
            // button ends at 600.
            button = &scene.Box("Button", bodyObject.transform(), {100, 100, 200, 200})
                          .AddComponent<engine::ui::Button>();
            panel = &holder->AddComponent<CountingPanel>([&](CountingPanel& p) {
                p.keepAuthoredState = s.keepAuthoredState;
                p.m_Canvas = engine::Ref<engine::ui::Canvas>(canvas);
                p.m_Panel = engine::Ref<CanvasGroup>(body);
                p.m_AnimateInDuration = s.in;
                p.m_AnimateOutDuration = s.out;
                p.m_ShowDelay = s.delay;
                p.m_HasModal = s.modal;
                // Always linked; whether the backdrop takes part is decided by m_HasModal alone.
                p.m_ModalCanvasGroup = engine::Ref<CanvasGroup>(backdrop);
                p.m_UsePopAnimation = s.pop;
                p.m_PopRect = engine::Ref<engine::ui::RectTransform>(bodyRect);
            });
        });
        button->Clicked.Add([this] { ++clicks; });
        scene.test.Frame();
    }

    // The pop is checked on x only.
    float Scale() const { return bodyRect->transform().LocalScale().x; }
    // Real seconds, because panels animate independently of the time scale.
    void Seconds(double seconds) { scene.test.StepRealSeconds(seconds); }
    bool ClickButton() {
        return scene.test.Click(*button->GetComponent<engine::ui::RectTransform>());
    }

    // Canvas object active, canvas enabled, body interactable, body blocking.
    std::vector<bool> State() const {
        return {canvas->gameObject().ActiveSelf(), canvas->Enabled(), body->Interactable(),
                body->BlocksRaycasts()};
    }
    bool Shown() const { return State() == std::vector<bool>{true, true, true, true}; }
    // Does not ask whether the canvas object is active, since that stays on after a hide. A panel
    // that was never shown is not Hidden() by this measure: its canvas is still enabled, on an
    // inactive object.
    bool Hidden() const {
        return !canvas->Enabled() && !body->Interactable() && !body->BlocksRaycasts();
    }
};

TEST(UIPanel, IsCreatedHiddenWithItsBodyRectangleCached) {
    PanelScene s;
    EXPECT_FALSE(s.panel->IsVisible());
    EXPECT_FALSE(s.canvas->gameObject().ActiveSelf());
    EXPECT_FALSE(s.body->Interactable());
    EXPECT_EQ(s.panel->PanelRect.Get(), s.bodyRect);
    EXPECT_EQ(s.panel->groupTitle, "Inherited Members : UIPanel");
}

TEST(UIPanel, APanelThatKeepsItsAuthoredStateSkipsTheBaseCreationStep) {
    Settings settings;
    settings.keepAuthoredState = true;
    PanelScene s(settings);
    // Without the base step nothing switches the canvas object or the body off, so the panel is
    // visible from the start.
    EXPECT_TRUE(s.panel->IsVisible());
    EXPECT_TRUE(s.body->Interactable());
    // Caching the body rectangle belongs to the skipped step too; a panel that keeps its authored
    // state has no PanelRect.
    EXPECT_TRUE(s.panel->PanelRect.IsNone());
}

TEST(UIPanel, InteractableAndTouchBlockingAtEachStage) {
    Settings settings;
    settings.delay = 1;
    PanelScene s(settings);
    // Blocking is switched off by hand, so its return at the start of the fade must be the panel's
    // doing.
    s.body->SetBlocksRaycasts(false);
    std::vector<std::vector<bool>> stages{s.State()};
    s.panel->Show();
    stages.push_back(s.State());
    s.Seconds(0.9);
    stages.push_back(s.State());
    s.Seconds(0.2);  // the delay is over; the body fades in
    stages.push_back(s.State());
    // The delay ends at 1 s and the fade at 1.5 s; this brings the clock to 1.6 s.
    s.Seconds(0.5);
    stages.push_back(s.State());
    // Interaction stops at once, but the body goes on blocking touches until it is gone, so a tap
    // during the fade does not fall through to what lies beneath.
    s.panel->Hide();
    stages.push_back(s.State());
    s.Seconds(0.3);
    stages.push_back(s.State());
    // Canvas object, canvas enabled, interactable, blocking.
    EXPECT_THAT(stages, ElementsAre(ElementsAre(false, true, false, false),    // created
                                    ElementsAre(false, true, false, false),    // Show called
                                    ElementsAre(false, true, false, false),    // in the delay
                                    ElementsAre(true, true, false, true),      // fading in
                                    ElementsAre(true, true, true, true),       // shown
                                    ElementsAre(true, true, false, true),      // Hide called
                                    ElementsAre(true, false, false, false)));  // hidden
    EXPECT_EQ(s.panel->shownCount, 1);
}

TEST(UIPanel, IsVisibleOnceTheFirstDelayHasPassedAndForEverAfter) {
    Settings settings;
    settings.delay = 1;
    PanelScene s(settings);
    s.panel->Show();
    // The body is made transparent at the call, before the delay has run.
    EXPECT_EQ(s.body->Alpha(), 0);
    s.Seconds(0.95);
    EXPECT_FALSE(s.panel->IsVisible());
    s.Seconds(0.1);
    EXPECT_TRUE(s.panel->IsVisible());
    s.Seconds(1);
    s.panel->Hide();
    s.Seconds(1);
    EXPECT_TRUE(s.Hidden());
    // IsVisible does not turn false again after a hide; Hidden() is what tells that the panel is
    // off.
    EXPECT_TRUE(s.panel->IsVisible());
}

TEST(UIPanel, AHideDuringTheDelayDoesNotCancelTheShow) {
    Settings settings;
    settings.delay = 1;
    PanelScene s(settings);
    s.panel->Show();
    s.Seconds(0.2);
    s.panel->Hide();
    // The clock reaches 2.2 s, while the show waits until 1 s and has faded in by 1.5 s.
    s.Seconds(2);
    EXPECT_TRUE(s.Shown());
    EXPECT_EQ(s.body->Alpha(), 1);
    EXPECT_EQ(s.panel->shownCount, 1);
}

TEST(UIPanel, AShowEndingInsideAHideStillEndsShown) {
    // The hide's fade outlasts the delay: the show stops it.
    Settings settings;
    // Hide starts at 0.05 s and would end at 1.05 s. The show starts at 0.1 s and is done by 0.6
    // s, so a hide left running would switch the panel off again before the check at 2.05 s.
    settings.delay = 0.1f;
    settings.out = 1;
    PanelScene s(settings);
    s.panel->Show();
    s.Seconds(0.05);
    s.panel->Hide();
    s.Seconds(2);
    EXPECT_TRUE(s.Shown());
}

TEST(UIPanel, WithoutADelayTheShowStartsAtOnceAndThePanelDrawsOnTop) {
    PanelScene s;
    EXPECT_EQ(s.holder->transform().SiblingIndex(), 0);
    s.panel->Show();
    EXPECT_TRUE(s.panel->IsVisible());
    // Already drawn and blocking, but not yet interactable: that comes with the end of the
    // animation.
    EXPECT_THAT(s.State(), ElementsAre(true, true, false, true));
    EXPECT_EQ(s.holder->transform().SiblingIndex(), 1);
}

TEST(UIPanel, TheSiblingMoveHappensAtTheCallNotAfterTheDelay) {
    Settings settings;
    settings.delay = 1;
    PanelScene s(settings);
    s.panel->Show();
    EXPECT_FALSE(s.panel->IsVisible());
    // The order changes while the panel is still invisible, so another panel brought to the front
    // during the delay would end up above it.
    EXPECT_EQ(s.holder->transform().SiblingIndex(), 1);
}

// The parameter chooses the pop (true) or the fade (false); interrupting either must give the same
// end state.
class PanelAnimation : public ::testing::TestWithParam<bool> {
protected:
    static Settings WithPop(bool pop) {
        Settings settings;
        settings.pop = pop;
        return settings;
    }
};

TEST_P(PanelAnimation, AHideBeforeTheShowHasEndedLeavesThePanelHidden) {
    PanelScene s(WithPop(GetParam()));  // in 0.5 s, out 0.25 s
    s.panel->Show();
    s.Seconds(0.1);
    // Called 0.1 s into a 0.5 s show, so the show's end step must be stopped as well: if it still
    // ran, it would count a show and make the body interactable again.
    s.panel->Hide();
    s.Seconds(1);
    EXPECT_TRUE(s.Hidden());
    EXPECT_EQ(s.panel->shownCount, 0);
    EXPECT_FALSE(s.ClickButton() && s.clicks > 0);
    EXPECT_EQ(s.clicks, 0);
}

TEST_P(PanelAnimation, AShowBeforeTheHideHasEndedLeavesThePanelShownAndClickable) {
    Settings settings = WithPop(GetParam());
    settings.in = 0.25f;
    settings.out = 1;
    PanelScene s(settings);
    s.panel->Show();
    s.Seconds(0.5);
    s.panel->Hide();
    s.Seconds(0.1);
    // The hide is 0.1 s into its 1 s. Left running, it would end within the 2 s below and turn the
    // shown panel off.
    s.panel->Show();
    s.Seconds(2);
    EXPECT_TRUE(s.Shown());
    EXPECT_EQ(s.body->Alpha(), 1);
    // Exactly 1 for both kinds; an interrupted pop must not leave the body at an in-between scale.
    EXPECT_EQ(s.Scale(), 1);
    // One for each show that reached its end; the interrupted hide adds none.
    EXPECT_EQ(s.panel->shownCount, 2);
    ASSERT_TRUE(s.ClickButton());
    EXPECT_EQ(s.clicks, 1);
}

TEST_P(PanelAnimation, RunsOnRealTimeWhileTheGameIsPaused) {
    Settings settings = WithPop(GetParam());
    settings.delay = 0.5f;
    PanelScene s(settings);
    s.scene.test.world().clock().SetTimeScale(0);
    s.panel->Show();
    // A delay of 0.5 s plus a show of 0.5 s end at 1.0 s, all at time scale 0.
    s.Seconds(1.1);
    EXPECT_TRUE(s.Shown());
    EXPECT_EQ(s.panel->shownCount, 1);
    ASSERT_TRUE(s.ClickButton());
    EXPECT_EQ(s.clicks, 1);
    s.panel->Hide();
    s.Seconds(0.3);
    EXPECT_TRUE(s.Hidden());
}

INSTANTIATE_TEST_SUITE_P(PopAndFade, PanelAnimation, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Pop" : "Fade"; });

TEST(UIPanel, APopScalesWithAnOvershootWhileTheBodyIsOpaque) {
    Settings settings;
    settings.pop = true;
    PanelScene s(settings);
    s.panel->Show();
    // The pop hides by scale alone: the body is opaque and at zero size in the same call.
    EXPECT_EQ(s.body->Alpha(), 1);
    EXPECT_EQ(s.Scale(), 0);
    float highest = 0;
    // Steps frame by frame to catch the peak, which a single longer step would skip. shownCount
    // marks the end of the animation.
    while (s.panel->shownCount == 0) {
        s.scene.test.Frame();
        highest = std::max(highest, s.Scale());
    }
    EXPECT_GT(highest, 1.01f);
    // Whatever the overshoot, the scale must settle at exactly 1.
    EXPECT_EQ(s.Scale(), 1);

    s.panel->Hide();
    highest = 0;
    while (!s.Hidden()) {
        s.scene.test.Frame();
        highest = std::max(highest, s.Scale());
    }
    EXPECT_GT(highest, 1.01f);  // grows slightly before it shrinks
    EXPECT_EQ(s.Scale(), 0);
    // The hide too works by scale, so the alpha is never touched.
    EXPECT_EQ(s.body->Alpha(), 1);
}

TEST(UIPanel, AFadeMovesOnlyTheAlpha) {
    PanelScene s;
    s.panel->Show();
    std::vector<float> alphas;
    while (s.panel->shownCount == 0) {
        s.scene.test.Frame();
        alphas.push_back(s.body->Alpha());
        EXPECT_EQ(s.Scale(), 1);
    }
    // The alpha may stand still between frames but must not fall.
    EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
    // 0.5 s at 60 frames is about 30 steps; the lower limit leaves room while still ruling out a
    // jump.
    EXPECT_GT(alphas.size(), 20u);  // about 0.5 s at 60 frames a second
    EXPECT_EQ(alphas.back(), 1);
    s.panel->Hide();
    s.Seconds(0.3);
    EXPECT_EQ(s.body->Alpha(), 0);
}

TEST(UIPanel, TheBackdropFadesInAndOutOverTheInDuration) {
    Settings settings;
    settings.modal = true;
    // In and out are set well apart, so the backdrop's fade out can be seen to follow the in
    // duration and not the body's.
    settings.in = 0.5f;
    settings.out = 0.2f;
    PanelScene s(settings);
    // An authored value that is neither end of the fade, so Show must set it to 0 itself.
    s.backdrop->SetAlpha(0.7f);
    s.panel->Show();
    EXPECT_EQ(s.backdrop->Alpha(), 0);
    s.Seconds(0.25);
    EXPECT_GT(s.backdrop->Alpha(), 0.1f);
    EXPECT_LT(s.backdrop->Alpha(), 0.99f);
    s.Seconds(0.3);
    EXPECT_EQ(s.backdrop->Alpha(), 1);

    s.panel->Hide();
    // 0.25 s lies past the body's 0.2 s but only halfway through the backdrop's 0.5 s.
    s.Seconds(0.25);  // the body has gone and the canvas is off ...
    EXPECT_TRUE(s.Hidden());
    EXPECT_GT(s.backdrop->Alpha(), 0.01f);  // ... while the backdrop still fades
    // 0.55 s in all: the backdrop's fade completes although its canvas is already disabled.
    s.Seconds(0.3);
    EXPECT_EQ(s.backdrop->Alpha(), 0);
}

TEST(UIPanel, APanelWithoutItsReferencesIsReportedAndDoesNotFault) {
    uitest::UiScene scene;
    UIPanel& panel = scene.test.Create("Bare").AddComponent<UIPanel>([](UIPanel& p) {
        // Both options are on so that their missing references are reported along with the canvas
        // and the body.
        p.m_HasModal = true;
        p.m_UsePopAnimation = true;
    });
    EXPECT_TRUE(scene.test.log().Contains(engine::LogLevel::Error, "'Bare' has no canvas"));
    EXPECT_TRUE(scene.test.log().Contains(engine::LogLevel::Error, "'Bare' has no body group"));
    EXPECT_TRUE(scene.test.log().Contains(engine::LogLevel::Error, "no m_ModalCanvasGroup"));
    EXPECT_TRUE(scene.test.log().Contains(engine::LogLevel::Error, "no m_PopRect"));
    // Called back to back and then given ten frames, so steps that run later meet the missing
    // references too.
    panel.Show();
    panel.Hide();
    scene.test.Frames(10);
    EXPECT_FALSE(panel.IsVisible());
}

}  // namespace
}  // namespace Corvale::UI
