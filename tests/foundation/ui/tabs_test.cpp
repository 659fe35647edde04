// The tab strip: which body shows, the current index, looks and clicks.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "foundation/ui/tabs/tab.h"
#include "foundation/ui/tabs/tabs.h"
#include "tests/foundation/ui/ui_scene.h"

namespace Pellbrook::UI::Tabs {
namespace {

using engine::Color;
using ::testing::ElementsAre;

// Builds a strip of three tabs on a live canvas and drives it with simulated clicks, checking
// which body is active, which index is current and which button wears the selected colour. The
// fixture creates everything in one batch, hooks a journal to the tab events, then runs a frame so
// that the strip starts before a test touches it. Red marks the selected look and blue the
// deselected one, so a single colour comparison tells them apart.
constexpr Color kOn{1, 0, 0, 1};
constexpr Color kOff{0, 0, 1, 1};

// Three tabs side by side, each with a button and a body, built in one batch
// as a scene load would.
struct Strip : ::testing::Test {
    uitest::UiScene scene;
    std::vector<Tab*> tabs;
    std::vector<engine::GameObject*> bodies;
    Tabs* strip = nullptr;
    std::vector<std::string> journal;

    Strip() {
        scene.test.Build([&](engine::World&) {
            for (int i = 0; i < 3; ++i) {
                const std::string name = "Tab" + std::to_string(i);
                // The step of 200 exceeds the width of 150, so the tabs span x 100..250, 300..450
                // and 500..650 and a click hits one only. At y 800..900 they also clear the
                // bodies, which end at y 700.
                engine::GameObject& object =
                    scene.Box(name, scene.canvas.transform(), {100.0f + 200.0f * i, 800, 150, 100});
                object.AddComponent<engine::ui::Button>();
                ToggleButton& button = object.AddComponent<ToggleButton>();
                engine::GameObject& body =
                    scene.Box(name + "Body", scene.canvas.transform(), {100, 100, 800, 600});
                bodies.push_back(&body);
                tabs.push_back(&object.AddComponent<Tab>([&](Tab& tab) {
                    tab.m_ToggleButton = engine::Ref<ToggleButton>(&button);
                    tab.m_Body = engine::Ref<engine::GameObject>(&body);
                }));
            }
            strip = &scene.test.Create("Strip").AddComponent<Tabs>([&](Tabs& t) {
                for (Tab* tab : tabs) t.m_Tabs.emplace_back(tab);
                t.m_ButtonSelectColor = kOn;
                t.m_ButtonDeselectColor = kOff;
            });
        });
        // The journal is hooked up before the first frame, so events raised at the start can land
        // in it; tests that read it clear it first.
        for (Tab* tab : tabs) {
            tab->OnClick += [this, tab] { journal.push_back("click " + tab->Name()); };
            tab->GotShown += [this, tab] { journal.push_back("shown " + tab->Name()); };
        }
        scene.test.Frame();  // the strip starts
    }

    std::vector<bool> BodiesShown() const {
        std::vector<bool> shown;
        for (const engine::GameObject* body : bodies) shown.push_back(body->ActiveSelf());
        return shown;
    }
    std::vector<bool> Open() const {
        std::vector<bool> open;
        for (const Tab* tab : tabs) open.push_back(tab->IsOpen());
        return open;
    }
    // The normal colour decides, because a deselected toggle also uses the select colour for its
    // pressed state.
    std::vector<bool> LooksSelected() const {
        std::vector<bool> looks;
        for (const Tab* tab : tabs) {
            looks.push_back(tab->m_ToggleButton->Button()->Colors().m_NormalColor == kOn);
        }
        return looks;
    }
    void Click(int i) { scene.test.Click(uitest::UiScene::RectOf(tabs[i]->gameObject())); }
};

TEST_F(Strip, AtStartTheFirstBodyShowsButNoTabReadsOpen) {
    EXPECT_THAT(BodiesShown(), ElementsAre(true, false, false));
    EXPECT_THAT(LooksSelected(), ElementsAre(true, false, false));
    // A shown body does not imply IsOpen(): the first tab is on display and still reads false.
    EXPECT_THAT(Open(), ElementsAre(false, false, false));
    EXPECT_EQ(strip->CurrentIndex(), 0);
    for (int i = 0; i < 3; ++i) {
        // The fixture sets neither index nor owner; the strip hands them out in the order of
        // m_Tabs.
        EXPECT_EQ(tabs[i]->Index(), i);
        EXPECT_EQ(tabs[i]->GetTabs(), strip);
    }
    EXPECT_TRUE(tabs[0]->m_ToggleButton->m_DisableClickToDeselect);
}

TEST_F(Strip, ClickingAnotherTabShowsItsBodyAndHidesTheRest) {
    journal.clear();
    Click(2);
    EXPECT_THAT(BodiesShown(), ElementsAre(false, false, true));
    EXPECT_THAT(LooksSelected(), ElementsAre(false, false, true));
    EXPECT_EQ(strip->CurrentIndex(), 2);
    // ElementsAre checks the order too: GotShown comes before OnClick, so a click handler finds
    // the body already showing.
    EXPECT_THAT(journal, ElementsAre("shown Tab2", "click Tab2"));
    Click(1);
    EXPECT_THAT(BodiesShown(), ElementsAre(false, true, false));
    EXPECT_EQ(strip->CurrentIndex(), 1);
}

TEST_F(Strip, ClickingTheShownTabShowsItAgain) {
    journal.clear();
    Click(0);
    // Nothing changes on screen, yet both events are raised again, so listeners must tolerate
    // repeats.
    EXPECT_THAT(journal, ElementsAre("shown Tab0", "click Tab0"));
    EXPECT_THAT(BodiesShown(), ElementsAre(true, false, false));
    EXPECT_THAT(LooksSelected(), ElementsAre(true, false, false));
    EXPECT_THAT(Open(), ElementsAre(false, false, false));
}

TEST_F(Strip, HidingAllTabsHidesEveryBody) {
    // No frame runs after this call: the bodies and looks must change at once.
    strip->HideAllTabs();
    EXPECT_THAT(BodiesShown(), ElementsAre(false, false, false));
    EXPECT_THAT(LooksSelected(), ElementsAre(false, false, false));
}

}  // namespace
}  // namespace Pellbrook::UI::Tabs
