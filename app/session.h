#pragma once
// One run of the game: services set up from the options, the boot, and the
// levels played by the options; returns the exit status.
#include "app/options.h"

namespace corvale::app {

// The real time every frame is handed, in seconds: a phone's 60 frames a second.
inline constexpr double kRealDelta = 1.0 / 60.0;

int RunSession(const Options& options);

}  // namespace corvale::app
