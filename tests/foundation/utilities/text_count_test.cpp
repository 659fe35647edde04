// Counting a label up or down over scaled time, frame by frame.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/test_world.h"
#include "engine/text/text.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::Utilities {
namespace {

using ::testing::ElementsAre;

// Frames of a quarter second, so the elapsed times are exact.
struct TextCount : ::testing::Test {
    engine::testing::TestWorld test{0.25};
    engine::Text& label = test.Create("GemLabel").AddComponent<engine::Text>();
    int completions = 0;

    // The label after each of `frames` frames.
    std::vector<std::string> Run(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            test.Frame();
            shown.push_back(label.GetText());
        }
        return shown;
    }
    std::function<void()> Done() {
        // The callback holds a pointer to the fixture, so it must not run after the test has
        // ended.
        return [this] { ++completions; };
    }
};

TEST_F(TextCount, CountsEachFrameAndEndsOnTheTargetWithTheCallback) {
    Helper::AnimateNumberForText(label, 0, 100, 1.0f, "x", Done());
    // The start value is written by the call itself, before any frame has run.
    EXPECT_EQ(label.GetText(), "x0");
    // Each frame adds a quarter of the way. The fifth frame comes after the end and must neither
    // change the label nor call back again.
    EXPECT_THAT(Run(5), ElementsAre("x25", "x50", "x75", "x100", "x100"));
    EXPECT_EQ(completions, 1);
}

TEST_F(TextCount, TruncatesTowardZero) {
    Helper::AnimateNumberForText(label, 0, -10, 1.0f, "", Done());
    // A quarter of -10 is -2.5, shown as -2, and -7.5 is shown as -7; rounding down would give -3
    // and -8.
    EXPECT_THAT(Run(4), ElementsAre("-2", "-5", "-7", "-10"));
}

TEST_F(TextCount, TheSameStartAndEndShowsOneValueThroughout) {
    Helper::AnimateNumberForText(label, 40, 40, 0.5f, "+", Done());
    // The duration ends with the second frame; the third shows that the value stays.
    EXPECT_THAT(Run(3), ElementsAre("+40", "+40", "+40"));
    EXPECT_EQ(completions, 1);
}

TEST_F(TextCount, AZeroDurationShowsTheEndAndCallsBackAtOnce) {
    Helper::AnimateNumberForText(label, 3, 250, 0.0f, "", Done());
    // No frame has run, so the text and the callback both come from within the call.
    EXPECT_EQ(label.GetText(), "250");
    EXPECT_EQ(completions, 1);
}

TEST_F(TextCount, StopsSilentlyWhenTheLabelIsDeactivated) {
    Helper::AnimateNumberForText(label, 0, 100, 1.0f, "", Done());
    test.Frame();
    label.gameObject().SetActive(false);
    // Six frames are more than the three the count still needed, so a count running on unseen
    // would have reached 100 and called back.
    test.Frames(6);
    label.gameObject().SetActive(true);
    test.Frames(2);
    EXPECT_EQ(label.GetText(), "25");
    EXPECT_EQ(completions, 0);
}

TEST_F(TextCount, FollowsScaledTime) {
    test.world().clock().SetTimeScale(0.5f);
    Helper::AnimateNumberForText(label, 0, 100, 1.0f, "", Done());
    // At half speed a frame advances the count by 0.125 s, so the values are 12.5, 25, 37.5 and
    // 50, each truncated.
    EXPECT_THAT(Run(4), ElementsAre("12", "25", "37", "50"));
}

}  // namespace
}  // namespace Pellbrook::Utilities
