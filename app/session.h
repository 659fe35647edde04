#pragma once
// One run of the game: services set up from the options, the boot, and the
// levels played by the options; returns the exit status.
#include "app/options.h"

namespace corvale::app {

int RunSession(const Options& options);

}  // namespace corvale::app
