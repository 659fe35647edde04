#pragma once
// The program's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace corvale::app {

inline constexpr int kUsageError = 2;
// The shared random generator's seed unless --seed says otherwise, so runs repeat.
inline constexpr uint32_t kDefaultSeed = 20261227u;

struct Options {
    bool help = false;
    bool version = false;
    std::filesystem::path dataDir;  // empty: the user's data folder
    std::filesystem::path remoteConfig;
    std::string device;  // a device profile name
    bool traceServices = false;
    double maxSeconds = 60;
    std::filesystem::path script;  // a play script; empty: boot into the level and stop
    uint32_t seed = kDefaultSeed;
    // Development builds only.
    int complete = 0;
    std::string appVersion;
};

// Nullopt (after a message on stderr) when the command line is wrong.
std::optional<Options> ParseOptions(int argc, char** argv);
void PrintHelp();

}  // namespace corvale::app
