// The role banner: which banner a choice shows, how it opens, and how long it
// stays once the level has started.
#include <gtest/gtest.h>

#include "core/seams/role_picker_seam.h"
#include "tests/ui/start_gate/level_ui_scene.h"

namespace Corvale::UI::Testing {
namespace {

// Level scene fixture with the role banner added. The tests set the role through RolePickerSeam
// instead of pressing a picker button, then step real time and read the banner's state straight
// from the built objects.
class GameModePreviewTest : public LevelUiTest {
protected:
    // Picker and gate keep their defaults and are built too, so the timing test can start the
    // level through the gate. The bonus flag reaches the level settings, not the type of the
    // current level.
    void BuildPreviewLevel(bool bonus = false) {
        LevelSetup setup;
        setup.preview = true;
        setup.bonus = bonus;
        BuildLevel(setup);
    }
    bool CanvasOn() const { return preview->m_Canvas->gameObject().ActiveSelf(); }
};

TEST_F(GameModePreviewTest, TheChoiceShowsTheBannerOfTheRoleOrOfTheBonusLevel) {
    struct Case {
        const char* name;
        GameModes role;
        bool bonus;
        int banner;  // 0 imposter, 1 crewmate, 2 bonus
    };
    const Case cases[] = {
        {"crewmate", GameModes::Crewmate, false, 1},
        {"imposter", GameModes::Imposter, false, 0},
        {"imposter on a bonus level", GameModes::Imposter, true, 2},
        {"crewmate on a bonus level", GameModes::Crewmate, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoToLevel(2);
        BuildPreviewLevel(c.bonus);
        EXPECT_FALSE(CanvasOn());
        Seams::RolePickerSeam::PreSelectModeAndHide(c.role);
        // The order must match the numbers in Case::banner, which index this array: 0, 1 and 2
        // pick the imposter, crewmate and bonus sets.
        const BannerSet* banners[] = {&imposterBanner, &crewmateBanner, &bonusBanner};
        const BannerSet& chosen = *banners[c.banner];
        EXPECT_TRUE(CanvasOn());
        EXPECT_EQ(preview->ChosenPanel(), chosen.panel);
        // Exactly one panel may be active; the other two stay off under the same canvas.
        for (const BannerSet* set : banners) {
            EXPECT_EQ(set->panel->gameObject().ActiveSelf(), set == &chosen);
        }
        EXPECT_EQ(chosen.panel->Alpha(), 1);
        EXPECT_EQ(chosen.background->Alpha(), 0);
        EXPECT_EQ(chosen.text->transform().LocalScale().y, 0);
        test.StepRealSeconds(0.2);  // the text waits 0.25 s
        EXPECT_EQ(chosen.text->transform().LocalScale().y, 0);
        EXPECT_GT(chosen.background->Alpha(), 0);
        // 0.7 s after the choice both the text and the background have finished opening.
        test.StepRealSeconds(0.5);
        EXPECT_NEAR(chosen.text->transform().LocalScale().y, 1, 1e-4);
        EXPECT_NEAR(chosen.background->Alpha(), 1, 1e-4);
    }
}

TEST_F(GameModePreviewTest, TheBannerStaysItsMinimumTimeAndAtLeastTheDelayAfterTheStart) {
    struct Case {
        const char* name;
        double shownBeforeStart;
        double closesAfterStart;  // then 1 s more until it is off
    };
    // The defaults: 1 s after the start, but 1.5 s shown at least.
    const Case cases[] = {{"started at once", 0, 1.5}, {"started late", 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoToLevel(2);
        BuildPreviewLevel();
        Seams::RolePickerSeam::PreSelectModeAndHide(GameModes::Crewmate);
        test.StepRealSeconds(c.shownBeforeStart);
        gate->StartLevel();
        const double closes = c.closesAfterStart;
        test.StepRealSeconds(closes - 0.1);
        EXPECT_NEAR(crewmateBanner.text->transform().LocalScale().y, 1, 1e-4);
        // This ends 0.4 s into the closing, so the text is flat while the canvas is still on.
        test.StepRealSeconds(0.5);  // the text closes over 0.35 s
        EXPECT_NEAR(crewmateBanner.text->transform().LocalScale().y, 0, 1e-4);
        EXPECT_NEAR(crewmateBanner.text->transform().LocalScale().x, 1.5, 1e-4);
        EXPECT_TRUE(CanvasOn());
        // Now 1.1 s into the closing, just past the 1 s it takes to switch everything off.
        test.StepRealSeconds(0.7);
        EXPECT_FALSE(CanvasOn());
        EXPECT_FALSE(crewmateBanner.panel->gameObject().ActiveSelf());
        EXPECT_EQ(crewmateBanner.panel->Alpha(), 0);
    }
}

}  // namespace
}  // namespace Corvale::UI::Testing
