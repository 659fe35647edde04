// The turning tasks on an NPC's transform: KeepLookingTask, LookAt,
// LookAtVector and LookSideways, frame by frame.
#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/quat.h"
#include "tests/foundation/bt_tasks/task_scene.h"

namespace Pellbrook::BTCustomTasks::tasktest {
namespace {

using engine::GameObject;
using engine::Quat;
using engine::Ref;
using engine::Vec3;
using engine::bt::Status;

// One row of the table: whether the board gets a target, the task's two parameters, and the
// heading, frame count and result expected once the graph has stopped.
struct KeepLookingCase {
    const char* what;
    bool hasTarget;
    float duration;
    float speed;
    float yaw;  // after the run
    int stopFrame;
    Status result;
};

// The update of frame f sees (f - 1) x 0.05 s elapsed, so a duration of 0.32 is still running at
// frame 7 (0.30 s) and ends at frame 8 (0.35 s). A duration of 0 is already met in frame 1, after
// that frame's turn. The turn factor is frame time times speed: 0.05 x 20 = 1 covers the whole 90
// degrees at once.
TEST(KeepLookingTask, TurnsLevelTowardsTheTargetByFrameTimeTimesSpeedUntilTheDuration) {
    // The target is up and to the right (+x): the level heading towards it is 90.
    const KeepLookingCase cases[] = {
        // One turn of 0.05 x 2 = a tenth of the way, then success at once.
        {"duration 0 turns once", true, 0, 2, 9, 1, Status::Success},
        {"speed 0 never turns", true, 0.32f, 0, 0, 8, Status::Success},
        {"a factor of 1 lands on it", true, 0, 20, 90, 1, Status::Success},
        {"no target", false, 0, 2, 0, 1, Status::Failure},
    };
    for (const KeepLookingCase& c : cases) {
        SCOPED_TRACE(c.what);
        TaskScene scene;
        GameObject& target = scene.Marker("Target", {10, 5, 0});
        // These tasks turn the transform alone, so the NPC gets no navigation agent and no floor
        // is baked.
        GameObject& npc = scene.Npc({0, 0, 0}, "graphs/keep_looking", false);
        engine::bt::Blackboard& board = scene.Board(npc);
        // The "no target" row leaves the variable unset and expects failure in the first frame.
        if (c.hasTarget) board.Set("target", Ref<GameObject>(&target));
        board.Set("duration", c.duration);
        board.Set("speed", c.speed);
        ASSERT_TRUE(scene.Start(npc));
        // A graph that never stops gives -1 here, so it fails the comparison instead of hanging
        // the test.
        EXPECT_EQ(scene.RunUntilStopped(npc, 50), c.stopFrame);
        EXPECT_EQ(scene.Result(npc), c.result);
        EXPECT_NEAR(Yaw(npc.transform()), c.yaw, 0.01f);
        // The target sits 5 m up, so a turn that also pitched towards it would show in the
        // forward's y.
        EXPECT_NEAR(npc.transform().Forward().y, 0.0f, 1e-5f);
    }
}

// With speed 20 the factor is 0.05 x 20 = 1, so each frame's turn lands on the target, and the 5 s
// duration outlasts the two frames run here. A heading worked out once at the start would stay at
// 90 after the move.
TEST(KeepLookingTask, KeepsFollowingATargetThatMoves) {
    TaskScene scene;
    GameObject& target = scene.Marker("Target", {10, 0, 0});
    GameObject& npc = scene.Npc({0, 0, 0}, "graphs/keep_looking", false);
    scene.Board(npc).Set("target", Ref<GameObject>(&target));
    scene.Board(npc).Set("duration", 5.0f);
    scene.Board(npc).Set("speed", 20.0f);
    ASSERT_TRUE(scene.Start(npc));
    scene.test.Frame();
    EXPECT_NEAR(Yaw(npc.transform()), 90, 0.01f);
    target.transform().SetPosition({0, 0, -10});
    scene.test.Frame();
    // Straight behind, atan2 may give 180 or -180 depending on the sign of a tiny x, so only the
    // size is compared.
    EXPECT_NEAR(std::abs(Yaw(npc.transform())), 180, 0.01f);
    EXPECT_TRUE(scene.Owner(npc).IsRunning());
}

// The point is the marker's position for the graph that takes an object, and the board value for
// the one that takes a vector.
struct LookAtCase {
    const char* what;
    const char* graph;
    Vec3 point;
    float yaw;
};

// The headings follow from x and z alone: (10, 10) gives 45 and (-10, 0) gives -90, while the
// heights 3 and -2 must not tilt the NPC. The half-time check tells the ease from a linear turn,
// which would be only half way round.
TEST(LookAt, TurnsLevelToThePointInTheDurationWithAnOutCubicEase) {
    const LookAtCase cases[] = {
        {"LookAt a raised target", "graphs/look_at", {10, 3, 10}, 45},
        {"LookAtVector a point behind", "graphs/look_at_vector", {-10, -2, 0}, -90},
    };
    for (const LookAtCase& c : cases) {
        SCOPED_TRACE(c.what);
        TaskScene scene;
        GameObject& target = scene.Marker("Target", c.point);
        GameObject& npc = scene.Npc({0, 0, 0}, c.graph, false);
        // The std::string makes this compare the text; two const char pointers would compare
        // addresses.
        if (std::string(c.graph) == "graphs/look_at") {
            scene.Board(npc).Set("target", Ref<GameObject>(&target));
        } else {
            scene.Board(npc).Set("point", c.point);
        }
        ASSERT_TRUE(scene.Start(npc));
        scene.test.Frame();  // the turn starts
        // Ten frames, half of the 1 s turn: 1 - 0.5 cubed = 0.875, so about 39.4 of 45 degrees and
        // -78.75 of -90. One frame more or less would already miss the 1.5 degree tolerance.
        scene.Seconds(0.5);
        // Out-cubic at half time: seven eighths of the way.
        EXPECT_NEAR(Yaw(npc.transform()), c.yaw * 0.875f, 1.5f);
        EXPECT_TRUE(scene.Owner(npc).IsRunning());
        // Only that it stops within 30 frames is checked, since -1 would mean it was still
        // running.
        EXPECT_GT(scene.RunUntilStopped(npc, 30), 0);
        EXPECT_EQ(scene.Result(npc), Status::Success);
        EXPECT_NEAR(Yaw(npc.transform()), c.yaw, 0.01f);
        EXPECT_NEAR(npc.transform().Forward().y, 0.0f, 1e-4f);
    }
}

// The NPC starts at 30 degrees so that a turn to heading 0 would be noticed too. The extra second
// after the failure matters because a LookAt turn can go on after its task has ended.
TEST(LookAt, WithoutATargetItFailsAtOnceWithoutTurning) {
    TaskScene scene;
    GameObject& npc = scene.Npc({0, 0, 0}, "graphs/look_at", false);
    npc.transform().SetRotation(Quat::Euler(0, 30, 0));
    ASSERT_TRUE(scene.Start(npc));
    EXPECT_EQ(scene.RunUntilStopped(npc, 5), 1);
    EXPECT_EQ(scene.Result(npc), Status::Failure);
    scene.Seconds(1);
    EXPECT_NEAR(Yaw(npc.transform()), 30, 0.01f);
}

// At 0.4 s the ease has covered 1 - 0.6 cubed = 0.784 of the way, about 35 of the 45 degrees, so
// the check for less than 44 shows that the task ended in mid-turn. The second that follows is
// more than the 0.6 s the turn still needs.
TEST(LookAt, StoppingTheTaskLetsTheTurnFinish) {
    // A 0.4 s timeout stops the 1 s turn; the turn still ends facing the target.
    TaskScene scene;
    GameObject& target = scene.Marker("Target", {10, 0, 10});
    GameObject& npc = scene.Npc({0, 0, 0}, "graphs/look_at_timeout", false);
    scene.Board(npc).Set("target", Ref<GameObject>(&target));
    ASSERT_TRUE(scene.Start(npc));
    EXPECT_GT(scene.RunUntilStopped(npc, 20), 0);
    EXPECT_EQ(scene.Result(npc), Status::Failure);
    EXPECT_LT(Yaw(npc.transform()), 44.0f);
    scene.Seconds(1);
    EXPECT_NEAR(Yaw(npc.transform()), 45, 0.01f);
}

struct SidewaysCase {
    float startYaw;
    float angle;
};

// The swing is relative to the starting heading: from 30 with an angle of 60 it goes to 60, then
// to 0, then back to 30.
TEST(LookSideways, LooksHalfTheAngleOneWayThenTheOtherThenBack) {
    const SidewaysCase cases[] = {{0, 90}, {30, 60}};
    for (const SidewaysCase& c : cases) {
        SCOPED_TRACE(c.angle);
        // Each row needs its own scene, because the last check reads the world clock as the time
        // since the graph started.
        TaskScene scene;
        GameObject& npc = scene.Npc({0, 0, 0}, "graphs/look_sideways", false);
        npc.transform().SetRotation(Quat::Euler(0, c.startYaw, 0));
        scene.Board(npc).Set("angle", c.angle);
        ASSERT_TRUE(scene.Start(npc));
        // Both extremes begin at the starting heading, and the strict comparisons below keep the
        // time at which each extreme was first reached.
        float most = c.startYaw;
        float least = c.startYaw;
        double mostAt = 0;
        double leastAt = 0;
        while (scene.Owner(npc).IsRunning()) {
            scene.test.Frame();
            const float yaw = Yaw(npc.transform());
            if (yaw > most) {
                most = yaw;
                mostAt = scene.test.world().clock().Time();
            }
            if (yaw < least) {
                least = yaw;
                leastAt = scene.test.world().clock().Time();
            }
            // Bounds the loop: a sequence that never ended would leave the test here.
            ASSERT_LT(scene.test.world().clock().Time(), 2.0);
        }
        EXPECT_EQ(scene.Result(npc), Status::Success);
        EXPECT_NEAR(most, c.startYaw + c.angle / 2, 0.5f);
        EXPECT_NEAR(least, c.startYaw - c.angle / 2, 0.5f);
        // Yaw grows towards +x, so reaching the largest yaw first means the look to the right
        // comes first.
        EXPECT_LT(mostAt, leastAt);
        EXPECT_NEAR(Yaw(npc.transform()), c.startYaw, 0.01f);
        // 0.25 + 0.5 + 0.25 of the 1 s duration.
        EXPECT_NEAR(scene.test.world().clock().Time(), 1.05, 0.06);
    }
}

// Unlike LookAt, whose turn outlives its task, this sequence ends with the task. If it played on,
// the second after the timeout would change the heading.
TEST(LookSideways, StoppingItMidwayLeavesTheReachedAngle) {
    TaskScene scene;
    GameObject& npc = scene.Npc({0, 0, 0}, "graphs/look_sideways_timeout", false);
    ASSERT_TRUE(scene.Start(npc));
    EXPECT_GT(scene.RunUntilStopped(npc, 20), 0);
    EXPECT_EQ(scene.Result(npc), Status::Failure);
    const float reached = Yaw(npc.transform());
    EXPECT_LT(reached, 40.0f);
    EXPECT_GT(reached, -45.0f);
    scene.Seconds(1);
    EXPECT_NEAR(Yaw(npc.transform()), reached, 1e-4f);
}

TEST(LookSideways, PauseHoldsTheSequenceAndResumePlaysItOn) {
    TaskScene scene;
    GameObject& npc = scene.Npc({0, 0, 0}, "graphs/look_sideways", false);
    ASSERT_TRUE(scene.Start(npc));
    // The first frame starts the sequence and the next two play 0.1 s of it.
    scene.test.Frames(3);
    scene.Owner(npc).PauseGraph();
    const float held = Yaw(npc.transform());
    // The turn must be well under way, or holding still would prove nothing about the pause.
    EXPECT_GT(held, 10.0f);
    scene.Seconds(1);
    EXPECT_NEAR(Yaw(npc.transform()), held, 1e-4f);
    // A paused graph still counts as running.
    EXPECT_TRUE(scene.Owner(npc).IsRunning());

    scene.Owner(npc).ResumeGraph();
    // About 18 frames are left, and the tolerance allows two either way. A sequence begun afresh
    // would need about 21 frames, 1.05 s, and fall outside it.
    const int frames = scene.RunUntilStopped(npc, 40);
    EXPECT_EQ(scene.Result(npc), Status::Success);
    // What was left of the second: 1 s less the 0.1 s played before the pause.
    EXPECT_NEAR(frames * 0.05, 0.9, 0.11);
    EXPECT_NEAR(Yaw(npc.transform()), 0, 0.01f);
}

}  // namespace
}  // namespace Pellbrook::BTCustomTasks::tasktest
