// Delayed, named and periodic calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/schedule/scheduler.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::TestWorld;

struct SchedulerTest : ::testing::Test {
    TestWorld test;
    Scheduler& scheduler = test.world().System<Scheduler>();
    std::vector<std::string> calls;

    // The closure holds its own copy of the text but only a pointer to the fixture, so it may run
    // only while the fixture lives.
    std::function<void()> Note(std::string text) {
        return [this, text] { calls.push_back(text); };
    }
};

TEST_F(SchedulerTest, DueCallsRunByDueTimeThenSchedulingOrder) {
    scheduler.After(0.1, Note("b1"));
    // Scheduled after b1 but due earlier, so it must run first. The three calls due at 0.1 then
    // keep the order in which they were scheduled.
    scheduler.After(0.05, Note("a"));
    scheduler.After(0.1, Note("b2"));
    scheduler.After(0.1, Note("b3"));
    test.StepRealSeconds(0.2);  // all due within one frame or over several
    EXPECT_THAT(calls, ElementsAre("a", "b1", "b2", "b3"));

    calls.clear();
    TestWorld coarse(0.5);  // every call falls due in the same frame
    Scheduler& s = coarse.world().System<Scheduler>();
    // The latest call is scheduled first. With all three due in one 0.5 second frame, only sorting
    // by due time puts "late" at the end.
    s.After(0.3, Note("late"));
    s.After(0.1, Note("early"));
    s.After(0.1, Note("early2"));
    coarse.Frame();
    EXPECT_THAT(calls, ElementsAre("early", "early2", "late"));
}

TEST_F(SchedulerTest, RealTimeCallsRunOnAtTimeScaleZero) {
    // Scaled time stands still from here on, while real time goes on.
    test.world().clock().SetTimeScale(0);
    CallHandle scaled = scheduler.After(0.5, Note("scaled"));
    scheduler.After(0.5, Note("real"), {TimeBase::Real});
    test.StepRealSeconds(1);
    EXPECT_THAT(calls, ElementsAre("real"));
    EXPECT_TRUE(scaled.IsActive());
    test.world().clock().SetTimeScale(1);
    // None of the scaled call's 0.5 seconds has passed yet, so it needs them all now. The extra
    // 0.05 leaves room for whole frames.
    test.StepRealSeconds(0.55);
    EXPECT_THAT(calls, ElementsAre("real", "scaled"));
    EXPECT_FALSE(scaled.IsActive());
}

TEST_F(SchedulerTest, OwnerBoundCallsDieWithTheirOwner) {
    GameObject& owner = test.Create("Owner");
    CallHandle bound = scheduler.After(0.1, Note("bound"), {TimeBase::Scaled, &owner});
    scheduler.After(0.1, Note("free"));
    owner.SetActive(false);  // deactivation does not cancel
    EXPECT_TRUE(bound.IsActive());
    test.world().Destroy(owner);
    // One frame, about 0.017 seconds, lets the destruction take effect. The call is due at 0.1, so
    // it cannot be inactive because it ran.
    test.Frame();
    EXPECT_FALSE(bound.IsActive());
    test.StepRealSeconds(0.2);
    EXPECT_THAT(calls, ElementsAre("free"));
}

TEST_F(SchedulerTest, NamedCallsPerOwner) {
    GameObject& a = test.Create("A");
    GameObject& b = test.Create("B");
    scheduler.Invoke(a, "Reveal", 0.1, Note("a1"));
    scheduler.Invoke(a, "Reveal", 0.2, Note("a2"));
    scheduler.Invoke(a, "Other", 0.1, Note("a-other"));
    scheduler.Invoke(b, "Reveal", 0.1, Note("b"));
    EXPECT_TRUE(scheduler.IsInvoking(a, "Reveal"));
    EXPECT_TRUE(scheduler.IsInvoking(a));
    // Cancels both calls that share this owner and name, and returns how many there were. The
    // owner's other name and the same name on the other owner stay pending.
    EXPECT_EQ(scheduler.CancelInvoke(a, "Reveal"), 2);
    EXPECT_FALSE(scheduler.IsInvoking(a, "Reveal"));
    EXPECT_TRUE(scheduler.IsInvoking(b, "Reveal"));
    test.StepRealSeconds(0.3);
    EXPECT_THAT(calls, ElementsAre("a-other", "b"));
    EXPECT_FALSE(scheduler.IsInvoking(a));
}

TEST_F(SchedulerTest, PeriodicCallsKeepTheirRhythmUntilKilled) {
    CallHandle tick = scheduler.Every(0.25, Note("tick"));
    // Ticks fall due at 0.25, 0.5, 0.75 and 1.0, which makes four. The extra 0.01 keeps rounding
    // from dropping the last one.
    test.StepRealSeconds(1.01);
    EXPECT_EQ(calls.size(), 4u);
    tick.Kill();
    test.StepRealSeconds(1);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_FALSE(tick.IsActive());
}

TEST_F(SchedulerTest, KillAllSparesOnlyEngineSurvivors) {
    CallOptions survivor;
    survivor.survivesKillAll = true;
    CallHandle kept = scheduler.After(0.1, Note("survivor"), survivor);
    CallHandle killed = scheduler.After(0.1, Note("killed"));
    scheduler.Every(0.05, Note("periodic"));
    // Counts the plain call and the periodic one. The survivor is neither killed nor counted.
    EXPECT_EQ(Schedule::KillAll(), 2);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_FALSE(killed.IsActive());
    test.StepRealSeconds(0.2);
    EXPECT_THAT(calls, ElementsAre("survivor"));
}

TEST_F(SchedulerTest, ACallScheduledByACallWaitsForTheNextFrame) {
    // A delay of zero means the next frame, not the current pass. Otherwise a call that schedules
    // itself again with no delay would keep one frame from ever ending.
    scheduler.After(0, [this] {
        calls.push_back("outer");
        scheduler.After(0, Note("inner"));
    });
    test.Frame();
    EXPECT_THAT(calls, ElementsAre("outer"));
    test.Frame();
    EXPECT_THAT(calls, ElementsAre("outer", "inner"));
}

TEST_F(SchedulerTest, AThrowingCallIsLoggedAndTheOthersRun) {
    // Due at the same time as the next call but scheduled first, so the exception comes before
    // "fine" has run and must not stop it.
    scheduler.After(0.01, [] { throw std::runtime_error("broken"); });
    scheduler.After(0.01, Note("fine"));
    test.Frames(2);
    EXPECT_THAT(calls, ElementsAre("fine"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "Delayed call failed: broken"));
}

TEST_F(SchedulerTest, VeryLongDelaysStayPending) {
    // 1e8 seconds is over three years. In milliseconds that is 1e11, more than a 32-bit integer
    // holds, so a narrow conversion could make the call due too early.
    CallHandle far = scheduler.After(1e8, Note("far"));
    test.StepRealSeconds(10);
    EXPECT_TRUE(far.IsActive());
    EXPECT_EQ(scheduler.PendingCount(), 1);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace engine
