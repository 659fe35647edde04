/*
 * Looks up one boolean of the configuration asset, which the caller picks by member pointer;
 * nothing is cached, so each call reads the current value.
 */
#include "characters/game_switches.h"

#include "core/managers/game_controller.h"

namespace Corvale::Character {

bool SwitchOn(bool Managers::GameConfigABTest::*flag) {
    const Managers::GameController* application = Managers::GameController::Instance();
    const Managers::GameConfigABTest* config =
        application ? application->m_GameConfig.Get() : nullptr;
    // The null test must come first: && stops there, so the flag is never read through a null
    // config.
    return config && config->*flag;
}

}  // namespace Corvale::Character
