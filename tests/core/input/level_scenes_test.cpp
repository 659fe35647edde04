// Every level scene holds the referee's objects, the audio facade and the level's input
// controls wired to the action buttons.
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/input/input_controller.h"
#include "core/localization/localization.h"
#include "core/managers/audio_controller.h"
#include "core/managers/game_mode.h"
#include "engine/content/content.h"
#include "engine/testing/test_world.h"
#include "engine/text/text.h"

namespace Corvale::Input {
namespace {

// Levels are numbered from 1, so both loops run from 1 to 16 inclusive. A scene numbered above
// this is not covered until the constant is raised.
constexpr int kLevelScenes = 16;

// Pads the number to two digits, so 7 gives "scenes/Level_07.json" and 16 gives
// "scenes/Level_16.json".
std::string ScenePath(int level) {
    return fmt::format("scenes/Level_{:02}.json", level);
}

// The referee's objects open every scene, in the order their creation needs; the facades
// follow them, and the room and the player come after.
TEST(LevelScenes, TheRefereeObjectsComeFirstAndTheFacadesBeforeAnyBody) {
    const std::vector<std::string> referee = {"levelState", "levelController", "levelSpecifics",
                                              "characterManager", "deadbodyIndicator"};
    for (int level = 1; level <= kLevelScenes; ++level) {
        SCOPED_TRACE(ScenePath(level));
        const auto scene = engine::Content::ReadJson(ScenePath(level));
        ASSERT_TRUE(scene);
        std::vector<std::string> ids;
        // An object without an id still adds an empty string, so an index in ids stays the
        // object's position in the scene.
        for (const auto& object : (*scene)["objects"]) ids.push_back(object.value("id", ""));
        // An id that is missing yields ids.size(), a position after every real one, instead of an
        // error. The comparisons below rely on that.
        const auto at = [&](const std::string& id) {
            return std::find(ids.begin(), ids.end(), id) - ids.begin();
        };
        // Must stop the test on failure: the next line builds a vector from the first five ids,
        // which would run past the end of a shorter list.
        ASSERT_GE(ids.size(), referee.size());
        EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + referee.size()), referee);
        EXPECT_LT(at("deadbodyIndicator"), at("audioController"));
        EXPECT_LT(at("audioController"), at("in_input"));
        EXPECT_LT(at("in_input"), at("player"));
        // Closes the chain of strict comparisons. A missing player would sit at ids.size() and
        // pass the line above; a missing earlier object already fails there, because nothing can
        // lie beyond ids.size().
        EXPECT_LT(at("player"), static_cast<long>(ids.size()));
    }
}

TEST(LevelScenes, EachLoadsItsFacadesWired) {
    for (int level = 1; level <= kLevelScenes; ++level) {
        SCOPED_TRACE(ScenePath(level));
        // GameMode is static and outlives the TestWorld of one pass, so it is started afresh
        // before each load and once more after the loop for whatever test runs next.
        Managers::GameMode::OnStartup();
        engine::testing::TestWorld test;
        ASSERT_TRUE(test.LoadScene(ScenePath(level)));
        // The world, and with it the log, is new in each pass, so an error found here belongs to
        // the level named in the trace.
        EXPECT_THAT(test.log().Texts(engine::LogLevel::Error), ::testing::IsEmpty());
        Managers::AudioController* audio = Managers::AudioController::Instance();
        ASSERT_NE(audio, nullptr);
        EXPECT_EQ(audio->AlarmSFX, "AlarmSFX");
        EXPECT_EQ(audio->m_PlaylistController, "Music");

        auto* input = test.world().FindObjectOfType<InputController>();
        ASSERT_NE(input, nullptr);
        EXPECT_NE(input->m_TouchControlCanvas.Get(), nullptr);
        EXPECT_NE(input->m_TouchJoystick.Get(), nullptr);
        EXPECT_NE(input->m_JoystickBase.Get(), nullptr);
        EXPECT_NE(input->m_JoystickStick.Get(), nullptr);
        EXPECT_NE(input->m_KillButton.Get(), nullptr);
        EXPECT_NE(input->m_SuspectButton.Get(), nullptr);
        EXPECT_NE(input->m_VentButton.Get(), nullptr);

        auto* label = test.world().FindObjectOfType<Managers::Localization::Localization>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->m_Key, "play");
        // Checks the result and not just the key: "play" has to have reached the Text component on
        // the same object as "Play".
        EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "Play");
    }
    Managers::GameMode::OnStartup();
}

}  // namespace
}  // namespace Corvale::Input
