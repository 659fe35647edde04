// Easing the time scale down to a pause on real time, and back.
#include <gtest/gtest.h>

#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "foundation/utilities/helper.h"

namespace Pellbrook::Utilities {
namespace {

TEST(PauseTime, ReachesZeroOnRealTimeThenCallsBack) {
    engine::testing::TestWorld test(0.1);
    int calls = 0;
    Helper::PauseTime(1.0f, [&] { ++calls; });
    test.StepRealSeconds(0.5);
    // Halfway through, only the bounds are checked, so the test does not depend on the shape of
    // the easing.
    EXPECT_GT(engine::Time::TimeScale(), 0);
    EXPECT_LT(engine::Time::TimeScale(), 1);
    EXPECT_EQ(calls, 0);
    // This brings the total to 1.1 s, one step past the duration, so rounding in the 0.1 s steps
    // cannot leave the end unreached.
    test.StepRealSeconds(0.6);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(calls, 1);
}

TEST(PauseTime, UnPauseKillsTheAnimationAndRestoresFullSpeed) {
    engine::testing::TestWorld test(0.1);
    int calls = 0;
    Helper::PauseTime(1.0f, [&] { ++calls; });
    test.StepRealSeconds(0.5);
    Helper::UnPauseTime();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // This runs past the moment the pause would have ended; an animation still alive would lower
    // the scale again and call back.
    test.StepRealSeconds(1.0);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(calls, 0);
}

TEST(PauseTime, UnPauseWithoutAPauseSetsFullSpeed) {
    engine::testing::TestWorld test;
    engine::Time::SetTimeScale(0.3f);
    Helper::UnPauseTime();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

}  // namespace
}  // namespace Pellbrook::Utilities
