#pragma once
// TestWorld: a world for tests, stepped with a fixed real delta per frame.
// - It captures the log (stderr stays quiet) and seeds the shared random
//   generator with a fixed seed, so a test runs the same way every time.
// - It installs fresh services (preferences in memory, default simulator
//   answers) driven by its world; services() scripts and reads them.
// - Input: input() injects touches, axes and buttons; Tap() and Click() press
//   on one frame and release on the next through the event system.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/log/log_capture.h"
#include "engine/services/services.h"

namespace engine::ui {
class RectTransform;
}

namespace engine::testing {

class TestWorld {
public:
    static constexpr double kDefaultRealDelta = 1.0 / 60.0;
    static constexpr uint32_t kRandomSeed = 20261227;
    static constexpr int kTapFinger = 0;

    explicit TestWorld(double realDelta = kDefaultRealDelta,
                       services::ServicesConfig config = {});
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    World& world() { return _world; }
    const Clock& clock() const { return _world.clock(); }
    LogCapture& log() { return _log; }
    services::Services& services() { return *_services; }
    InputSystem& input() { return _world.System<InputSystem>(); }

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
    // Loads a scene file from the content folder at once (its creation hooks
    // run inside); false when it cannot be read.
    bool LoadScene(std::string_view path);

    // Presses the screen point in the next frame and releases it in the one
    // after, running both frames.
    void Tap(Vec2 screenPoint);
    // Taps the centre of an interface element; false (and nothing pressed)
    // when it is not on screen.
    bool Click(const ui::RectTransform& element);
    // The application losing or regaining focus.
    void SetFocus(bool focused) { _world.SendApplicationFocus(focused); }
    void SetPaused(bool paused) { _world.SendApplicationPause(paused); }

private:
    LogCapture _log;
    services::ScopedServices _services;
    World _world;
    double _realDelta;
};

}  // namespace engine::testing
