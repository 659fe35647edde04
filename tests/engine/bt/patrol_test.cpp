// A scene on a baked navigation mesh: a graph walks its agent between two
// points and switches state when a bound blackboard value turns true.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/bt/tasks/move_to_task.h"
#include "engine/core/world.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/scene_builder.h"
#include "tests/engine/bt/bt_fixture.h"

namespace engine::bttest {
namespace {

// A flat floor, 24 x 12, its top at y = 0.
TriangleMesh Floor() {
    TriangleMesh mesh;
    // Seen in the xz plane, both triangles wind so that the cross product of their edges points
    // up: for 0, 1, 2 it is (0, 0, 12) x (24, 0, 12) = (0, 288, 0). Keep this corner order when
    // changing the size.
    mesh.vertices = {{-12, 0, -6}, {-12, 0, 6}, {12, 0, 6}, {12, 0, -6}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// Drops the height before measuring, so an object's offset above the floor doesn't count as
// distance.
float Flat(Vec3 a, Vec3 b) {
    return Distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z});
}

struct PatrolScene : ::testing::Test {
    // Members are built in declaration order, so the content root is in place before the world
    // exists and outlives it on teardown.
    ScopedContentRoot root{FixtureRoot()};
    testing::TestWorld test{1.0 / 30.0};
    GameObject* npc = nullptr;
    NavMeshAgent* agent = nullptr;
    bt::GraphOwner* owner = nullptr;

    void SetUp() override {
        // The mesh has to be there before the scene's agent is built on it. A failed fatal
        // assertion in SetUp also keeps the test body from running.
        ASSERT_TRUE(test.world().System<NavWorld>().Bake(Floor()));
        auto scene = Content::ReadJson("scenes/patrol.json");
        ASSERT_TRUE(scene);
        ASSERT_TRUE(BuildObjects(test.world(), *scene, "scenes/patrol.json"));
        npc = test.world().Find("Npc");
        ASSERT_NE(npc, nullptr);
        agent = npc->GetComponent<NavMeshAgent>();
        owner = npc->GetComponent<bt::GraphOwner>();
        ASSERT_TRUE(owner && owner->IsRunning());
    }

    Vec3 At(const char* name) { return test.world().Find(name)->transform().Position(); }
};

TEST_F(PatrolScene, WalksBetweenThePointsAndSwitchesStateOnTheAlarm) {
    ASSERT_TRUE(agent->IsOnNavMesh());
    std::string visits;
    // The limit is 1800 frames of 1/30 s, one simulated minute. If it runs out, the assertion
    // below prints the visits seen so far.
    const bool patrolled = test.StepUntil(
        [&] {
            const Vec3 here = npc->transform().Position();
            for (const char* point : {"PointA", "PointB"}) {
                // Index 5 is the letter after "Point". A letter is added only when it differs from
                // the last one, so many frames spent near A still give a single "A"; the empty
                // check must come before back().
                if (Flat(here, At(point)) < 0.3f && (visits.empty() || visits.back() != point[5])) {
                    visits += point[5];
                }
            }
            return visits == "ABA";
        },
        60 * 30);
    ASSERT_TRUE(patrolled) << visits;
    EXPECT_EQ(owner->CurrentState(), "Patrol");
    EXPECT_FLOAT_EQ(agent->m_Speed, 4);  // from the owner's default for "speed"

    test.Frames(20);  // on the way to B again
    ASSERT_TRUE(agent->HasPath());
    const Vec3 before = npc->transform().Position();
    // The test writes the component's field, not the blackboard, so the switch to Alert within one
    // frame shows that the binding is read.
    test.world().Find("Registry")->GetComponent<Stats>()->m_Hits = 1;
    test.Frame();
    EXPECT_EQ(owner->CurrentState(), "Alert");
    // The interrupted move halted the agent: no path; it brakes to a stop.
    EXPECT_FALSE(agent->HasPath());
    // One second to brake from speed 4, then another to show that the agent no longer drifts.
    test.Frames(30);
    const Vec3 stopped = npc->transform().Position();
    test.Frames(30);
    EXPECT_LT(Flat(stopped, npc->transform().Position()), 1e-3f);
    EXPECT_LT(Flat(before, stopped), 1.0f);
    EXPECT_TRUE(
        test.log().Contains(LogLevel::Info, "graph 'graphs/patrol' on 'Npc': alarm raised: 1"));
    EXPECT_TRUE(test.log().Texts(LogLevel::Error).empty());
}

TEST_F(PatrolScene, MoveToFailsWithoutAPathAndSucceedsWhenAlreadyThere) {
    owner->StopGraph();
    auto& store = test.world().System<bt::GraphStore>();
    // Parse puts the graph into the store under this name, and the owner then refers to it by the
    // same name.
    store.Parse("graphs/move", Json::parse(R"({
        "variables": [{"name": "goal", "type": "Vec3"}],
        "repeat": false,
        "tree": {"type": "MoveTo", "position": {"var": "goal"}, "stoppingDistance": 0.5}})"));
    owner->m_Graph = "graphs/move";
    struct Case {
        Vec3 goal;
        bt::Status result;
        int maxFrames;
    };
    const Vec3 here = npc->transform().Position();
    // The order matters: the first goal leaves the agent where it stands, so the second is still
    // 0.3 away, inside the stopping distance of 0.5. Only the third makes it walk, with 120 frames
    // or 4 s to arrive.
    for (const Case& c : {Case{{40, 0, 0}, bt::Status::Failure, 2},  // off the mesh: no path
                          Case{here + Vec3{0.3f, 0, 0}, bt::Status::Success, 2},
                          Case{{5, 0, 0}, bt::Status::Success, 120}}) {
        owner->GetBlackboard()->Set("goal", c.goal);
        ASSERT_TRUE(owner->StartGraph());
        test.StepUntil([&] { return !owner->IsRunning(); }, c.maxFrames);
        EXPECT_FALSE(owner->IsRunning()) << c.goal.x;
        EXPECT_EQ(owner->LastResult(), c.result) << c.goal.x;
    }
    // The stopping distance of 0.5 plus a margin of 0.1.
    EXPECT_LT(Flat(npc->transform().Position(), {5, 0, 0}), 0.6f);
}

TEST_F(PatrolScene, AGraphWithAMoveNeedsAnAgent) {
    GameObject& bare = test.Create("Bare");
    auto& other =
        bare.AddComponent<bt::GraphOwner>([](bt::GraphOwner& o) { o.m_Graph = "graphs/patrol"; });
    // The missing agent is found at the start, not when the move would first run; the logged path
    // points at the first child of the first state's tree.
    EXPECT_FALSE(other.StartGraph());
    EXPECT_TRUE(
        test.log().Contains(LogLevel::Error,
                            "graph 'graphs/patrol' on 'Bare': graphs/patrol.json: "
                            "/states/0/tree/children/0: MoveTo needs a NavMeshAgent on 'Bare'"));
}

}  // namespace
}  // namespace engine::bttest
