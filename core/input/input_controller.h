#pragma once
// InputController: the level's input facade. Every frame it turns the stick's
// axes "Horizontal" and "Vertical" and the action buttons' ButtonActivated
// flags into process-wide values that the player controller polls, and it
// shows or hides the touch controls as the level moves on.
//
// Rules:
// - Movement = the axes; in the Imposter role Action = the kill button and
//   SecondaryAction = the vent button; in any other role Action = the kill
//   button or the suspect button and SecondaryAction keeps its value. A
//   missing button reads off. The values outlive the level scene.
// - It runs after LevelState (-1000), LevelSpecifics (-900) and LevelController
//   (kExecutionOrder sits above them) and subscribes to them at creation; a
//   button's flag set in a frame's update is therefore read in the next frame.
// - At creation the stick shows unless the debug override UIHidden is on. The
//   first GameModeSet enables the controls (the touch-control canvas's object);
//   LevelStarted activates the on-screen joystick; the level's end and a pause
//   of the core game disable the controls, a revive and the pause's end enable
//   them. A missing canvas or stick object makes these do nothing.
// - Every subscription is bound to this component and ends with it.
#include "core/input/action_button_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/math/vec2.h"
#include "engine/ui/canvas.h"
#include "engine/ui/on_screen_joystick.h"

namespace Corvale::Input {

class InputController final : public engine::Behaviour {
    ENGINE_TYPE(InputController, engine::Behaviour)
public:
    // After LevelState (-1000), LevelSpecifics (-900) and LevelController.
    static constexpr int kExecutionOrder = -700;
    static constexpr const char* kHorizontalAxis = "Horizontal";
    static constexpr const char* kVerticalAxis = "Vertical";

    engine::Ref<engine::ui::Canvas> m_TouchControlCanvas;
    engine::Ref<ActionButtonSource> m_KillButton;
    engine::Ref<ActionButtonSource> m_SuspectButton;
    engine::Ref<ActionButtonSource> m_VentButton;
    engine::Ref<engine::GameObject> m_JoystickBase;
    engine::Ref<engine::GameObject> m_JoystickStick;
    engine::Ref<engine::ui::OnScreenJoystick> m_TouchJoystick;

    static engine::Vec2 Movement() { return _movement; }
    static void SetMovement(engine::Vec2 movement) { _movement = movement; }
    static bool Action() { return _action; }
    static void SetAction(bool action) { _action = action; }
    static bool SecondaryAction() { return _secondaryAction; }
    static void SetSecondaryAction(bool action) { _secondaryAction = action; }
    // The player's role has acted on the action.
    static void SetActionAsCompleted() { _action = false; }

    // Activates or deactivates the stick's two visible objects.
    void SetJoystickVisibility(bool visible);
    void EnableControls() { SetControlsActive(true); }
    void DisableControls() { SetControlsActive(false); }

    // Back to a fresh run: no movement, no action.
    static void ResetForTests();

    int ExecutionOrder() const override { return kExecutionOrder; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    static bool Pressed(const engine::Ref<ActionButtonSource>& button);
    void SetControlsActive(bool active);
    void ShowTouchJoystick();

    static inline engine::Vec2 _movement;
    static inline bool _action = false;
    static inline bool _secondaryAction = false;

    engine::Connection _gameModeSet;
};

}  // namespace Corvale::Input
