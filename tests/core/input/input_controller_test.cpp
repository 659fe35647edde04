// The input facade: role table, control visibility, subscriptions that end
// with it, and the level template driven by real touches.
#include <gtest/gtest.h>

#include "core/input/input_controller.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "engine/scene/template_store.h"
#include "engine/testing/test_world.h"

namespace Corvale::Input {

// An action button whose press the test sets.
class TestActionButton final : public ActionButtonSource {
    ENGINE_TYPE(TestActionButton, ActionButtonSource)
public:
    // Stays as the test left it until the test changes it, so a press lasts as many frames as the
    // test runs before clearing it.
    bool pressed = false;
    bool ButtonActivated() const override { return pressed; }
};

// Stands for the player controller: acts on Action once and clears it.
class ActionConsumer final : public engine::Behaviour {
    ENGINE_TYPE(ActionConsumer, engine::Behaviour)
public:
    // Counts the updates that found Action set, which lets a test tell one action from several.
    int actions = 0;

protected:
    // Clearing the flag after acting marks the press as used, so that what is counted is actions
    // taken and not frames during which the flag happened to be set.
    void OnUpdate() override {
        if (!InputController::Action()) return;
        ++actions;
        InputController::SetActionAsCompleted();
    }
};

}  // namespace Corvale::Input

// These definitions stand at global scope with fully qualified names, which is why the namespace
// is closed before them and opened again after.
ENGINE_DEFINE_TYPE(Corvale::Input::TestActionButton, "TestActionButton") {}
ENGINE_DEFINE_TYPE(Corvale::Input::ActionConsumer, "ActionConsumer") {}

namespace Corvale::Input {
namespace {

// A bare level controller, without settings or a player, reports both at its start; the
// fixture is about other things, so only the other errors count.
std::vector<std::string> ErrorsBesidesTheBareLevel(const engine::LogCapture& log) {
    std::vector<std::string> errors;
    for (const std::string& text : log.Texts(engine::LogLevel::Error)) {
        // Only a message that begins with this prefix is dropped; an error that mentions the level
        // controller further on still counts.
        if (!text.starts_with("LevelController:")) errors.push_back(text);
    }
    return errors;
}

using Managers::GameController;
using Managers::GameMode;
using Managers::GameModes;
using Managers::LevelController;
using Managers::LevelState;
using Managers::LevelStates;

// Role, input flags and UIHidden are static and outlive a test, so they are reset on the way in
// and on the way out. The destructor's reset runs while the world still exists, because members
// are destroyed after the destructor's body.
struct InputControllerTest : ::testing::Test {
    InputControllerTest() { Reset(); }
    ~InputControllerTest() override { Reset(); }
    static void Reset() {
        GameMode::OnStartup();
        InputController::ResetForTests();
        GameController::UIHidden = false;
    }

    // The world owns the objects behind the pointers below. They stay null until BuildLevel or the
    // test itself fills them, and they must not be used after their object is destroyed.
    engine::testing::TestWorld test;
    LevelState* state = nullptr;
    LevelController* level = nullptr;
    InputController* input = nullptr;
    TestActionButton* kill = nullptr;
    TestActionButton* suspect = nullptr;
    TestActionButton* vent = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::GameObject* stickBase = nullptr;
    engine::GameObject* stick = nullptr;
    engine::ui::OnScreenJoystick* joystick = nullptr;

    // The level's referee first, as the level scene creates it, then the
    // facade wired to its controls (authored hidden).
    void BuildLevel(bool withButtons = true) {
        // This build finishes before the next one starts, so the level's state and controller
        // exist by the time the facade is created and looks for events to subscribe to.
        test.Build([&](engine::World& world) {
            state = &world.CreateGameObject("LevelState").AddComponent<LevelState>();
            level = &world.CreateGameObject("LevelController").AddComponent<LevelController>();
        });
        test.Build([&](engine::World& world) {
            canvasObject = &world.CreateGameObject("TouchControls");
            canvasObject->AddComponent<engine::ui::Canvas>();
            // The canvas, joystick and stick parts all start inactive, so any of them found active
            // later was switched on by the controller.
            canvasObject->SetActive(false);
            engine::GameObject& joystickObject =
                world.CreateGameObject("Joystick", &canvasObject->transform());
            joystick = &joystickObject.AddComponent<engine::ui::OnScreenJoystick>();
            joystickObject.SetActive(false);
            stickBase = &world.CreateGameObject("StickBase", &joystickObject.transform());
            stick = &world.CreateGameObject("Stick", &joystickObject.transform());
            stickBase->SetActive(false);
            stick->SetActive(false);
            // Without buttons the three pointers stay null and are passed to the controller as
            // null, which is the case MissingButtonsReadOff needs.
            if (withButtons) {
                kill = &world.CreateGameObject("Kill").AddComponent<TestActionButton>();
                suspect = &world.CreateGameObject("Suspect").AddComponent<TestActionButton>();
                vent = &world.CreateGameObject("Vent").AddComponent<TestActionButton>();
            }
            // The initializer fills in the controls as part of adding the component, because the
            // controller already shows the stick at creation and needs the references by then.
            input = &world.CreateGameObject("Input").AddComponent<InputController>(
                [&](InputController& controller) {
                    controller.m_TouchControlCanvas =
                        canvasObject->GetComponent<engine::ui::Canvas>();
                    controller.m_JoystickBase = stickBase;
                    controller.m_JoystickStick = stick;
                    controller.m_TouchJoystick = joystick;
                    controller.m_KillButton = kill;
                    controller.m_SuspectButton = suspect;
                    controller.m_VentButton = vent;
                });
        });
        // The role is still unset during this frame, so each test starts from a level that runs
        // but has no role yet.
        test.Frame();
    }
};

// The imposter's kill button sets Action and the vent button sets SecondaryAction. For a crewmate
// either kill or suspect sets Action, and SecondaryAction is left alone.
TEST_F(InputControllerTest, ActionsFollowTheRole) {
    struct Case {
        const char* name;
        GameModes mode;
        bool kill, suspect, vent;
        // The value of the secondary flag before the frame, which tells writing from leaving
        // alone. With true going in and no vent press, the imposter row expects false, because the
        // flag is overwritten, while the crewmate row expects true, because it is kept.
        bool secondaryBefore;
        bool action, secondary;
    };
    const Case cases[] = {
        {"imposter kills", GameModes::Imposter, true, false, false, false, true, false},
        {"imposter vents", GameModes::Imposter, false, false, true, false, false, true},
        {"imposter ignores suspect", GameModes::Imposter, false, true, false, true, false, false},
        {"imposter kills and vents", GameModes::Imposter, true, false, true, false, true, true},
        {"crewmate kills", GameModes::Crewmate, true, false, false, true, true, true},
        {"crewmate suspects", GameModes::Crewmate, false, true, false, false, true, false},
        {"crewmate both", GameModes::Crewmate, true, true, false, false, true, false},
        {"crewmate ignores vent", GameModes::Crewmate, false, false, true, false, false, false},
        {"crewmate keeps secondary", GameModes::Crewmate, false, false, false, true, false, true},
        {"unset role reads as crewmate", GameModes::UnSet, false, true, true, true, true, true},
    };
    BuildLevel();
    // All rows run on one controller, so flags carry over from row to row. "crewmate both" leaves
    // Action set and the next row expects it off, which shows that Action is worked out afresh in
    // each frame, not just switched on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameMode::SetMode(c.mode);
        InputController::SetSecondaryAction(c.secondaryBefore);
        kill->pressed = c.kill;
        suspect->pressed = c.suspect;
        vent->pressed = c.vent;
        test.Frame();
        EXPECT_EQ(InputController::Action(), c.action);
        EXPECT_EQ(InputController::SecondaryAction(), c.secondary);
    }
}

TEST_F(InputControllerTest, MissingButtonsReadOff) {
    BuildLevel(false);
    GameMode::SetMode(GameModes::Imposter);
    // Both flags are set beforehand, so finding them off shows that the imposter's frame wrote
    // them from the missing buttons; starting from false would prove nothing.
    InputController::SetAction(true);
    InputController::SetSecondaryAction(true);
    test.Frame();
    EXPECT_FALSE(InputController::Action());
    EXPECT_FALSE(InputController::SecondaryAction());
    GameMode::SetMode(GameModes::Crewmate);
    // Set again because the imposter's frame cleared it. It survives this time, as a crewmate's
    // frame does not touch the secondary flag.
    InputController::SetSecondaryAction(true);
    test.Frame();
    EXPECT_FALSE(InputController::Action());
    EXPECT_TRUE(InputController::SecondaryAction());
}

// Both buttons feed the same flag for a crewmate, so two presses in one frame must merge into a
// single action and not queue up as two.
TEST_F(InputControllerTest, HoldingKillAndSuspectGivesTheCrewmateOneAction) {
    BuildLevel();
    auto& player = test.Create("Player").AddComponent<ActionConsumer>();
    GameMode::SetMode(GameModes::Crewmate);
    test.Frame();
    kill->pressed = true;
    suspect->pressed = true;
    test.Frame();  // a press is one frame of both flags
    kill->pressed = false;
    suspect->pressed = false;
    // The extra frames give a leftover press the chance to be counted again. The count must still
    // be 1, and the flag must be off at the end.
    test.Frames(3);
    EXPECT_EQ(player.actions, 1);
    EXPECT_FALSE(InputController::Action());
}

// Horizontal goes to x and vertical to y, with sign and size unchanged. No role is set here, so
// movement does not wait for one.
TEST_F(InputControllerTest, MovementIsTheTwoAxes) {
    BuildLevel();
    test.input().SetAxis("Horizontal", 0.25f);
    test.input().SetAxis("Vertical", -1.0f);
    test.Frame();
    EXPECT_FLOAT_EQ(InputController::Movement().x, 0.25f);
    EXPECT_FLOAT_EQ(InputController::Movement().y, -1.0f);
    // Returning the axes to zero checks that movement follows the current reading and does not
    // hold on to the last one.
    test.input().SetAxis("Horizontal", 0);
    test.input().SetAxis("Vertical", 0);
    test.Frame();
    EXPECT_FLOAT_EQ(InputController::Movement().x, 0);
    EXPECT_FLOAT_EQ(InputController::Movement().y, 0);
}

TEST_F(InputControllerTest, TheStickShowsAtCreationUnlessTheInterfaceIsHidden) {
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "UIHidden" : "shown");
        // Must be set before the controller is created, since the controller reads it at that
        // moment.
        GameController::UIHidden = hidden;
        // Each round gets a world of its own, so the controller and stick of the first round
        // cannot affect the second.
        engine::testing::TestWorld world;
        auto& base = world.Create("StickBase");
        auto& knob = world.Create("Stick");
        base.SetActive(false);
        knob.SetActive(false);
        world.Create("Input").AddComponent<InputController>([&](InputController& controller) {
            controller.m_JoystickBase = &base;
            controller.m_JoystickStick = &knob;
        });
        // No frame has run since the component was added, so the stick's visibility is settled
        // during creation itself.
        EXPECT_EQ(base.ActiveSelf(), !hidden);
        EXPECT_EQ(knob.ActiveSelf(), !hidden);
    }
}

// Follows the two switches separately: the canvas comes on with the first role, while the joystick
// inside it waits for the level to start. After that, pausing and finishing hide the canvas, and
// resuming and reviving bring it back.
TEST_F(InputControllerTest, ControlsFollowTheLevel) {
    BuildLevel();
    EXPECT_FALSE(canvasObject->ActiveSelf());
    EXPECT_TRUE(stickBase->ActiveSelf());

    // The canvas changes during this call, through the role event, without a frame in between.
    GameMode::SetMode(GameModes::Crewmate);
    EXPECT_TRUE(canvasObject->ActiveSelf()) << "the first role set enables the controls";
    EXPECT_FALSE(joystick->gameObject().ActiveSelf());
    state->SetState(LevelStates::LevelStarted);
    EXPECT_TRUE(joystick->gameObject().ActiveSelf());

    struct Step {
        const char* name;
        std::function<void()> raise;
        bool active;
    };
    // The order of the steps matters, because each one starts from the visibility the previous one
    // left. Every hiding step but the last is followed by one that shows the canvas again, so each
    // event has a visible effect.
    const Step steps[] = {
        {"paused", [&] { level->CoreGameFunctionlityPaused.Raise(true); }, false},
        {"resumed", [&] { level->CoreGameFunctionlityPaused.Raise(false); }, true},
        {"lost", [&] { level->GameCompleted.Raise(false); }, false},
        {"revived", [&] { level->PlayerRevived.Raise(); }, true},
        {"won", [&] { level->GameCompleted.Raise(true); }, false},
        {"a second role set is not heard", [&] { GameMode::SetMode(GameModes::Imposter); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.raise();
        EXPECT_EQ(canvasObject->ActiveSelf(), step.active);
    }
}

TEST_F(InputControllerTest, WithoutCanvasOrStickTheReactionsDoNothing) {
    test.Build([&](engine::World& world) {
        state = &world.CreateGameObject("LevelState").AddComponent<LevelState>();
        level = &world.CreateGameObject("LevelController").AddComponent<LevelController>();
    });
    // Added without an initializer, so none of its control references is set. The calls below then
    // reach the reactions with nothing to show or hide, and they must pass without logging an
    // error.
    input = &test.Create("Input").AddComponent<InputController>();
    GameMode::SetMode(GameModes::Imposter);
    state->SetState(LevelStates::LevelStarted);
    level->GameCompleted.Raise(true);
    level->PlayerRevived.Raise();
    input->SetJoystickVisibility(false);
    test.Frame();
    EXPECT_TRUE(ErrorsBesidesTheBareLevel(test.log()).empty());
}

TEST_F(InputControllerTest, ADestroyedControllerHearsNothing) {
    // The role event is static and may already have listeners from elsewhere, so the test compares
    // with this count instead of expecting zero.
    const int roleListenersBefore = GameMode::GameModeSet.ListenerCount();
    BuildLevel();
    EXPECT_EQ(GameMode::GameModeSet.ListenerCount(), roleListenersBefore + 1);
    // The role has not been set yet, so the controller's one-time role subscription is still open
    // and has to be ended by the destruction.
    test.world().Destroy(input->gameObject());
    test.Frame();

    EXPECT_EQ(GameMode::GameModeSet.ListenerCount(), roleListenersBefore);
    EXPECT_EQ(level->GameCompleted.ListenerCount(), 0);
    EXPECT_EQ(level->PlayerRevived.ListenerCount(), 0);
    EXPECT_EQ(level->CoreGameFunctionlityPaused.ListenerCount(), 0);
    EXPECT_EQ(state->LevelStateChanged.ListenerCount(), 1);  // the level controller's own

    // The counts show that the subscriptions are gone; from here on the events are raised for
    // real, and neither the canvas nor the joystick may react.
    GameMode::SetMode(GameModes::Imposter);
    state->SetState(LevelStates::LevelStarted);
    EXPECT_FALSE(canvasObject->ActiveSelf());
    EXPECT_FALSE(joystick->gameObject().ActiveSelf());
    // Switched on by hand so that a hiding reaction would show. Before the revive and resume
    // events it is switched off again for the opposite reason: a showing reaction would then be
    // visible.
    canvasObject->SetActive(true);
    level->GameCompleted.Raise(false);
    level->CoreGameFunctionlityPaused.Raise(true);
    EXPECT_TRUE(canvasObject->ActiveSelf());
    canvasObject->SetActive(false);
    level->PlayerRevived.Raise();
    level->CoreGameFunctionlityPaused.Raise(false);
    EXPECT_FALSE(canvasObject->ActiveSelf());
}

// Runs the whole path with the real template: touches move the on-screen stick, the stick drives
// the axes, and the controller turns them into movement. The references checked first are those
// stored in the template, not ones wired by the test.
TEST_F(InputControllerTest, TheLevelTemplateTurnsADragOnTheStickIntoMovement) {
    test.Build([&](engine::World& world) {
        state = &world.CreateGameObject("LevelState").AddComponent<LevelState>();
        level = &world.CreateGameObject("LevelController").AddComponent<LevelController>();
    });
    engine::GameObject* root =
        test.world().System<engine::TemplateStore>().Instantiate("templates/LevelInput.json");
    ASSERT_NE(root, nullptr);
    input = root->GetComponent<InputController>();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(input->m_TouchControlCanvas.Get(), nullptr);
    ASSERT_NE(input->m_TouchJoystick.Get(), nullptr);
    EXPECT_FALSE(input->m_TouchControlCanvas->gameObject().ActiveSelf());
    EXPECT_TRUE(input->m_JoystickBase->ActiveSelf());
    EXPECT_TRUE(input->m_JoystickStick->ActiveSelf());

    // Before the level starts the stick takes no drag.
    GameMode::SetMode(GameModes::Imposter);
    EXPECT_TRUE(input->m_TouchControlCanvas->gameObject().ActiveInHierarchy());
    test.input().PressTouch(0, {540, 300});
    test.Frame();
    test.input().MoveTouch(0, {640, 300});
    test.Frame();
    // The canvas is already active here, but the joystick object stays off until the level starts,
    // so the drag has no effect.
    EXPECT_FLOAT_EQ(InputController::Movement().x, 0);
    // Ends the first touch, so the drag after the level starts begins with a press that the now
    // active joystick can receive.
    test.input().ReleaseTouch(0);
    test.Frame();

    state->SetState(LevelStates::LevelStarted);
    ASSERT_TRUE(input->m_TouchJoystick->gameObject().ActiveInHierarchy());
    test.input().PressTouch(0, {540, 300});
    test.Frame();
    // The finger moves 100 units along x with y unchanged, so the movement must point right with
    // almost no vertical part. The checks ask for the direction and a clear push, not an exact
    // strength.
    test.input().MoveTouch(0, {640, 300});
    test.Frames(2);
    EXPECT_GT(InputController::Movement().x, 0.5f);
    EXPECT_NEAR(InputController::Movement().y, 0, 0.01f);
    test.input().ReleaseTouch(0);
    test.Frames(2);
    // Letting go must bring the stick back to rest, or the player would keep moving after the
    // finger is lifted.
    EXPECT_FLOAT_EQ(InputController::Movement().x, 0);

    level->GameCompleted.Raise(true);
    EXPECT_FALSE(input->m_TouchControlCanvas->gameObject().ActiveSelf());
    EXPECT_TRUE(ErrorsBesidesTheBareLevel(test.log()).empty());
    // Warnings are checked without any filter, so a template that loads with even one warning
    // fails the test.
    EXPECT_TRUE(test.log().Texts(engine::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace Corvale::Input
