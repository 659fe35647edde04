// corvale: the game's program. It runs headless on simulated time: every
// frame gets a fixed real delta of 1/60 s. It boots the game from the loading
// screen into the saved level and reports what happens.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/options.h"
#include "app/session.h"

int main(int argc, char** argv) {
    auto options = corvale::app::ParseOptions(argc, argv);
    if (!options) return corvale::app::kUsageError;
    if (options->help) {
        corvale::app::PrintHelp();
        return 0;
    }
    if (options->version) {
        std::printf("corvale %s\n", CORVALE_VERSION);
        return 0;
    }
    return corvale::app::RunSession(*options);
}
