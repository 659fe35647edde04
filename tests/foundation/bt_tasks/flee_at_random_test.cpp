// FleeAtRandom on a baked floor: how long it runs, where its points lie, and
// what a pause leaves behind.
#include <vector>

#include <gtest/gtest.h>

#include "tests/foundation/bt_tasks/task_scene.h"

namespace Pellbrook::BTCustomTasks::tasktest {
namespace {

using engine::GameObject;
using engine::Vec3;
using engine::bt::Status;

struct DurationCase {
    float duration;
    int stopFrame;  // the frame of the update that ends it (frame 1 executes)
};

TEST(FleeAtRandom, SucceedsInTheFirstUpdatePastTheDuration) {
    // 0.05 s frames: the update of frame f runs (f - 1) x 0.05 s after the start.
    const DurationCase cases[] = {{0.0f, 2}, {0.52f, 12}, {1.23f, 26}};
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(c.duration);
        TaskScene scene;
        ASSERT_TRUE(scene.Bake({{-30, -30, 30, 30}}));
        GameObject& npc = scene.Npc({0, 0, 0}, "graphs/flee_at_random");
        scene.Board(npc).Set("duration", c.duration);
        ASSERT_TRUE(scene.Start(npc));
        EXPECT_EQ(scene.RunUntilStopped(npc, 100), c.stopFrame);
        EXPECT_EQ(scene.Result(npc), Status::Success);
        EXPECT_FLOAT_EQ(scene.Agent(npc).m_Speed, 4.0f);
    }
}

TEST(FleeAtRandom, RunsToMeshPointsWithinItsRadiusAndPicksAnotherNearEachOne) {
    TaskScene scene;
    ASSERT_TRUE(scene.Bake({{-40, -40, 40, 40}}));
    GameObject& npc = scene.Npc({0, 0, 0}, "graphs/flee_at_random");
    scene.Board(npc).Set("duration", 8.0f);
    ASSERT_TRUE(scene.Start(npc));
    engine::NavMeshAgent& agent = scene.Agent(npc);

    struct Choice {
        Vec3 from;
        Vec3 point;
    };
    std::vector<Choice> choices;
    Vec3 last = agent.Destination();
    Vec3 lastPoint = last;
    while (scene.Owner(npc).IsRunning()) {
        const Vec3 before = npc.transform().Position();
        scene.test.Frame();
        if (!agent.HasPath()) continue;
        const Vec3 point = agent.Destination();
        if (engine::Distance(point, last) < 1e-4f) continue;
        if (!choices.empty()) {
            // A new point only once the agent is within lookAhead of the last.
            EXPECT_LE(engine::Distance(before, lastPoint), 2.0f + 1e-3f);
        }
        choices.push_back({before, point});
        last = point;
        lastPoint = point;
    }
    EXPECT_EQ(scene.Result(npc), Status::Success);
    ASSERT_GE(choices.size(), 3u) << "8 s at 4 m/s reaches several points";
    for (const Choice& choice : choices) {
        // Within fledDistance of the agent, then moved onto the mesh within 1.
        EXPECT_LE(Flat(choice.from, choice.point), 10.0f + 1.0f);
    }
}

TEST(FleeAtRandom, AfterAPauseItKeepsItsPointWithoutAPathAndStandsStillUntilTheEnd) {
    TaskScene scene;
    ASSERT_TRUE(scene.Bake({{-40, -40, 40, 40}}));
    GameObject& npc = scene.Npc({0, 0, 0}, "graphs/flee_at_random");
    scene.Board(npc).Set("duration", 3.0f);
    scene.Board(npc).Set("radius", 30.0f);  // a far point: still on its way at the pause
    ASSERT_TRUE(scene.Start(npc));
    scene.test.Frames(5);
    engine::NavMeshAgent& agent = scene.Agent(npc);
    ASSERT_TRUE(agent.HasPath());
    ASSERT_GT(agent.RemainingDistance(), 2.0f);

    scene.Owner(npc).PauseGraph();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), Vec3::Zero());
    scene.test.Frames(4);
    scene.Owner(npc).ResumeGraph();
    const Vec3 held = npc.transform().Position();
    const int frames = scene.RunUntilStopped(npc, 100);
    EXPECT_GT(frames, 20);
    EXPECT_EQ(scene.Result(npc), Status::Success);
    EXPECT_LT(engine::Distance(npc.transform().Position(), held), 1e-4f);
}

TEST(FleeAtRandom, WithoutMeshWithinReachOfItsPointsItKeepsTryingInPlace) {
    // A 2 m island and points up to 1000 m away: every try misses the mesh.
    TaskScene scene;
    ASSERT_TRUE(scene.Bake({{-1, -1, 1, 1}}));
    GameObject& npc = scene.Npc({0, 0, 0}, "graphs/flee_at_random");
    scene.Board(npc).Set("duration", 1.0f);
    scene.Board(npc).Set("radius", 1000.0f);
    ASSERT_TRUE(scene.Start(npc));
    const Vec3 start = npc.transform().Position();
    EXPECT_GT(scene.RunUntilStopped(npc, 100), 20);
    EXPECT_EQ(scene.Result(npc), Status::Success);
    EXPECT_FALSE(scene.Agent(npc).HasPath());
    EXPECT_LT(engine::Distance(npc.transform().Position(), start), 1e-4f);
}

}  // namespace
}  // namespace Pellbrook::BTCustomTasks::tasktest
