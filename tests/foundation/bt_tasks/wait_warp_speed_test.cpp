// WaitRandom, WarpToTarget and GetNavmeshAgentSpeed, each through a graph.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/bt/graph_asset.h"
#include "tests/foundation/bt_tasks/task_scene.h"

namespace Pellbrook::BTCustomTasks::tasktest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using engine::bt::Status;

// WaitRandom ------------------------------------------------------------------

struct WaitCase {
    const char* graph;
    // Equal bounds leave the draw a single possible value, which makes the stop frame exact.
    float min;
    float max;
    int stopFrame;  // the update of frame f sees (f - 1) x 0.05 s elapsed
    Status result;
};

// A wait of 1.02 s is still running at frame 21 (1.00 s) and ends at frame 22 (1.05 s); lying
// between two frames, it is not moved by rounding. A wait of 0 ends in the second update, not the
// first. The chosen result changes only how the run ends, not when.
TEST(WaitRandom, WaitsItsDrawnTimeThenEndsWithTheChosenResult) {
    const WaitCase cases[] = {
        {"graphs/wait_random", 1.02f, 1.02f, 22, Status::Success},
        {"graphs/wait_random_failure", 1.02f, 1.02f, 22, Status::Failure},
        {"graphs/wait_random", 0, 0, 2, Status::Success},
        {"graphs/wait_random_failure", 0, 0, 2, Status::Failure},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(std::string(c.graph) + " " + std::to_string(c.min));
        TaskScene scene;
        GameObject& npc = scene.Npc({0, 0, 0}, c.graph, false);
        scene.Board(npc).Set("min", c.min);
        scene.Board(npc).Set("max", c.max);
        ASSERT_TRUE(scene.Start(npc));
        EXPECT_EQ(scene.RunUntilStopped(npc, 100), c.stopFrame);
        EXPECT_EQ(scene.Result(npc), c.result);
    }
}

// The same owner is started twelve times, so a time drawn once and kept would give equal waits and
// fail the spread check at the end.
TEST(WaitRandom, DrawsAFreshTimeInTheRangeForEveryRun) {
    TaskScene scene;
    GameObject& npc = scene.Npc({0, 0, 0}, "graphs/wait_random", false);
    scene.Board(npc).Set("min", 0.5f);
    scene.Board(npc).Set("max", 2.0f);
    std::vector<double> waits;
    for (int run = 0; run < 12; ++run) {
        ASSERT_TRUE(scene.Start(npc));
        // 100 frames are 5 s, well past the longest wait of 2 s, so -1 here means that the task
        // did not end.
        const int frames = scene.RunUntilStopped(npc, 100);
        ASSERT_GT(frames, 0);
        // The first frame sees no time elapsed: a run of 14 frames has waited 13 x 0.05 = 0.65 s.
        waits.push_back((frames - 1) * 0.05);
    }
    for (double wait : waits) {
        EXPECT_GE(wait, 0.5 - 1e-9);
        // A run ends on a whole frame, so a draw close to 2 s may be seen up to one frame late.
        EXPECT_LE(wait, 2.05 + 1e-9);
    }
    const auto [shortest, longest] = std::minmax_element(waits.begin(), waits.end());
    EXPECT_GT(*longest - *shortest, 0.5) << "the draws spread over the range";
}

// WarpToTarget ----------------------------------------------------------------

struct WarpCase {
    const char* what;
    Vec3 target;
    std::optional<Vec3> landing;  // nothing: the warp fails and the agent stays
};

// The graph's warp stops 1.5 m short of the target: 6 becomes 4.5, and 12.8 becomes 11.3, which is
// 1.8 past the walkable edge at 9.5 and is moved back to it. With the target at the agent's own
// position there is no direction to stop short along, and the agent is expected to stay on the
// spot.
TEST(WarpToTarget, WarpsDistanceShortOfTheTargetOntoTheMeshOrFails) {
    // The floor's walkable edge is half a metre inside its rectangle.
    const WarpCase cases[] = {
        {"on the floor", {6, 0, 0}, Vec3{4.5f, 0, 0}},
        {"straight below the agent", {0, 0, 0}, Vec3{0, 0, 0}},
        {"short point 1.8 off the mesh: the 2 m sample finds the edge",
         {12.8f, 0, 0},
         Vec3{9.5f, 0, 0}},
        {"short point 8.9 off the mesh: the raw point, which the warp refuses",
         {20, 0, 0},
         std::nullopt},
    };
    for (const WarpCase& c : cases) {
        SCOPED_TRACE(c.what);
        TaskScene scene;
        ASSERT_TRUE(scene.Bake({{-10, -10, 10, 10}}));
        GameObject& npc = scene.Npc({0, 0, 0}, "graphs/warp_vector");
        engine::NavMeshAgent& agent = scene.Agent(npc);
        scene.test.Frame();
        // Gives the agent a path away from the row's target, so that the check for no path at the
        // end has something to detect.
        ASSERT_TRUE(agent.SetDestination({0, 0, -8}));
        scene.Board(npc).Set("point", c.target);
        ASSERT_TRUE(scene.Start(npc));
        const Vec3 before = npc.transform().Position();
        scene.test.Frame();
        if (c.landing) {
            EXPECT_EQ(scene.Result(npc), Status::Success);
            EXPECT_LT(Flat(npc.transform().Position(), *c.landing), 0.06f);
        } else {
            EXPECT_EQ(scene.Result(npc), Status::Failure);
            // The tolerance leaves room for one frame's walk along the old path: 3.5 m/s for 0.05
            // s is 0.175 m.
            EXPECT_LT(Flat(npc.transform().Position(), before), 0.2f);
        }
        // The path was cleared before the warp either way.
        EXPECT_FALSE(agent.HasPath());
    }
}

// The two distances together fix the landing point. The first alone would accept any point on a
// circle round the target; the second puts it on the agent's side. For (-5, 0, -5), 7.07 m away,
// the agent must land about 5.57 m from its start.
TEST(WarpToTarget, ATargetObjectIsApproachedFromTheAgentsSide) {
    const Vec3 targets[] = {{0, 0, 6}, {-5, 0, -5}};
    for (const Vec3& at : targets) {
        TaskScene scene;
        ASSERT_TRUE(scene.Bake({{-10, -10, 10, 10}}));
        GameObject& target = scene.Marker("Target", at);
        GameObject& npc = scene.Npc({0, 0, 0}, "graphs/warp_object");
        scene.Board(npc).Set("target", Ref<GameObject>(&target));
        ASSERT_TRUE(scene.Start(npc));
        scene.test.Frame();
        EXPECT_EQ(scene.Result(npc), Status::Success);
        EXPECT_NEAR(Flat(npc.transform().Position(), at), 1.5f, 0.06f);
        EXPECT_NEAR(Flat(npc.transform().Position(), {0, 0, 0}), at.Length() - 1.5f, 0.06f);
    }
}

// The board never gets a target. The NPC stands away from the origin, so a warp towards a zero
// position would be noticed.
TEST(WarpToTarget, AMissingTargetObjectFails) {
    TaskScene scene;
    ASSERT_TRUE(scene.Bake({{-10, -10, 10, 10}}));
    GameObject& npc = scene.Npc({2, 0, 2}, "graphs/warp_object");
    ASSERT_TRUE(scene.Start(npc));
    scene.test.Frame();
    EXPECT_EQ(scene.Result(npc), Status::Failure);
    EXPECT_LT(Flat(npc.transform().Position(), {2, 0, 2}), 0.06f);
}

// GetNavmeshAgentSpeed ---------------------------------------------------------

struct SpeedCase {
    const char* what;
    bool hasAgent;
    bool moving;
    // Has the same optional type as the scene's Result, so the two compare directly; a graph still
    // running would match none of the rows.
    std::optional<Status> result;
};

// Two objects take part: the runner owns the agent being measured, and its own graph is never
// started. The second NPC runs the graph without an agent of its own and reaches the runner's
// through the board.
TEST(GetNavmeshAgentSpeed, WritesTheLengthOfTheAgentsVelocity) {
    const SpeedCase cases[] = {
        {"a running agent", true, true, Status::Success},
        {"a standing agent", true, false, Status::Success},
        {"no agent", false, false, Status::Failure},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.what);
        TaskScene scene;
        ASSERT_TRUE(scene.Bake({{-30, -30, 30, 30}}));
        GameObject& runner = scene.Npc({-20, 0, 0}, "graphs/agent_speed");
        engine::NavMeshAgent& legs = scene.Agent(runner);
        // Set apart from the default of 3.5, so the expected 3 can only come from this agent's
        // actual movement.
        legs.m_Speed = 3;
        scene.test.Frame();
        if (c.moving) {
            // The way is 45 m, 15 s at this speed, so the agent is still at full speed after the
            // 20 frames below.
            ASSERT_TRUE(legs.SetDestination({25, 0, 0}));
        }
        scene.test.Frames(20);

        GameObject& npc = scene.Npc({0, 0, 5}, "graphs/agent_speed", false);
        if (c.hasAgent) scene.Board(npc).Set("agent", Ref<engine::NavMeshAgent>(&legs));
        ASSERT_TRUE(scene.Start(npc));
        scene.test.Frame();
        EXPECT_EQ(scene.Result(npc), c.result);
        const float speed = scene.Board(npc).Get<float>("speed");
        if (!c.hasAgent) {
            // The check relies on the variable starting at -1, which no length can be, so an
            // unwritten speed differs from a standing agent's 0.
            EXPECT_FLOAT_EQ(speed, -1.0f) << "nothing written";
        } else {
            EXPECT_NEAR(speed, c.moving ? 3.0f : 0.0f, 1e-3f);
        }
    }
}

// Speed is an output, so a constant in its place is refused when the graph is parsed, before
// anything runs. Both signs are checked: no graph comes back, and the log names the task and the
// parameter.
TEST(GetNavmeshAgentSpeed, AGraphThatGivesSpeedNoVariableDoesNotLoad) {
    TaskScene scene;
    const engine::bt::GraphAsset* graph = scene.test.world().System<engine::bt::GraphStore>().Parse(
        "graphs/speed_constant",
        engine::Json::parse(R"({"tree": {"type": "GetNavmeshAgentSpeed", "Speed": 1}})"));
    EXPECT_EQ(graph, nullptr);
    EXPECT_TRUE(scene.test.log().Contains(engine::LogLevel::Error,
                                          "GetNavmeshAgentSpeed: 'Speed' must name a variable"));
}

}  // namespace
}  // namespace Pellbrook::BTCustomTasks::tasktest
