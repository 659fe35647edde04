/*
 * Steps a world through frames of a fixed real delta, for tests; the stepping methods all come
 * down to Frames.
 */
#include "engine/testing/test_world.h"

#include <cmath>

#include "engine/random/random.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/screen_mapping.h"

namespace engine::testing {

// The members' declaration order matters: the log capture is in place before the services and the
// world are built, and the world is destroyed before the services that its driver advances.
TestWorld::TestWorld(double realDelta, services::ServicesConfig config)
    : _services(std::move(config)), _realDelta(realDelta) {
    Random::Seed(kRandomSeed);
    _world.MakeCurrent();
    services::Services::Attach(_world);
}

TestWorld::~TestWorld() = default;

void TestWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) RunFrame(_world, _realDelta);
}

void TestWorld::StepRealSeconds(double seconds) {
    // The small subtraction absorbs rounding in the division, which could otherwise turn 60 frames
    // into 61. A real remainder still rounds up: 1.01 s at 1/60 is 60.6, so 61 frames.
    Frames(static_cast<int>(std::ceil(seconds / _realDelta - 1e-9)));
}

bool TestWorld::StepScaledSeconds(double seconds, int maxFrames) {
    const double target = _world.clock().Time() + seconds - 1e-9;
    for (int i = 0; i < maxFrames; ++i) {
        if (_world.clock().Time() >= target) return true;
        Frame();
    }
    // Checked once more because the last allowed frame may be the one that reaches the target.
    return _world.clock().Time() >= target;
}

// At least one frame runs even when `done` already holds, provided maxFrames is above 0.
bool TestWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Frame();
        if (done()) return true;
    }
    return false;
}

void TestWorld::Build(const std::function<void(World&)>& build) {
    _world.BeginCreationBatch();
    build(_world);
    _world.EndCreationBatch();
}

bool TestWorld::LoadScene(std::string_view path) {
    return _world.System<SceneManager>().LoadScenePath(path);
}

void TestWorld::Tap(Vec2 screenPoint) {
    input().TapTouch(kTapFinger, screenPoint);
    Frames(2);
}

bool TestWorld::Click(const ui::RectTransform& element) {
    auto centre = ui::ScreenCenterOf(element);
    if (!centre) return false;
    Tap(*centre);
    return true;
}

}  // namespace engine::testing
