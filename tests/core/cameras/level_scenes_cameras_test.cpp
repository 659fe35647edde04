// Every sample level scene, with the level cameras, reaches LevelInitialized
// with a live camera that the brain places.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/core/cameras/camera_scene.h"

namespace Corvale::Cameras::Testing {
namespace {

class LevelScenesWithCameras : public CameraScene, public ::testing::WithParamInterface<int> {};

TEST_P(LevelScenesWithCameras, StartWithALiveCamera) {
    Load(0, LevelType::Regular, false, fmt::format("scenes/Level_{:02}.json", GetParam()));
    test.Frame();
    auto* brain = cameras->GetComponentInChildren<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    ASSERT_NE(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(brain->ActiveVirtualCamera(), director->CurrentCamera()->m_Camera.Get());
    EXPECT_EQ(Managers::Settings::MainCamera(), director->m_MainCamera.Get());
    for (const std::string& error : test.log().Texts(engine::LogLevel::Error)) {
        EXPECT_EQ(error.find("Camera"), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, LevelScenesWithCameras, ::testing::Range(1, 17));

}  // namespace
}  // namespace Corvale::Cameras::Testing
