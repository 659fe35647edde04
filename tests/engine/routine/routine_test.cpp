// Timed routines: each kind of wait, nesting, faults and their end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/routine/routine.h"
#include "engine/routine/routine_runner.h"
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

// Routines write to the same journal as the recorder components, so their order against the
// component hooks can be checked. A journal has to be installed first, because the sink pointer is
// dereferenced.
void Note(std::string text) {
    Recorder::Sink()->push_back(std::move(text));
}

// Adds the current frame number, giving text such as "frame@1".
std::string FrameText(const char* what) {
    return std::string(what) + "@" + std::to_string(Time::FrameCount());
}

// Sets a flag when the routine's frame is destroyed.
struct EndGuard {
    bool* ended;
    // Writes through the pointer, so the flag must outlive the routine that holds the guard.
    ~EndGuard() { *ended = true; }
};

// Writes one note before its first wait and one after each wait, so a count of 2 gives three
// notes.
Routine WaitsFrames(int count) {
    Note(FrameText("begin"));
    for (int i = 0; i < count; ++i) {
        co_await WaitFrame{};
        Note(FrameText("frame"));
    }
}

Routine WaitsEndOfFrame() {
    co_await WaitEndOfFrame{};
    Note(FrameText("end-of-frame"));
}

Routine WaitsPhysics() {
    co_await WaitPhysicsStep{};
    Note(FrameText("physics"));
}

Routine WaitsScaled(double seconds) {
    co_await WaitSeconds{seconds};
    Note(FrameText("scaled"));
}

Routine WaitsReal(double seconds) {
    co_await WaitRealSeconds{seconds};
    Note(FrameText("real"));
}

// The conditions hold the pointer, not a copy of the flag, so they see changes the test makes
// between frames. The second wait begins with the flag still true and ends once it is false.
Routine WaitsUntil(const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    Note(FrameText("until"));
    co_await WaitWhile{[flag] { return *flag; }};
    Note(FrameText("while"));
}

// A load that finishes when the test sets its flag, not after some time.
class FakeLoad final : public AsyncOperation {
public:
    bool done = false;
    bool IsDone() const override { return done; }
    float Progress() const override { return done ? 1.0f : 0.5f; }
};

// The shared pointer is a parameter and so lives in the routine's frame; it is released when that
// frame is destroyed.
Routine WaitsFor(std::shared_ptr<FakeLoad> load) {
    co_await WaitFor{load};
    Note(FrameText("loaded"));
}

// The failure comes after a wait, so it is thrown when a later frame resumes the child and not
// while it is being started.
Routine Child(int value, bool fail) {
    Note("child " + std::to_string(value));
    co_await WaitFrame{};
    if (fail) throw std::runtime_error("child failed");
    Note(FrameText("child done"));
}

// Awaiting a child runs it inside the parent. When the first one ends, the parent goes on in the
// same frame and starts the second. A failing second child skips the last note.
Routine Parent(bool childFails) {
    Note("parent");
    co_await Child(1, false);
    Note(FrameText("after first"));
    co_await Child(2, childFails);
    Note(FrameText("after second"));
}

// The loop has no exit, so the guard's destructor runs only when the routine is ended from
// outside.
Routine Forever(bool* ended) {
    EndGuard guard{ended};
    for (;;) co_await WaitFrame{};
}

Routine Throws() {
    co_await WaitFrame{};
    throw std::runtime_error("bad routine");
}

// The journal scope comes before the owner because creating the owner already writes
// "Owner.Create" and "Owner.Activate".
struct RoutineTest : ::testing::Test {
    bool ended = false;  // outlives the world, whose end stops every routine
    TestWorld test;
    Journal journal;
    JournalScope scope{journal};
    Recorder& owner = Record(test.Create("Owner"), 0, "", false);
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenOncePerFrame) {
    StartRoutine(owner, WaitsFrames(2));
    EXPECT_THAT(journal, ElementsAre("Owner.Create", "Owner.Activate", "begin@0"));
    // Three frames for two waits: the third shows that a finished routine is not resumed again. In
    // frame 1 the component's start hook runs ahead of the routine.
    test.Frames(3);
    EXPECT_THAT(journal, ElementsAre("Owner.Create", "Owner.Activate", "begin@0", "Owner.Start",
                                     "frame@1", "frame@2"));
}

TEST_F(RoutineTest, EachWaitKindResumesAtItsMoment) {
    // 20 ms frames: one physics step per frame.
    test.SetRealDelta(0.02);
    journal.clear();
    bool flag = false;
    auto load = std::make_shared<FakeLoad>();
    // The starting order differs from the expected journal on purpose of the check below: within
    // frame 1, physics comes before the start hook and the end-of-frame wait comes last.
    StartRoutine(owner, WaitsEndOfFrame());
    StartRoutine(owner, WaitsPhysics());
    // Two frames make 0.04 s and three make 0.06 s, so 0.05 s is over in frame 3. The real wait of
    // 0.03 s is over in frame 2.
    StartRoutine(owner, WaitsScaled(0.05));
    StartRoutine(owner, WaitsReal(0.03));
    StartRoutine(owner, WaitsUntil(&flag));
    StartRoutine(owner, WaitsFor(load));
    test.Frame();  // 1
    // Set between frames, so the wait for true ends in frame 2 and, once the flag is cleared, the
    // wait for false ends in frame 3.
    flag = true;
    test.Frame();  // 2
    flag = false;
    load->done = true;
    test.Frames(2);                  // 3, 4
    EXPECT_EQ(load.use_count(), 1);  // the routine let go of the operation
    EXPECT_THAT(journal, ElementsAre("physics@1", "Owner.Start", "end-of-frame@1", "real@2",
                                     "until@2", "scaled@3", "while@3", "loaded@3"));
}

TEST_F(RoutineTest, ScaledWaitsHoldAtTimeScaleZeroRealOnesDoNot) {
    test.world().clock().SetTimeScale(0);
    journal.clear();
    StartRoutine(owner, WaitsScaled(0.09));
    StartRoutine(owner, WaitsReal(0.09));
    test.Frames(60);
    EXPECT_THAT(journal, ElementsAre("Owner.Start", "real@6"));
    test.world().clock().SetTimeScale(1);
    // The scaled wait gained nothing in the 60 frames at scale zero. It then needs six frames, as
    // the real one did, and ends in frame 66.
    test.Frames(10);
    EXPECT_THAT(journal, ElementsAre("Owner.Start", "real@6", "scaled@66"));
}

TEST_F(RoutineTest, ChildRoutinesRunInsideAndPassTheirFaultsUp) {
    journal.clear();
    StartRoutine(owner, Parent(false));
    test.Frames(3);
    EXPECT_THAT(journal, ElementsAre("parent", "child 1", "Owner.Start", "child done@1",
                                     "after first@1", "child 2", "child done@2", "after second@2"));
    journal.clear();
    // Frames go on counting from 3, so the first child ends in frame 4. The second throws in frame
    // 5, before its closing note, and the fault passes through the parent to end the whole
    // routine, logged under the owner's name.
    RoutineHandle failing = StartRoutine(owner, Parent(true));
    test.Frames(3);
    EXPECT_THAT(journal,
                ElementsAre("parent", "child 1", "child done@4", "after first@4", "child 2"));
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "'Owner' failed: child failed"));
}

TEST_F(RoutineTest, EndsWhenTheObjectIsDeactivatedOrDestroyedNotWhenDisabled) {
    RoutineHandle handle = StartRoutine(owner, Forever(&ended));
    // Disabling the component alone does not end its routines; deactivating the object does.
    owner.SetEnabled(false);
    test.Frames(2);
    EXPECT_TRUE(handle.IsRunning());
    owner.SetEnabled(true);
    owner.gameObject().SetActive(false);
    EXPECT_TRUE(ended);  // ended synchronously, its locals destroyed
    EXPECT_FALSE(handle.IsRunning());
    // Activating the object again does not bring the ended routine back.
    owner.gameObject().SetActive(true);
    test.Frame();
    EXPECT_FALSE(handle.IsRunning());

    // This flag is local and goes before the fixture's world does, so the routine has to end
    // within the test or its guard would write to a dead variable.
    bool secondEnded = false;
    RoutineHandle second = StartRoutine(owner, Forever(&secondEnded));
    test.world().Destroy(owner.gameObject());
    test.Frame();
    EXPECT_TRUE(secondEnded);
    EXPECT_FALSE(second.IsRunning());
}

TEST_F(RoutineTest, StoppedByHandleOrOwner) {
    bool a = false, b = false, c = false;
    RoutineHandle first = StartRoutine(owner, Forever(&a));
    StartRoutine(owner, Forever(&b));
    StartRoutine(owner, Forever(&c));
    // A handle stops its own routine and leaves the owner's other two running until all are
    // stopped together.
    first.Stop();
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    StopAllRoutines(owner);
    EXPECT_TRUE(b && c);
    EXPECT_EQ(test.world().System<RoutineRunner>().RunningCount(), 0);
}

TEST_F(RoutineTest, AFaultEndsOnlyThatRoutine) {
    StartRoutine(owner, Forever(&ended));
    RoutineHandle faulty = StartRoutine(owner, Throws());
    // The faulty routine waits for one frame and then throws. The runner logs the fault and drops
    // that routine, while the endless one on the same owner goes on.
    test.Frames(2);
    EXPECT_FALSE(faulty.IsRunning());
    EXPECT_FALSE(ended);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "Routine of "));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "bad routine"));
}

TEST_F(RoutineTest, NotStartedOnAnInactiveObject) {
    owner.gameObject().SetActive(false);
    // The refused start still returns a handle, which reports that nothing is running. The body is
    // never entered, so its guard is never made and the flag stays false.
    RoutineHandle handle = StartRoutine(owner, Forever(&ended));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(ended);  // it never ran
    EXPECT_EQ(test.world().System<RoutineRunner>().RunningCount(), 0);
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "Routine not started: 'Owner' is inactive"));
}

}  // namespace
}  // namespace engine
