#pragma once
// TestWorld: a world for tests, stepped with a fixed real delta per frame.
// It captures the log (stderr stays quiet) and seeds the shared random
// generator with a fixed seed, so a test runs the same way every time.
#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log_capture.h"

namespace engine::testing {

class TestWorld {
public:
    static constexpr double kDefaultRealDelta = 1.0 / 60.0;
    static constexpr uint32_t kRandomSeed = 20261227;

    explicit TestWorld(double realDelta = kDefaultRealDelta);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    World& world() { return _world; }
    const Clock& clock() const { return _world.clock(); }
    LogCapture& log() { return _log; }

    double RealDelta() const { return _realDelta; }
    void SetRealDelta(double realDelta) { _realDelta = realDelta; }

    void Frame() { Frames(1); }
    void Frames(int count);
    // Whole frames covering `seconds` of real time.
    void StepRealSeconds(double seconds);
    // Frames until scaled time has advanced by `seconds`; false when it could
    // not within `maxFrames` (time scale 0, say).
    bool StepScaledSeconds(double seconds, int maxFrames = 1000000);
    // Frames until `done` holds (checked after each frame); false on timeout.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 100000);

    GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr) {
        return _world.CreateGameObject(std::move(name), parent);
    }
    // Builds objects inside one creation batch, as a scene load does: every
    // creation hook runs after `build` returns, in execution order.
    void Build(const std::function<void(World&)>& build);

private:
    LogCapture _log;
    World _world;
    double _realDelta;
};

}  // namespace engine::testing
