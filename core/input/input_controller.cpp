/*
 * Turns polled axes and button flags into static values and switches the touch controls on level
 * events. OnCreate makes the subscriptions and sets the stick's first visibility; OnUpdate then
 * rewrites the values, so whatever a static setter stored lasts only until the next update that
 * writes it. The canvas object, the two stick objects and the joystick component are switched
 * separately.
 */
#include "core/input/input_controller.h"

#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"

namespace Corvale::Input {

using Managers::GameMode;
using Managers::GameModes;
using Managers::LevelController;
using Managers::LevelState;
using Managers::LevelStates;

void InputController::OnCreate() {
    // The handler drops its own connection before enabling the controls, so a later role change
    // cannot bring them back during a pause or after the level's end.
    _gameModeSet = GameMode::GameModeSet.Add(*this, [this](GameModes) {
        GameMode::GameModeSet.Remove(_gameModeSet);
        EnableControls();
    });
    // The lookup happens once and is not repeated, so a level controller created after this point
    // would not be heard.
    if (LevelController* level = LevelController::Instance()) {
        level->GameCompleted.Add(*this, [this](bool) { DisableControls(); });
        level->PlayerRevived.Add(*this, [this] { EnableControls(); });
        // The flag is inverted: paused true turns the canvas off, false turns it on. No earlier
        // state is remembered, so the last event to arrive decides.
        level->CoreGameFunctionlityPaused.Add(*this,
                                              [this](bool paused) { SetControlsActive(!paused); });
    } else {
        engine::Log::Warning(
            "InputController '{}': no LevelController; the level's end, revive and pause do "
            "not reach the touch controls",
            Name());
    }
    if (LevelState* state = LevelState::Instance()) {
        state->LevelStateChanged.Add(*this, [this](LevelStates levelState) {
            if (levelState == LevelStates::LevelStarted) ShowTouchJoystick();
        });
    } else {
        engine::Log::Warning("InputController '{}': no LevelState; the stick never activates",
                             Name());
    }
    // With UIHidden on, the stick objects are left as the scene has them rather than being hidden
    // here.
    if (!Managers::GameController::UIHidden) SetJoystickVisibility(true);
}

// The mode is read afresh on each update, so a role change needs no subscription.
// SetActionAsCompleted clears the action only until the next update: a button that still reads as
// activated sets it again.
void InputController::OnUpdate() {
    const engine::InputSystem& input = world().System<engine::InputSystem>();
    _movement = {input.Axis(kHorizontalAxis), input.Axis(kVerticalAxis)};
    if (GameMode::Mode() == GameModes::Imposter) {
        _action = Pressed(m_KillButton);
        _secondaryAction = Pressed(m_VentButton);
    } else {
        _action = Pressed(m_KillButton) || Pressed(m_SuspectButton);
    }
}

bool InputController::Pressed(const engine::Ref<ActionButtonSource>& button) {
    const ActionButtonSource* source = button.Get();
    return source && source->ButtonActivated();
}

// Each object is checked by itself, so a level with only one of them still switches that one.
void InputController::SetJoystickVisibility(bool visible) {
    if (engine::GameObject* base = m_JoystickBase.Get()) base->SetActive(visible);
    if (engine::GameObject* stick = m_JoystickStick.Get()) stick->SetActive(visible);
}

void InputController::SetControlsActive(bool active) {
    if (engine::ui::Canvas* canvas = m_TouchControlCanvas.Get()) {
        canvas->gameObject().SetActive(active);
    }
}

void InputController::ShowTouchJoystick() {
    engine::ui::OnScreenJoystick* joystick = m_TouchJoystick.Get();
    if (!joystick) return;
    // The component's enabled flag and its object's active flag are separate, so both are set.
    joystick->SetEnabled(true);
    joystick->gameObject().SetActive(true);
}

// Clears only the static values; subscriptions and visibility belong to an instance and stay as
// they are.
void InputController::ResetForTests() {
    _movement = {};
    _action = false;
    _secondaryAction = false;
}

}  // namespace Corvale::Input

ENGINE_DEFINE_TYPE(Corvale::Input::InputController, "InputController") {
    using Corvale::Input::InputController;
    type.Field("m_TouchControlCanvas", &InputController::m_TouchControlCanvas);
    type.Field("m_KillButton", &InputController::m_KillButton);
    type.Field("m_SuspectButton", &InputController::m_SuspectButton);
    type.Field("m_VentButton", &InputController::m_VentButton);
    type.Field("m_JoystickBase", &InputController::m_JoystickBase);
    type.Field("m_JoystickStick", &InputController::m_JoystickStick);
    type.Field("m_TouchJoystick", &InputController::m_TouchJoystick);
    type.Method("SetJoystickVisibility", &InputController::SetJoystickVisibility);
    type.Method("EnableControls", &InputController::EnableControls);
    type.Method("DisableControls", &InputController::DisableControls);
}
