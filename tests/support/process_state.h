#pragma once
// What a played level leaves in the process (the role, the application
// object's switches, the audio and input facades' state and the vibrator's
// switch), put back as a fresh process has it. Scene tests call it before and
// after each level they play.
#include "core/input/input_controller.h"
#include "core/managers/audio_controller.h"
#include "core/managers/game_controller.h"
#include "core/managers/game_mode.h"
#include "foundation/vibration/haptic_vibration.h"

namespace Corvale::Testing {

inline void ResetLevelProcessState() {
    Managers::GameMode::OnStartup();
    Managers::GameController::ResetForTests();
    Managers::AudioController::ResetForTests();
    Input::InputController::ResetForTests();
    Pellbrook::Vibration::HapticVibration::Reset();
}

}  // namespace Corvale::Testing
