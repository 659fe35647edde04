/*
 * Runs one whole session, from the options to the exit status. RunSession checks the script and
 * the configuration first, then builds the world and its services, boots, and lets Runner step
 * frames until a level is active. From there a script takes over through RunScript, or the session
 * settles briefly and completes the requested number of levels. Scene loads are reported through a
 * listener added before booting, so the first level is covered too.
 */
#include "app/session.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "app/scripted_run.h"
#include "app/timed_output.h"
#include "core/level_management/level_manager.h"
#include "core/managers/startup.h"
#include "devtools/debug_options/debug_options.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/slider.h"

namespace corvale::app {
namespace {

using Corvale::LevelManagement::LevelManager;

std::string PlayTypeName(Corvale::LevelManagement::PlayType type) {
    return engine::EnumName(type);
}

// Prints the position the progression holds for the level just loaded.
void ReportLevel(const engine::SceneInfo& scene) {
    LevelManager* levels = LevelManager::Instance();
    // Build index 0 or below is not reported as a level, and neither is a scene for which the
    // progression holds no level data.
    if (scene.buildIndex <= 0 || !levels || !levels->CurrentLevelData()) return;
    const auto& level = *levels->CurrentLevelData();
    std::printf(
        "Level loaded: %s (build %d): world %d, mission %d, level %d (indices %d/%d/%d), %s\n",
        scene.name.c_str(), scene.buildIndex, levels->CurrentWorldData()->WorldNumber,
        levels->CurrentMissionData()->MissionNumber, level.LevelNumber, levels->CurrentWorldIndex(),
        levels->CurrentMissionIndex(), level.m_LevelIndex, PlayTypeName(level.PlayType).c_str());
    // The output may be buffered when redirected; flushing puts this line out before later
    // messages on stderr.
    std::fflush(stdout);
}

// Game time a loaded level runs before the session goes on: enough for its first frames.
constexpr double kSettleSeconds = 0.25;

// Steps the world frame by frame under one limit. The limit is an absolute reading of the world's
// clock, so successive calls share it and do not start afresh.
class Runner {
public:
    Runner(engine::World& world, double maxSeconds) : _world(world), _maxSeconds(maxSeconds) {}

    // Frames until `done`; false when game time runs out first.
    template <typename Done>
    bool Until(Done done) {
        // The condition is tested before the time, so one that already holds succeeds without a
        // frame, even at the limit.
        while (!done()) {
            if (_world.clock().Time() >= _maxSeconds) return false;
            engine::RunFrame(_world, kRealDelta);
            ReportBar();
        }
        return true;
    }

    // Runs frames for `seconds` of game time, or until the time runs out.
    void For(double seconds) {
        // The end is fixed before the first frame: started at 3.00 for 0.25 s, it stops at the
        // first frame at or past 3.25. The result of Until is ignored, so running out of time just
        // ends the wait early.
        const double until = _world.clock().Time() + seconds;
        Until([&] { return _world.clock().Time() >= until; });
    }

private:
    // The loading bar, each time it moves on by a tenth.
    void ReportBar() {
        auto* bar = _world.FindObjectOfType<engine::ui::Slider>();
        if (!bar) return;
        const float value = bar->Value();
        // The second test lets the full bar through when the last step is small: from 0.95 to 1.00
        // is less than a tenth but is still printed, once.
        if (std::fabs(value - _lastBar) < 0.1f && !(value >= 1.0f && _lastBar < 1.0f)) return;
        _lastBar = value;
        std::printf("Loading bar: %.2f\n", value);
    }

    engine::World& _world;
    double _maxSeconds;
    // Starts a whole unit below an empty bar, so the first reading is printed even when it is 0.
    float _lastBar = -1;
};

}  // namespace

// A bad script, remote configuration or device profile returns kUsageError before a world exists.
// Failures after that, in booting or loading, give status 1.
int RunSession(const Options& options) {
    std::optional<Script> script;
    if (!options.script.empty()) {
        std::string error;
        script = LoadScript(options.script, error);
        if (!script) {
            std::fprintf(stderr, "corvale: %s\n", error.c_str());
            return kUsageError;
        }
    }
    // Seeded before the world is built, so that nothing run by the world draws from an unseeded
    // generator.
    engine::Random::Seed(options.seed);
    engine::services::ServicesConfig config;
    config.prefs.folder =
        options.dataDir.empty() ? engine::services::DefaultDataFolder() : options.dataDir;
    config.device.applicationVersion =
        options.appVersion.empty() ? std::string(CORVALE_VERSION) : options.appVersion;
    if (!options.remoteConfig.empty()) {
        if (auto error = config.publisher.LoadRemoteConfig(options.remoteConfig)) {
            std::fprintf(stderr, "corvale: %s\n", error->c_str());
            return kUsageError;
        }
    }
    if (!options.device.empty()) {
        if (auto error = config.device.SelectProfile(options.device)) {
            std::fprintf(stderr, "corvale: %s\n", error->c_str());
            return kUsageError;
        }
    }

    engine::World world;
    // Declared after the world and before the timed output. Destruction runs in reverse, so the
    // output goes first, then the services, then the world they were given.
    engine::services::ScopedServices services(config, world);
    std::optional<TimedOutput> timed;
    if (script) timed.emplace(world);
    auto& scenes = world.System<engine::SceneManager>();
    scenes.SceneLoaded.Add([](const engine::SceneInfo& scene) { ReportLevel(scene); });
    Runner runner(world, options.maxSeconds);

    int status = 0;
    const bool booted = Corvale::Managers::Startup::Boot(world);
    // The debug options join the debug panel once the first scene is up.
    if (booted) DebugOptions::Register(world);
    if (!booted) {
        std::fprintf(stderr, "corvale: the loading scene cannot be loaded\n");
        status = 1;
    } else if (!runner.Until([&] { return scenes.ActiveSceneBuildIndex() >= 1; })) {
        std::fprintf(stderr, "corvale: no level was loaded within %.0f s of game time\n",
                     options.maxSeconds);
        status = 1;
    } else if (script) {
        // A scripted run ends here with its own status; the loop and the trace below belong to
        // runs without a script.
        return RunScript(world, *script, options.maxSeconds, *timed);
    } else {
        runner.For(kSettleSeconds);  // the level starts and waits for its role
    }
    // A failed load sets status, which also ends the loop.
    for (int i = 0; status == 0 && i < options.complete; ++i) {
        LevelManager* levels = LevelManager::Instance();
        levels->LevelStarted();
        levels->LevelCompleteWithSuccess();
        int loads = 0;
        // Added before the load is asked for, so a scene that loads during the call itself is
        // counted as well.
        auto counted = scenes.SceneLoaded.Add([&loads](const engine::SceneInfo&) { ++loads; });
        levels->LoadFollowingLevel();
        if (!runner.Until([&] { return loads > 0; })) {
            std::fprintf(stderr, "corvale: the next level did not load in time\n");
            status = 1;
        }
        // The listener refers to `loads`, a local of this pass, so it must go before the pass
        // ends, whether or not the level loaded.
        scenes.SceneLoaded.Remove(counted);
    }
    if (options.traceServices) services->PrintTrace(stdout);
    return status;
}

}  // namespace corvale::app
