#pragma once
// The remote-configuration switches as the characters read them: from the
// application object's configuration asset. Without an application object, or
// without its asset, every switch reads off.
#include "core/managers/game_config_ab_test.h"

namespace Corvale::Character {

bool SwitchOn(bool Managers::GameConfigABTest::*flag);

}  // namespace Corvale::Character
