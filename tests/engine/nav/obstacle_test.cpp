// Obstacles: carving cuts the mesh where they stand, blocking keeps agents out.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_world.h"
#include "engine/testing/test_world.h"
#include "tests/engine/nav/nav_level.h"

namespace engine {
namespace {

using navtest::kLeft;
using navtest::kRight;
using testing::TestWorld;

struct ObstacleTest : ::testing::Test {
    TestWorld test;
    // Declared after test because its initializer uses test; swapping the two members would read
    // an unconstructed world.
    NavWorld& nav = test.world().System<NavWorld>();

    // EXPECT rather than ASSERT, since gtest's fatal assertions return from the function and
    // cannot be used in a constructor.
    ObstacleTest() { EXPECT_TRUE(nav.Bake(navtest::OpenFloor())); }

    // By default a crate 1 wide and 6 long across the way from left to right.
    NavMeshObstacle& AddCrate(bool carve, Vec3 at = {0, 0.5f, 0}, Vec3 size = {1, 1, 6}) {
        GameObject& object = test.Create("Crate");
        object.transform().SetPosition(at);
        // Size and carve mode are set in the callback, so they are in place when AddCrate returns;
        // tests read IsCarved right after it, with no frame between.
        return object.AddComponent<NavMeshObstacle>([&](NavMeshObstacle& obstacle) {
            obstacle.m_Size = size;
            obstacle.m_Carve = carve;
        });
    }

    // Two corners are just the start and the end, so any detour makes this false, as does a failed
    // query.
    static bool Straight() {
        NavPath path;
        return NavMesh::CalculatePath(kLeft, kRight, NavMesh::kAllAreas, path) &&
               path.CornerCount() == 2;
    }

    // The reach is kept small so that a point inside a cut is not snapped to the mesh at the cut's
    // edge and reported as found.
    static bool MeshAt(Vec3 p) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(p, hit, 0.05f);
    }
};

TEST_F(ObstacleTest, ACarvingObstacleCutsAndHealsAtOnce) {
    ASSERT_TRUE(Straight());
    NavMeshObstacle& crate = AddCrate(true);
    EXPECT_TRUE(crate.IsCarved());
    EXPECT_FALSE(MeshAt({0, 0, 0}));
    // The crate's face is at x -0.5 and the cut reaches 0.4 further, to about -0.9, so -0.8 has no
    // mesh although the crate does not cover it.
    EXPECT_FALSE(MeshAt({-0.8f, 0, 0})) << "grown by the agent radius";
    NavPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(kLeft, kRight, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.Status(), NavPathStatus::Complete);
    // The legs are tested against the crate itself, not the grown cut, so corners lying on the
    // cut's border do not count as crossings.
    for (int i = 1; i < path.CornerCount(); ++i) {
        EXPECT_FALSE(navtest::SegmentCrossesRect(path.Corners()[i - 1], path.Corners()[i],
                                                 {-0.5f, 0, -3}, {0.5f, 1, 3}));
    }

    crate.SetEnabled(false);
    EXPECT_FALSE(crate.IsCarved());
    EXPECT_TRUE(Straight());
    crate.SetEnabled(true);
    EXPECT_FALSE(Straight());
    // Destroying is followed by a frame before the mesh is checked, while the SetEnabled calls
    // above are checked without one.
    test.world().Destroy(crate.gameObject());
    test.Frame();
    EXPECT_TRUE(Straight());
}

TEST_F(ObstacleTest, ACarvingObstacleBeforeTheBakeIsCutIntoIt) {
    // Drops the mesh baked by the fixture, so the crate is added while there is nothing to cut and
    // the bake itself has to pick it up.
    nav.Clear();
    NavMeshObstacle& crate = AddCrate(true);
    ASSERT_TRUE(nav.Bake(navtest::OpenFloor()));
    EXPECT_TRUE(crate.IsCarved());
    EXPECT_FALSE(Straight());
}

TEST_F(ObstacleTest, AMovedObstacleRecutsOnceItStandsStill) {
    NavMeshObstacle& crate = AddCrate(true, {-4, 0.5f, 0}, {1, 1, 1});
    test.Frame();
    ASSERT_FALSE(MeshAt({-4, 0, 0}));

    // Pushed along for a while, then left.
    for (int frame = 0; frame < 30; ++frame) {
        // Moves 0.1 a frame, from x -4 in frame 0 to x -1.1 in frame 29.
        crate.transform().SetPosition({-4 + frame * 0.1f, 0.5f, 0});
        test.Frame();
        EXPECT_FALSE(MeshAt({-4, 0, 0})) << "the old cut stays while it moves, frame " << frame;
    }
    const Vec3 rest = crate.transform().Position();
    // The old cut spans about x -4.9..-3.1, so mesh at -1.1 shows that no new cut has been made
    // yet.
    EXPECT_TRUE(MeshAt({rest.x, 0, 0}));
    test.StepScaledSeconds(0.4);
    EXPECT_TRUE(MeshAt({rest.x, 0, 0}));
    // The two steps add up to 0.6 s at rest. The recut must come after the 0.4 s already checked
    // and within this second step; the old place heals with it.
    test.StepScaledSeconds(0.2);
    EXPECT_FALSE(MeshAt({rest.x, 0, 0}));
    EXPECT_TRUE(MeshAt({-4, 0, 0}));
}

TEST_F(ObstacleTest, WithoutWaitingForStillnessItRecutsAsItMoves) {
    NavMeshObstacle& crate = AddCrate(true, {-4, 0.5f, 0}, {1, 1, 1});
    crate.m_CarveOnlyStationary = false;
    test.Frame();
    crate.transform().SetPosition({-4.05f, 0.5f, 0});
    test.Frame();
    EXPECT_FALSE(MeshAt({-4, 0, 0})) << "within the move threshold: the cut stays";
    // A move of 6 is far past the threshold, so a single frame both heals the old place and cuts
    // the new one.
    crate.transform().SetPosition({2, 0.5f, 0});
    test.Frame();
    EXPECT_TRUE(MeshAt({-4, 0, 0}));
    EXPECT_FALSE(MeshAt({2, 0, 0}));
}

TEST_F(ObstacleTest, AWalkingAgentGoesAroundACutThatAppears) {
    GameObject& walker = test.Create("Walker");
    walker.transform().SetPosition(kLeft);
    auto& agent = walker.AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.SetDestination(kRight));
    // Lets the agent get under way first, so the cut appears across a path already being followed.
    test.Frames(10);
    AddCrate(true);
    const bool arrived = test.StepUntil(
        [&] {
            const Vec3 p = walker.transform().Position();
            // The band is x -0.85..0.85: half the crate plus the 0.4 margin, less 0.05 of
            // tolerance. In z only the crate's own length is checked, so rounding its ends closely
            // is allowed.
            EXPECT_FALSE(p.x > -0.5f - 0.4f + 0.05f && p.x < 0.5f + 0.4f - 0.05f && p.z > -3 &&
                         p.z < 3)
                << "inside the cut at " << p.x << ", " << p.z;
            // The target takes the walker's own y, so only the distance along the floor counts.
            return Distance(p, {kRight.x, p.y, kRight.z}) < 0.05f;
        },
        60 * 10);
    EXPECT_TRUE(arrived);
}

TEST_F(ObstacleTest, ABlockingObstacleLeavesPathsButKeepsAgentsOut) {
    AddCrate(false);
    test.Frame();
    // Without carving the mesh stays whole, so the path still runs straight through the crate and
    // only the blocking can stop the agent.
    EXPECT_TRUE(Straight());
    GameObject& walker = test.Create("Walker");
    walker.transform().SetPosition(kLeft);
    // The radius is set here because the stopping point checked below depends on it.
    auto& agent = walker.AddComponent<NavMeshAgent>([](NavMeshAgent& a) { a.m_Radius = 0.4f; });
    ASSERT_TRUE(agent.SetDestination(kRight));
    float furthest = -100;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        test.Frame();
        furthest = std::max(furthest, walker.transform().Position().x);
    }
    // The agent's centre should stop one radius short of the crate's face, at x -0.9. The upper
    // bound shows it did not push in; the lower one, -0.95, shows it walked up to the crate rather
    // than halting early.
    EXPECT_LE(furthest, -0.5f - 0.4f + 1e-3f);
    EXPECT_GT(furthest, -0.5f - 0.4f - 0.05f);
}

}  // namespace
}  // namespace engine
