// Baking a small level and querying it: paths, sampling, mesh ray casts.
#include <gtest/gtest.h>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_world.h"
#include "engine/testing/test_world.h"
#include "tests/engine/nav/nav_level.h"

namespace engine {
namespace {

using navtest::kAcrossGap;
using navtest::kLeft;
using navtest::kRight;
using testing::TestWorld;

// Must match the wall box in WallAndGapLevel, because path legs are checked against these corners.
constexpr Vec3 kWallMin{-0.25f, 0, -5};
constexpr Vec3 kWallMax{0.25f, 2, 3};

// Bakes the level anew for each test, so a test may clear or rebake the mesh without affecting the
// others.
struct QueryTest : ::testing::Test {
    TestWorld test;
    NavWorld& nav = test.world().System<NavWorld>();

    QueryTest() { EXPECT_TRUE(nav.Bake(navtest::WallAndGapLevel())); }
};

TEST_F(QueryTest, TheLevelBakesIntoTilesOfPolygons) {
    EXPECT_TRUE(nav.HasMesh());
    EXPECT_GT(nav.TileCount(), 1);
    EXPECT_GT(nav.PolygonCount(), 0);
    EXPECT_TRUE(test.log().Texts(LogLevel::Error).empty());
}

TEST_F(QueryTest, EitherWindingBakesTheSameFloor) {
    TriangleMesh flipped;
    navtest::AddBox(flipped, {-10, -0.2f, -5}, {10, 0, 5}, true);
    // Bakes over the fixture's level. With the winding flipped the floor's top face has a normal
    // pointing down, so a bake that trusted the winding would find nothing to walk on.
    ASSERT_TRUE(nav.Bake(flipped));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0.5f, 0}, hit, 1));
}

TEST_F(QueryTest, APathGoesAroundTheWall) {
    NavPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(kLeft, kRight, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.Status(), NavPathStatus::Complete);
    // The straight line at z 0 is blocked by the wall, which ends at z 3, so at least one turn
    // must lie between start and end.
    ASSERT_GE(path.CornerCount(), 3);
    EXPECT_NEAR(path.Corners().front().x, kLeft.x, 0.01f);
    EXPECT_NEAR(path.Corners().back().x, kRight.x, 0.01f);
    for (int i = 1; i < path.CornerCount(); ++i) {
        EXPECT_FALSE(navtest::SegmentCrossesRect(path.Corners()[i - 1], path.Corners()[i], kWallMin,
                                                 kWallMax))
            << "segment " << i;
    }
    // Around the end of the wall at z = 3 and back: longer than straight.
    EXPECT_GT(path.Length(), 2 * std::sqrt(25.0f + 9.0f) - 0.1f);
    // PathLength takes only the two points, yet must agree with the length of the path computed
    // above.
    EXPECT_FLOAT_EQ(NavMesh::PathLength(kLeft, kRight), path.Length());
}

TEST_F(QueryTest, AcrossTheGapThePathIsPartialAndItsLengthCountsAsNone) {
    NavPath path;
    // A partial path still returns true, so callers who need to arrive must look at Status as
    // well.
    ASSERT_TRUE(NavMesh::CalculatePath(kLeft, kAcrossGap, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.Status(), NavPathStatus::Partial);
    ASSERT_GE(path.CornerCount(), 2);
    // The partial end is the reachable point nearest the target: floor A's
    // right edge, less the agent radius.
    EXPECT_NEAR(path.Corners().back().x, 10 - 0.4f, 0.15f);
    EXPECT_GT(path.Length(), 0);
    // Zero here means the target cannot be reached, even though the partial path itself has a
    // positive length.
    EXPECT_EQ(NavMesh::PathLength(kLeft, kAcrossGap), 0);
}

TEST_F(QueryTest, PathEndsOffTheMeshGiveNoPath) {
    struct Case {
        const char* name;
        Vec3 from, to;
    };
    // One end is on the mesh in each case. The last target lies directly under kLeft, so only its
    // height can rule it out.
    const Case cases[] = {
        {"end far off", kLeft, {50, 0, 0}},
        {"start far off", {0, 0, 40}, kRight},
        {"end far below", kLeft, {-5, -10, 0}},
    };
    for (const Case& c : cases) {
        // A new path per case, so nothing is carried over from the case before.
        NavPath path;
        EXPECT_FALSE(NavMesh::CalculatePath(c.from, c.to, NavMesh::kAllAreas, path)) << c.name;
        EXPECT_EQ(path.Status(), NavPathStatus::Invalid) << c.name;
        EXPECT_EQ(path.CornerCount(), 0) << c.name;
        EXPECT_EQ(NavMesh::PathLength(c.from, c.to), 0) << c.name;
    }
}

TEST_F(QueryTest, APathOfNoLengthCountsAsNone) {
    NavPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(kLeft, kLeft, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.Status(), NavPathStatus::Complete);
    // The query succeeds and is Complete, but its length is the same 0 that PathLength gives for
    // an unreachable target; the number alone cannot tell the two apart.
    EXPECT_EQ(NavMesh::PathLength(kLeft, kLeft), 0);
}

TEST_F(QueryTest, ThePathObjectIsReusedAndClears) {
    NavPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(kLeft, kRight, NavMesh::kAllAreas, path));
    // The first result has three or more corners and this one two, so corners left over from the
    // earlier query would show in the count.
    ASSERT_TRUE(NavMesh::CalculatePath(kLeft, {-3, 0, 0}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.CornerCount(), 2);
    // Clearing also resets the status, so an emptied path does not go on reading as Complete.
    path.ClearCorners();
    EXPECT_EQ(path.CornerCount(), 0);
    EXPECT_EQ(path.Status(), NavPathStatus::Invalid);
}

TEST_F(QueryTest, SamplingSnapsPointsToTheFloor) {
    struct Case {
        const char* name;
        Vec3 source;
        float radius;
        bool found;
    };
    // The margin case works because the mesh ends near x -0.65, 0.2 from the source and within its
    // 0.5. In the gap the nearest mesh edges are near x 9.6 and 12.4, both about 1.4 away and out
    // of reach.
    const Case cases[] = {
        {"pivot on the floor", {3, 0, -2}, 0.1f, true},
        {"a little above", {3, 0.6f, -2}, 1, true},
        {"within reach above", {3, 1.5f, -2}, 2, true},
        {"too high for the radius", {3, 1.5f, -2}, 1, false},
        {"beside the wall, inside its margin", {-0.45f, 0, 0}, 0.5f, true},
        {"in the gap", {11, 0, 0}, 0.5f, false},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.radius), c.found) << c.name;
        // The flag in the hit must agree with the return value on a miss too.
        EXPECT_EQ(hit.hit, c.found) << c.name;
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.y, 0, 0.1f) << c.name;
        // Distance is measured in three dimensions, so the height above the floor uses up part of
        // the radius.
        EXPECT_NEAR(hit.distance, Distance(hit.position, c.source), 1e-4f) << c.name;
        EXPECT_LE(hit.distance, c.radius) << c.name;
        EXPECT_EQ(hit.area, NavSettings::kWalkable) << c.name;
    }
}

TEST_F(QueryTest, SamplingFindsTheNearestPoint) {
    NavMeshHit hit;
    // Beside the wall's face, the nearest mesh point is straight out from it.
    ASSERT_TRUE(NavMesh::SamplePosition({-0.3f, 0, -2}, hit, 2));
    EXPECT_NEAR(hit.position.x, -0.25f - 0.4f, 0.12f);
    // The z hardly changes, which shows that the closest point on the edge is returned and not
    // some nearby mesh corner.
    EXPECT_NEAR(hit.position.z, -2, 0.05f);
}

TEST_F(QueryTest, AMeshRayStopsAtTheWall) {
    NavMeshHit hit;
    // True means the ray was blocked, not that the way is clear.
    EXPECT_TRUE(NavMesh::Raycast(kLeft, kRight, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -0.25f - 0.4f, 0.12f);
    EXPECT_NEAR(hit.position.z, 0, 0.01f);
    EXPECT_NEAR(hit.position.y, 0, 0.1f);
    // The normal points back from the wall towards the start.
    EXPECT_NEAR(hit.normal.x, -1, 0.01f);
    // Measured from the start: about 4.35, from x -5 to x -0.65.
    EXPECT_NEAR(hit.distance, hit.position.x - kLeft.x, 0.01f);
}

TEST_F(QueryTest, AMeshRayWithNothingInTheWayReachesItsEnd) {
    NavMeshHit hit;
    // The end at x -2 is well short of the wall's margin, so the ray runs its full length and
    // returns false with a zero normal.
    EXPECT_FALSE(NavMesh::Raycast(kLeft, {-2, 0, -2}, hit));
    EXPECT_FALSE(hit.hit);
    EXPECT_NEAR(hit.position.x, -2, 1e-3f);
    EXPECT_NEAR(hit.position.z, -2, 1e-3f);
    EXPECT_NEAR(hit.position.y, 0, 0.1f);
    EXPECT_EQ(hit.normal, Vec3::Zero());
}

TEST_F(QueryTest, AMeshRayFromOffTheMeshStopsAtOnce) {
    NavMeshHit hit;
    // A start off the mesh reads as blocked at once: the hit keeps the start position unchanged,
    // at distance 0.
    EXPECT_TRUE(NavMesh::Raycast({50, 0, 0}, kRight, hit));
    EXPECT_EQ(hit.position, (Vec3{50, 0, 0}));
    EXPECT_EQ(hit.distance, 0);
}

TEST_F(QueryTest, WithoutAMeshNothingIsFound) {
    // Removes the fixture's mesh. The queries must then report failure through their normal return
    // values, and the path must read Invalid.
    nav.Clear();
    NavMeshHit hit;
    NavPath path;
    EXPECT_FALSE(nav.HasMesh());
    EXPECT_FALSE(NavMesh::SamplePosition(kLeft, hit, 5));
    EXPECT_FALSE(NavMesh::CalculatePath(kLeft, kRight, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.Status(), NavPathStatus::Invalid);
    EXPECT_EQ(NavMesh::PathLength(kLeft, kRight), 0);
}

}  // namespace
}  // namespace engine
