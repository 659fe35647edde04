// Facing the main camera after every frame.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/math/quat.h"
#include "engine/render/camera.h"
#include "engine/testing/test_world.h"
#include "foundation/utilities/billboard_facing.h"

namespace Pellbrook::Utilities {
namespace {

// Checks that a billboard takes on the rotation of the main camera each frame, and that it copes
// with a camera that is created late. This helper makes that camera, setting the main camera tag
// before the component is added. Both tests run whole frames and then compare rotations as an
// angle with a small tolerance, since the values are floats.
engine::GameObject& MainCamera(engine::testing::TestWorld& test, engine::Quat rotation) {
    engine::GameObject& camera = test.Create("Camera");
    camera.SetTag(std::string(engine::kMainCameraTag));
    camera.transform().SetRotation(rotation);
    camera.AddComponent<engine::Camera>();
    return camera;
}

TEST(BillboardFacing, CopiesTheMainCameraRotationEveryFrame) {
    engine::testing::TestWorld test;
    engine::GameObject& camera = MainCamera(test, engine::Quat::Euler(30, 45, 0));
    engine::GameObject& sign = test.Create("Sign");
    sign.AddComponent<BillboardFacing>();
    test.Frame();
    EXPECT_NEAR(engine::Quat::Angle(sign.transform().Rotation(), camera.transform().Rotation()), 0,
                0.01f);
    // A second, different rotation catches a billboard that copies only once, at its start.
    camera.transform().SetRotation(engine::Quat::Euler(0, -90, 0));
    test.Frame();
    EXPECT_NEAR(engine::Quat::Angle(sign.transform().Rotation(), camera.transform().Rotation()), 0,
                0.01f);
}

TEST(BillboardFacing, FindsACameraThatAppearsLater) {
    engine::testing::TestWorld test;
    engine::GameObject& sign = test.Create("Sign");
    sign.AddComponent<BillboardFacing>();
    // With no camera the sign must keep its identity rotation and must not give up looking, or the
    // camera created below would go unnoticed.
    test.Frames(2);
    EXPECT_NEAR(engine::Quat::Angle(sign.transform().Rotation(), engine::Quat::Identity()), 0,
                0.01f);
    engine::GameObject& camera = MainCamera(test, engine::Quat::Euler(0, 120, 0));
    test.Frame();
    EXPECT_NEAR(engine::Quat::Angle(sign.transform().Rotation(), camera.transform().Rotation()), 0,
                0.01f);
}

}  // namespace
}  // namespace Pellbrook::Utilities
