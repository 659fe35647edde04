// The frame order, the clocks and physics-step accumulation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/routine/routine.h"
#include "engine/schedule/scheduler.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "tests/engine/support/recorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::TestWorld;
using testsupport::Journal;
using testsupport::JournalScope;
using testsupport::Record;
using testsupport::Recorder;

// Checks how a frame orders its physics steps, hooks and system phases, and how the clock feeds
// them. StepCounter samples Time::DeltaTime() in both the physics and the update hook, because the
// same call gives the fixed step in one and the frame's scaled delta in the other. PhaseProbe and
// the recorders write into one journal, installed by a JournalScope, so the order of its entries
// is the order of the frame. The journal is cleared just before the frame under test, to leave
// set-up out of the comparison.
class StepCounter : public Behaviour {
public:
    int steps = 0;
    float stepDelta = 0;
    float frameDelta = 0;

protected:
    void OnPhysicsStep() override {
        ++steps;
        stepDelta = Time::DeltaTime();
    }
    void OnUpdate() override { frameDelta = Time::DeltaTime(); }
};

// Writes each system phase into the recorders' journal.
class PhaseProbe final : public WorldSystem {
public:
    using WorldSystem::WorldSystem;
    void OnPhysicsSimulate(float) override { Note("Simulate"); }
    void OnAfterPhysicsStep() override { Note("AfterStep"); }
    void OnFrameInput() override { Note("Input"); }
    void OnFrameTimers() override { Note("Timers"); }
    void OnEndOfFrame() override { Note("EndOfFrame"); }

private:
    static void Note(const char* phase) {
        // The sink is null while no journal is installed, and phases that run then go unrecorded.
        if (Recorder::Sink()) Recorder::Sink()->push_back(std::string("System.") + phase);
    }
};

struct StepCase {
    double realDelta;
    float timeScale;
    float fixedDelta;
    int frames;
    int expectedSteps;
};

TEST(FrameLoop, PhysicsStepsFollowScaledTime) {
    // The last row shows the remainder being kept: frames of 0.0333 s bring the total to 0.0333,
    // 0.0667 and 0.1, so 1, 2 and 2 steps run. Dropping the rest after each frame would give 3
    // steps, not 5.
    const StepCase cases[] = {
        {1.0 / 60, 1.0f, 0.02f, 60, 50},  // 50 steps a second
        {1.0 / 60, 0.0f, 0.02f, 60, 0},   // none at time scale 0
        {1.0 / 60, 0.5f, 0.02f, 60, 25},  // half speed, step unchanged
        {1.0 / 60, 0.5f, 0.01f, 60, 50},  // step scaled with the time
        {0.5, 1.0f, 0.02f, 2, 16},        // 25 due each frame, at most 8 run
        {1.0 / 30, 1.0f, 0.02f, 3, 5},    // steps accumulate across frames
    };
    for (const StepCase& c : cases) {
        TestWorld test(c.realDelta);
        test.world().clock().SetTimeScale(c.timeScale);
        test.world().clock().SetFixedDeltaTime(c.fixedDelta);
        auto& counter = test.Create("C").AddComponent<StepCounter>();
        test.SetRealDelta(0);  // a first, empty frame starts the counter
        test.Frame();
        test.SetRealDelta(c.realDelta);
        test.Frames(c.frames);
        EXPECT_EQ(counter.steps, c.expectedSteps)
            << "delta " << c.realDelta << " scale " << c.timeScale << " step " << c.fixedDelta;
        // A row without steps leaves stepDelta at its initial 0, which would not match the fixed
        // step.
        if (c.expectedSteps > 0) {
            EXPECT_FLOAT_EQ(counter.stepDelta, c.fixedDelta);
        }
    }
}

TEST(FrameLoop, RealTimeRunsOnAtTimeScaleZeroWhileScaledTimeStops) {
    TestWorld test;
    auto& counter = test.Create("C").AddComponent<StepCounter>();
    test.Frames(30);
    test.world().clock().SetTimeScale(0);
    test.Frames(30);
    const Clock& clock = test.clock();
    // Scaled time holds only the first 30 frames, 30/60 s, while unscaled time counts all 60.
    EXPECT_NEAR(clock.Time(), 0.5, 1e-9);
    EXPECT_NEAR(clock.UnscaledTime(), 1.0, 1e-9);
    EXPECT_EQ(clock.FrameCount(), 60);
    // OnUpdate still runs at scale 0 and replaces the earlier 1/60 with 0.
    EXPECT_FLOAT_EQ(counter.frameDelta, 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60);
    EXPECT_FALSE(test.StepScaledSeconds(1, 100));
    test.world().clock().SetTimeScale(-3);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
}

TEST(FrameLoop, OneFrameRunsItsPhasesInOrder) {
    TestWorld test(0.02);
    Journal journal;
    JournalScope scope(journal);
    test.world().System<PhaseProbe>();
    GameObject& a = test.Create("A");
    // Destroy called from Update takes effect late: A gets no Late hook, but its Deactivate and
    // Destroy come only after the end-of-frame phase.
    Record(a).onHook = [&test, &a](Recorder&, const std::string& hook) {
        if (hook == "Update") test.world().Destroy(a);
    };
    test.world().System<Scheduler>().After(0, [] { Recorder::Sink()->push_back("Delayed"); });
    // Drops the entries made while A was created. A has no Physics entry below, since it starts
    // only after the physics phase.
    journal.clear();
    test.Frame();
    EXPECT_THAT(journal, ElementsAre("System.Simulate", "System.AfterStep", "System.Input",
                                     "A.Start", "A.Update", "System.Timers", "Delayed",
                                     "System.EndOfFrame", "A.Deactivate", "A.Destroy"));
}

TEST(FrameLoop, ObjectsCreatedDuringPhysicsStartInTheSameFrame) {
    TestWorld test(0.02);
    Journal journal;
    JournalScope scope(journal);
    auto& spawner = Record(test.Create("Spawner"));
    spawner.onHook = [&test](Recorder&, const std::string& hook) {
        if (hook == "Physics" && !test.world().Find("Born")) {
            Record(test.Create("Born"), 0, "", false);
        }
    };
    // Spawner gets no physics hook before it has started, so this frame starts it and the next one
    // spawns Born.
    test.Frame();
    journal.clear();
    test.Frame();
    EXPECT_THAT(journal, ElementsAre("Spawner.Physics", "Born.Create", "Born.Activate",
                                     "Born.Start", "Spawner.Update", "Spawner.Late"));
}

}  // namespace
}  // namespace engine
