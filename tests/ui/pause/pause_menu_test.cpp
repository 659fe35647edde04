// The pause button and the pause menu on a running level: one menu however
// often it is asked for, the game frozen while it shows and for 0.5 s of real
// time after a resume, a re-pause during that wait, and the application
// object's focus signals reaching the menu through its seam.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/managers/game_controller.h"
#include "core/seams/pause_menu_seam.h"
#include "core/seams/role_picker_seam.h"
#include "tests/ui/start_gate/level_ui_scene.h"

namespace Corvale::UI::Testing {
namespace {

using Managers::GameController;

class PauseMenuTest : public LevelUiTest {
protected:
    // The first level of the first mission, with its referee, the pause
    // button and the menu; the role pre-selected and the level started.
    void StartLevel() {
        GoToLevel(1);
        LevelSetup setup;
        setup.levelController = true;
        setup.pause = true;
        BuildLevel(setup);
        menu->PauseMenuClose.Add([this] { ++closes; });
        Seams::RolePickerSeam::PreSelectModeAndHide(GameModes::Imposter);
        test.Frame();
        Drag();
        ASSERT_EQ(State(), LevelStates::LevelStarted);
    }
    float TimeScale() const { return test.clock().TimeScale(); }
    bool MenuShown() const { return menu->m_Canvas->IsShown(); }
    float Scale(const engine::ui::Button* button) const {
        return button->transform().LocalScale().x;
    }
    void PressPause() { Press(pauseButtonButton); }

    int closes = 0;
};

TEST_F(PauseMenuTest, ThePauseButtonShowsOnlyWhileTheLevelRuns) {
    GoToLevel(1);
    LevelSetup setup;
    setup.levelController = true;
    setup.pause = true;
    BuildLevel(setup);
    EXPECT_FALSE(pauseButton->IsButtonShown());
    Seams::RolePickerSeam::PreSelectModeAndHide(GameModes::Imposter);
    test.Frame();
    EXPECT_FALSE(pauseButton->IsButtonShown());
    Drag();
    EXPECT_TRUE(pauseButton->IsButtonShown());
    levelState->SetState(LevelStates::LevelCompleted);
    EXPECT_FALSE(pauseButton->IsButtonShown());
    // A revive reopens the level but leaves the state completed: no button.
    referee->RevivePlayer();
    test.StepRealSeconds(1);
    EXPECT_FALSE(pauseButton->IsButtonShown());
}

TEST_F(PauseMenuTest, ThePauseButtonOpensOneMenuThatFreezesTheGame) {
    StartLevel();
    PressPause();
    EXPECT_TRUE(menu->IsShowing());
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_FALSE(pauseButton->IsButtonShown());
    EXPECT_EQ(Scale(resume), 0);
    EXPECT_EQ(Scale(restart), 0);
    // Resume pops after 0.15 s, restart after 0.25 s, each over 0.15 s.
    test.StepRealSeconds(0.2);
    EXPECT_GT(Scale(resume), 0);
    EXPECT_EQ(Scale(restart), 0);
    test.StepRealSeconds(0.3);
    EXPECT_NEAR(Scale(resume), 1, 1e-4);
    EXPECT_NEAR(Scale(restart), 1, 1e-4);
    EXPECT_TRUE(MenuShown());
    // Asked again: a second press where the pause button was (it is gone, the
    // menu covers it), the seam and the menu itself: nothing new.
    test.Click(*pauseButtonButton->GetComponent<engine::ui::RectTransform>());
    ASSERT_TRUE(Seams::PauseMenuSeam::Open);
    Seams::PauseMenuSeam::Open();
    menu->Show();
    EXPECT_NEAR(Scale(resume), 1, 1e-4);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(menu->IsShowing());
}

TEST_F(PauseMenuTest, ResumeHidesTheMenuAndRestoresTimeHalfASecondOfRealTimeLater) {
    StartLevel();
    PressPause();
    test.StepRealSeconds(0.5);
    Press(resume);
    EXPECT_FALSE(menu->IsShowing());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(pauseButton->IsButtonShown());
    EXPECT_TRUE(menu->IsResumePending());
    test.StepRealSeconds(0.45);
    EXPECT_EQ(TimeScale(), 0);
    test.StepRealSeconds(0.1);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(GameController::IsPaused);
    EXPECT_FALSE(MenuShown());
}

TEST_F(PauseMenuTest, ResumeRestoresTheLastRequestedTimeScale) {
    StartLevel();
    GameController::UpdateTimeScale(0.5f);
    PressPause();
    EXPECT_EQ(TimeScale(), 0);
    test.StepRealSeconds(0.5);
    Press(resume);
    test.StepRealSeconds(0.6);
    EXPECT_FLOAT_EQ(TimeScale(), 0.5f);
}

TEST_F(PauseMenuTest, PausingAgainDuringTheResumeWaitKeepsTheGameFrozen) {
    StartLevel();
    PressPause();
    test.StepRealSeconds(0.5);
    Press(resume);
    // The menu's hide (0.2 s) is over; the resume still waits.
    test.StepRealSeconds(0.3);
    PressPause();
    EXPECT_TRUE(menu->IsShowing());
    EXPECT_FALSE(menu->IsResumePending());
    test.StepRealSeconds(2);
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_TRUE(MenuShown());
    // A later resume still works.
    test.StepRealSeconds(0.5);
    Press(resume);
    test.StepRealSeconds(0.6);
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(PauseMenuTest, FocusLossFreezesARunningLevelAndFocusBackOpensTheMenu) {
    StartLevel();
    test.SetFocus(false);
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Info, "Game Paused: True"));
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_FALSE(menu->IsShowing());
    test.Frame();
    test.SetFocus(true);
    EXPECT_TRUE(menu->IsShowing());
    EXPECT_EQ(TimeScale(), 0);
    test.StepRealSeconds(1);
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_TRUE(MenuShown());
}

TEST_F(PauseMenuTest, FocusSignalsOpenNoMenuBeforeTheStartOrAfterTheEnd) {
    struct Case {
        const char* name;
        LevelStates state;
    };
    for (const Case& c : {Case{"before the start", LevelStates::GameModeSet},
                          Case{"after the end", LevelStates::LevelCompleted}}) {
        SCOPED_TRACE(c.name);
        GoToLevel(1);
        LevelSetup setup;
        setup.levelController = true;
        setup.pause = true;
        BuildLevel(setup);
        Seams::RolePickerSeam::PreSelectModeAndHide(GameModes::Imposter);
        test.Frame();
        if (c.state == LevelStates::LevelCompleted) {
            Drag();
            referee->EndLevel(true);
        }
        EXPECT_FALSE(PauseMenuUI::CanOpen());
        test.SetFocus(false);
        test.SetFocus(true);
        test.Frame();
        EXPECT_FALSE(menu->IsShowing());
        EXPECT_EQ(TimeScale(), 1);
        GameController::ResetForTests();
    }
}

TEST_F(PauseMenuTest, WithoutAMenuTheSeamIsEmpty) {
    GoToLevel(1);
    LevelSetup setup;
    setup.pause = true;
    BuildLevel(setup);
    EXPECT_TRUE(Seams::PauseMenuSeam::Open);
    EndLevel();
    EXPECT_FALSE(Seams::PauseMenuSeam::Open);
    EXPECT_FALSE(Seams::PauseMenuSeam::CanOpen);
}

}  // namespace
}  // namespace Corvale::UI::Testing
