/*
 * Turns the command line into an Options value, or into a message on stderr and nullopt.
 * ParseOptions goes through the arguments once, left to right; an option that takes a value pulls
 * in the following argument by moving the shared index, and numeric values then pass through
 * ParseNumber. Repeating an option overwrites what the earlier one stored. Help and version are
 * recorded as flags for the caller to act on, so a bad argument after them still fails the parse.
 */
#include "app/options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace corvale::app {
namespace {

// The text passes when strtod consumes it up to the terminator and the value is not below zero:
// "2.5" gives 2.5, while "2.5s" stops at the "s" and fails. `out` is written on success alone, so
// a caller's default survives a failed parse.
bool ParseNumber(std::string_view text, double& out) {
    // For an empty text strtod would stop on the terminator at once, and the end test below would
    // take that for a complete number 0.
    if (text.empty()) return false;
    // strtod needs a terminated string, which a string_view does not promise.
    std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (*end != '\0' || value < 0) return false;
    out = value;
    return true;
}

}  // namespace

// The two development options are listed under the same macro that compiles their branches in
// ParseOptions, so the text and the parser have to change together.
void PrintHelp() {
    std::puts(
        "Usage: corvale [options]\n"
        "\n"
        "Runs the game headless on simulated time (1/60 s of real time per frame): it boots\n"
        "from the loading screen into the saved level and prints the log, the loading bar\n"
        "and, for every level loaded, the position, numbers, scene and play type.\n"
        "\n"
        "Options:\n"
        "  --data-dir DIR        saved preferences folder (default ~/.local/share/corvale)\n"
        "  --remote-config FILE  the publisher's remote configuration (JSON: the 18 switches\n"
        "                        as integers and an optional \"segment\"; absent ones are 0)\n"
        "  --device NAME         a device profile of content/devices/\n"
        "  --max-seconds S       give up after S seconds of game time (default 60)\n"
        "  --script FILE         play the level with a play script (see the README), then\n"
        "                        print the result; exit 0 when its expectation holds\n"
        "  --seed N              the shared random generator's seed (default 20261227)\n"
        "  --trace-services      print every recorded service call at the end\n"
#ifdef CORVALE_DEVELOPMENT
        "  --complete N          then complete N levels in a row, each up to the next level\n"
        "  --app-version V       the application version the device reports\n"
#endif
        "  --version             print the version and stop\n"
        "  --help                print this text and stop\n"
        "\n"
        "Exit status: 0 done (with a script: its expectation held), 1 the game did not get\n"
        "there in time (with a script: the expectation failed), 2 a bad command line or\n"
        "configuration (with a script: time ran out or a tap's target was missing).");
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Captures i by reference, so the value is consumed here and the loop's own ++i lands on
        // the next option. With --seed at index 3 it returns argv[4] and leaves i at 4. The value
        // itself is not inspected: an argument such as "--help" in that place is taken as the
        // value.
        auto value = [&](const char* what) -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "corvale: %s needs %s\n", argv[i], what);
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--trace-services") {
            options.traceServices = true;
        } else if (arg == "--data-dir") {
            auto v = value("a folder");
            if (!v) return std::nullopt;
            options.dataDir = std::string(*v);
        } else if (arg == "--remote-config") {
            auto v = value("a file");
            if (!v) return std::nullopt;
            options.remoteConfig = std::string(*v);
        } else if (arg == "--device") {
            auto v = value("a profile name");
            if (!v) return std::nullopt;
            options.device = std::string(*v);
        } else if (arg == "--max-seconds") {
            auto v = value("a number of seconds");
            // The test of v comes first so that a missing value is not dereferenced. In that case
            // the lambda's message is followed by this one.
            if (!v || !ParseNumber(*v, options.maxSeconds)) {
                std::fprintf(stderr, "corvale: --max-seconds needs a number of seconds\n");
                return std::nullopt;
            }
        } else if (arg == "--script") {
            auto v = value("a file");
            if (!v) return std::nullopt;
            options.script = std::string(*v);
        } else if (arg == "--seed") {
            auto v = value("a whole number");
            double seed = 0;
            // The cast drops a fraction, so the comparison refuses it: 7.5 becomes 7 and differs,
            // while 7 stays equal.
            if (!v || !ParseNumber(*v, seed) || seed != static_cast<uint32_t>(seed)) {
                std::fprintf(stderr, "corvale: --seed needs a whole number from 0 to 4294967295\n");
                return std::nullopt;
            }
            options.seed = static_cast<uint32_t>(seed);
#ifdef CORVALE_DEVELOPMENT
        } else if (arg == "--complete") {
            auto v = value("a number of levels");
            double count = 0;
            // The same whole-number test as for the seed: 2.5 becomes 2 and is refused. Zero is
            // accepted and completes no level.
            if (!v || !ParseNumber(*v, count) || count != static_cast<int>(count)) {
                std::fprintf(stderr, "corvale: --complete needs a whole number of levels\n");
                return std::nullopt;
            }
            options.complete = static_cast<int>(count);
        } else if (arg == "--app-version") {
            auto v = value("a version");
            if (!v) return std::nullopt;
            options.appVersion = std::string(*v);
#endif
        } else {
            std::fprintf(stderr, "corvale: unknown option '%s' (see --help)\n", argv[i]);
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace corvale::app
