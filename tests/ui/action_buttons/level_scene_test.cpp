// A level played through its buttons with touches only, as the cameras follow.
#include <gtest/gtest.h>

#include "tests/ui/action_buttons/action_button_scene.h"

namespace Corvale::UI::Testing {
namespace {

class ActionButtonLevel : public ActionButtonScene {
protected:
    // A finger on the point for one frame, lifted in the next.
    void Touch(engine::Vec2 point) {
        test.input().PressTouch(5, point);
        test.Frame();
        pressedFrame = kill->ButtonActivated();
        test.input().ReleaseTouch(5);
        test.Frame();
    }
    bool pressedFrame = false;
};

TEST_F(ActionButtonLevel, TheImposterKillsThroughTheKillButtonAndTheCamerasFollow) {
    Load();
    EXPECT_EQ(LiveCamera(), "LevelStartCamera");
    Ready(GameModes::Imposter);
    EXPECT_EQ(LiveCamera(), "PowerUpPickingCamera");  // the mission's first level offers them
    EXPECT_FALSE(kill->IsVisible());
    Start();
    EXPECT_EQ(LiveCamera(), "FollowCamera");
    EXPECT_TRUE(kill->IsVisible());
    EXPECT_FALSE(suspect->IsVisible());
    EXPECT_FALSE(vent->IsVisible());

    Character::Roles::Crewmate* victim = BringCrewmate();
    ASSERT_NE(victim, nullptr);
    ASSERT_TRUE(kill->IsInteractable());
    int kills = 0;
    player->Imposter()->KilledCrewmate.Add(
        [&](const Character::Roles::Imposter::Crewmates&, engine::Vec3) { ++kills; });

    // A touch on the button puts "Action" down: the button is pressed in that
    // frame and the facade hands it to the imposter, which kills.
    Touch(Centre(*kill));
    EXPECT_TRUE(pressedFrame);
    ASSERT_TRUE(test.StepScaledSeconds(1));
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(victim->IsDead());
    EXPECT_EQ(LiveCamera(), "KillCamera");
    EXPECT_TRUE(Managers::LevelController::Instance()->IsCompleted());
    EXPECT_TRUE(Managers::LevelController::Instance()->IsSuccess());
}

TEST_F(ActionButtonLevel, ATouchBeforeTheStartOrOnAHiddenButtonDoesNothing) {
    Load();
    Ready(GameModes::Crewmate);
    Character::Roles::Crewmate* other = BringCrewmate();
    ASSERT_NE(other, nullptr);
    Touch(Centre(*suspect));
    EXPECT_FALSE(suspect->ButtonActivated());
    EXPECT_FALSE(other->IsDead());
    Start();
    EXPECT_EQ(LiveCamera(), "FollowCamera");
    EXPECT_TRUE(suspect->IsVisible());
    EXPECT_FALSE(kill->IsVisible());
    // The hidden kill button lies over the suspect button and must not catch
    // the touch.
    Touch(Centre(*kill));
    EXPECT_FALSE(kill->ButtonActivated());
}

}  // namespace
}  // namespace Corvale::UI::Testing
