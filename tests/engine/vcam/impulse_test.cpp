// Impulses: what sources fire is recorded and shakes the brain's camera.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/testing/test_world.h"
#include "engine/vcam/camera_brain.h"
#include "engine/vcam/impulse.h"
#include "engine/vcam/virtual_camera.h"

namespace engine {
namespace {

using testing::TestWorld;

// Each of the three ways to fire leaves one record, oldest first, holding its source, position,
// final velocity and duration. The gain of 2 is set in the AddComponent callback, before anything
// is fired.
TEST(Impulse, SourcesRecordWhatTheyFire) {
    TestWorld test;
    GameObject& body = test.Create("Body");
    body.transform().SetPosition({1, 0, 2});
    auto& source = body.AddComponent<ImpulseSource>([](ImpulseSource& s) { s.m_Gain = 2.0f; });
    source.GenerateImpulse(Vec3{0.5f, 0, 0});
    // A bare number is a strength along the default direction, straight down here: 3 times the
    // gain of 2 gives the velocity (0, -6, 0) expected below.
    source.GenerateImpulse(3.0f);
    source.GenerateImpulseAt({9, 9, 9}, {0, 0, 1});

    const auto& history = test.world().System<ImpulseSystem>().History();
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].source.Get(), &source);
    EXPECT_EQ(history[0].position, (Vec3{1, 0, 2}));
    EXPECT_EQ(history[0].velocity, (Vec3{1, 0, 0}));
    EXPECT_EQ(history[1].velocity, (Vec3{0, -6, 0}));
    EXPECT_EQ(history[2].position, (Vec3{9, 9, 9}));
    // The callback set no duration, so this is the default one.
    EXPECT_FLOAT_EQ(history[2].duration, 0.2f);
}

TEST(Impulse, OffsetsTheCameraAndDiesAwayOverItsDuration) {
    TestWorld test(0.1);
    GameObject& main = test.Create("Main");
    main.AddComponent<Camera>();
    auto& brain = main.AddComponent<CameraBrain>();
    // This camera has nothing to follow and stays at the origin, so the position of Main is the
    // impulse offset itself.
    test.Create("Still").AddComponent<VirtualCamera>(
        [](VirtualCamera& v) { v.m_Aim = VirtualCameraAim::KeepRotation; });
    auto& source = test.Create("Body").AddComponent<ImpulseSource>(
        [](ImpulseSource& s) { s.m_Duration = 0.4f; });
    test.Frame();

    source.GenerateImpulse(Vec3{0, 0, 4});
    // Impulses that overlap add up: (0, 0, 4) and (2, 0, 0) make (2, 0, 4), of which 0.75 is (1.5,
    // 0, 3) after one frame and 0.5 is (1, 0, 2) after two.
    source.GenerateImpulse(Vec3{2, 0, 0});
    test.Frame();  // 0.1 s in: three quarters left
    EXPECT_TRUE(ApproximatelyEqual(main.transform().Position(), {1.5f, 0, 3}, 1e-4f));
    test.Frame();
    EXPECT_TRUE(ApproximatelyEqual(main.transform().Position(), {1, 0, 2}, 1e-4f));
    test.Frames(2);
    EXPECT_TRUE(ApproximatelyEqual(main.transform().Position(), Vec3::Zero(), 1e-4f));

    brain.m_ApplyImpulses = false;
    source.GenerateImpulse(Vec3{0, 0, 4});
    test.Frame();
    EXPECT_EQ(main.transform().Position(), Vec3::Zero());
    // Switching the brain's flag off stops the shaking but not the recording: the two spent
    // impulses and this one make three.
    EXPECT_EQ(test.world().System<ImpulseSystem>().History().size(), 3u);
}

}  // namespace
}  // namespace engine
