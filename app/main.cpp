// corvale: the game's program. It runs headless on simulated time: every frame
// gets a fixed real delta.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/frame_loop.h"

namespace {

constexpr double kRealDelta = 1.0 / 60.0;

void PrintHelp() {
    std::puts(
        "Usage: corvale [options]\n"
        "\n"
        "Runs the game headless on simulated time (1/60 s of real time per frame).\n"
        "\n"
        "Options:\n"
        "  --frames N    run N frames, then stop\n"
        "  --version     print the version and stop\n"
        "  --help        print this text and stop");
}

bool ParseCount(std::string_view text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::string copy(text);
    long value = std::strtol(copy.c_str(), &end, 10);
    if (*end != '\0' || value < 0) return false;
    out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 60;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        }
        if (arg == "--version") {
            std::printf("corvale %s\n", CORVALE_VERSION);
            return 0;
        }
        if (arg == "--frames" && i + 1 < argc) {
            if (!ParseCount(argv[++i], frames)) {
                std::fprintf(stderr, "corvale: --frames needs a whole number of frames\n");
                return 2;
            }
            continue;
        }
        std::fprintf(stderr, "corvale: unknown option '%s' (see --help)\n", argv[i]);
        return 2;
    }

    engine::World world;
    for (long frame = 0; frame < frames; ++frame) engine::RunFrame(world, kRealDelta);
    engine::Log::Info("Ran {} frames: {:.3f} s of game time", world.clock().FrameCount(),
                      world.clock().Time());
    return 0;
}
