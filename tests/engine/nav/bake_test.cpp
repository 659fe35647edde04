// What the bake takes from its settings, its geometry and the scene's area
// volumes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_area_volume.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_settings.h"
#include "engine/nav/nav_world.h"
#include "engine/testing/test_world.h"
#include "tests/engine/nav/nav_level.h"

namespace engine {
namespace {

using navtest::kLeft;
using navtest::kRight;
using testing::TestWorld;

TEST(NavSettingsTest, TheShippedSettingsHoldTheAgentShape) {
    // Must exist before the settings are loaded, or errors logged during the load would be missed.
    LogCapture log;
    const NavSettings settings = NavSettings::Load();
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_FLOAT_EQ(settings.agentRadius, 0.4f);
    EXPECT_FLOAT_EQ(settings.agentHeight, 2.0f);
    EXPECT_FLOAT_EQ(settings.maxClimb, 0.4f);
    EXPECT_FLOAT_EQ(settings.maxSlope, 45.0f);
    EXPECT_LE(settings.cellHeight, 0.1f);
    EXPECT_EQ(settings.AreaFromName("Walkable"), NavSettings::kWalkable);
    EXPECT_EQ(settings.AreaFromName("Not Walkable"), NavSettings::kNotWalkable);
    EXPECT_EQ(settings.AreaFromName("Jump"), NavSettings::kJump);
    // An unknown name gives -1, which is not a usable area index.
    EXPECT_EQ(settings.AreaFromName("Nowhere"), -1);
}

TEST(NavSettingsTest, BadValuesAreReportedAndSkipped) {
    ScopedContentRoot root(CORVALE_SOURCE_DIR "/tests/engine/nav/fixtures/bad");
    LogCapture log;
    const NavSettings settings = NavSettings::Load();
    // Compares with a default-made object instead of fixed numbers, so this test still holds when
    // a default changes.
    const NavSettings defaults;
    EXPECT_FLOAT_EQ(settings.agentRadius, defaults.agentRadius);
    // A good value next to bad ones is still taken. Each field is judged on its own, and a bad one
    // falls back to its default.
    EXPECT_FLOAT_EQ(settings.agentHeight, 1.5f);
    EXPECT_FLOAT_EQ(settings.maxSlope, defaults.maxSlope);
    EXPECT_EQ(settings.tileSize, defaults.tileSize);
    EXPECT_EQ(settings.AreaFromName("Belt"), 3);
    EXPECT_FLOAT_EQ(settings.areas[3].cost, 3);
    EXPECT_EQ(settings.AreaFromName("Cheap"), 4);
    EXPECT_FLOAT_EQ(settings.areas[4].cost, 1) << "costs below 1 are refused";
    const char* expected[] = {"'agentRadius' must be a number",
                              "'maxSlope' = 95",
                              "'tileSize' = 8",
                              "areas[1] needs an integer 'index'",
                              "'cost' = 0.5",
                              "areas[3] needs an integer 'index'"};
    for (const char* fragment : expected) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, fragment)) << fragment;
    }
    // Each error must also name the file it came from, not just the faulty field.
    for (const std::string& line : log.Texts(LogLevel::Error)) {
        EXPECT_NE(line.find("nav/settings.json"), std::string::npos) << line;
    }
}

TEST(NavSettingsTest, AMissingFileLeavesTheDefaults) {
    ScopedContentRoot root(CORVALE_SOURCE_DIR "/tests/engine/nav/fixtures/none");
    LogCapture log;
    const NavSettings settings = NavSettings::Load();
    // A missing file is reported once, and the settings returned are still usable.
    EXPECT_FLOAT_EQ(settings.agentRadius, 0.4f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Unlike the agent tests, nothing is baked here, since each test needs its own geometry, settings
// or volumes in place first.
struct BakeTest : ::testing::Test {
    TestWorld test;
    NavWorld& nav = test.world().System<NavWorld>();
};

TEST_F(BakeTest, TheAgentRadiusKeepsTheMeshAwayFromWalls) {
    for (float radius : {0.4f, 0.8f}) {
        // Changes one field of a copy, so the others keep their values, and hands it back before
        // the bake that has to use it.
        NavSettings settings = nav.Settings();
        settings.agentRadius = radius;
        nav.SetSettings(settings);
        ASSERT_TRUE(nav.Bake(navtest::WallAndGapLevel()));
        NavMeshHit hit;
        // Raycast returns true when something blocks the way. The hit lies at the edge of the
        // mesh, one radius before the wall's face: -0.65 for 0.4 and -1.05 for 0.8.
        EXPECT_TRUE(NavMesh::Raycast(kLeft, kRight, hit)) << radius;
        EXPECT_NEAR(hit.position.x, -0.25f - radius, 0.12f) << radius;
    }
}

TEST_F(BakeTest, StepsUpToTheClimbHeightConnect) {
    struct Case {
        float step;
        NavPathStatus expected;
    };
    // The climb limit is 0.4, so a step of 0.3 joins the floor and one of 0.6 does not. In that
    // case the path is partial and ends on the floor, at height 0.
    for (const Case c : {Case{0.3f, NavPathStatus::Complete}, Case{0.6f, NavPathStatus::Partial}}) {
        TriangleMesh level = navtest::OpenFloor();
        navtest::AddBox(level, {2, 0, -5}, {10, c.step, 5});
        ASSERT_TRUE(nav.Bake(level));
        NavPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(kLeft, {6, c.step, 0}, NavMesh::kAllAreas, path));
        EXPECT_EQ(path.Status(), c.expected) << "step " << c.step;
        EXPECT_NEAR(path.Corners().back().y, c.expected == NavPathStatus::Complete ? c.step : 0,
                    0.1f);
    }
}

TEST_F(BakeTest, SlopesUpToTheMaximumAreWalkable) {
    for (float degrees : {30.0f, 60.0f}) {
        // One inclined quad, 10 across, rising along x.
        const float rise = 10 * std::tan(degrees * kDeg2Rad);
        TriangleMesh ramp;
        ramp.vertices = {{-5, 0, -5}, {5, rise, -5}, {5, rise, 5}, {-5, 0, 5}};
        // Wound so that both triangles face upward: Cross(second - first, third - first) has a
        // positive y.
        ramp.indices = {0, 2, 1, 0, 3, 2};
        // At 30 degrees the rise is about 5.8 and at 60 about 17.3. The steeper ramp is the whole
        // level, so with nothing walkable left the bake itself returns false.
        ASSERT_EQ(nav.Bake(ramp), degrees <= 45) << degrees;
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition({0, rise / 2, 0}, hit, 0.5f), degrees <= 45) << degrees;
    }
}

TEST_F(BakeTest, BrokenTrianglesAreReportedAndSkipped) {
    TriangleMesh level = navtest::OpenFloor();
    // Adds a triangle whose last index points past the vertices. The bake must leave it out and
    // still use the rest of the floor.
    level.indices.insert(level.indices.end(), {0, 1, 99});
    ASSERT_TRUE(nav.Bake(level));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "names a vertex that does not exist"));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.2f));
}

TEST_F(BakeTest, NothingWalkableGivesAnEmptyMesh) {
    EXPECT_FALSE(nav.Bake(TriangleMesh{}));
    NavMeshHit hit;
    // Even a wide search finds nothing, and asking an empty mesh is a plain failure.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5));
}

// The scene's volumes on the open floor: a strip across the way from left to
// right, x -1..1 and z -5..3, leaving z 3..5 open.
struct VolumeTest : BakeTest {
    // The centre is at y 0.5 and the height is 1, so the box stands on the floor and reaches from
    // 0 to 1. Volumes are read during the bake, so this has to be called before it.
    NavMeshAreaVolume& AddStrip(int area) {
        GameObject& object = test.Create("Strip");
        object.transform().SetPosition({0, 0.5f, -1});
        return object.AddComponent<NavMeshAreaVolume>([&](NavMeshAreaVolume& volume) {
            volume.m_Size = {2, 1, 8};
            volume.m_Area = area;
        });
    }

    // Through the strip's inside (its edges are shared with the floor around it).
    static bool CrossesStrip(const NavPath& path) {
        // Goes through the corners in pairs, so a path with fewer than two corners crosses
        // nothing.
        for (int i = 1; i < path.CornerCount(); ++i) {
            if (navtest::SegmentCrossesRect(path.Corners()[i - 1], path.Corners()[i],
                                            {-0.9f, 0, -5}, {0.9f, 1, 2.9f})) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(VolumeTest, NotWalkableCutsTheMeshLikeAWall) {
    AddStrip(NavSettings::kNotWalkable);
    ASSERT_TRUE(nav.Bake(navtest::OpenFloor()));
    NavPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(kLeft, kRight, NavMesh::kAllAreas, path));
    // The strip leaves z 3 to 5 open, so there is still a full way round it.
    EXPECT_EQ(path.Status(), NavPathStatus::Complete);
    EXPECT_FALSE(CrossesStrip(path));
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::Raycast(kLeft, kRight, hit));
    EXPECT_NEAR(hit.position.x, -1 - 0.4f, 0.12f) << "grown by the agent radius";
}

TEST_F(VolumeTest, DisabledVolumesAreNotBaked) {
    // The two ways to switch a volume off, through the component and through its object, must both
    // keep it out of the bake.
    AddStrip(NavSettings::kNotWalkable).SetEnabled(false);
    AddStrip(NavSettings::kNotWalkable).gameObject().SetActive(false);
    ASSERT_TRUE(nav.Bake(navtest::OpenFloor()));
    NavPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(kLeft, kRight, NavMesh::kAllAreas, path));
    // Two corners mean a straight line from start to end, so nothing stood in the way.
    EXPECT_EQ(path.CornerCount(), 2);
}

TEST_F(VolumeTest, AnAreaCarriesItsCostAndItsMaskBit) {
    constexpr int kBelt = 3;
    AddStrip(kBelt);
    ASSERT_TRUE(nav.Bake(navtest::OpenFloor()));
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.2f));
    EXPECT_EQ(hit.area, kBelt);
    // An area's mask bit is 1 shifted by its index, here 1 << 3 = 8.
    EXPECT_EQ(hit.Mask(), 1 << kBelt);

    struct Case {
        const char* name;
        float cost;
        int mask;
        bool crosses;
    };
    // At cost 1 the straight way is shortest. At 20 the strip's 2 units count as 40, so the detour
    // wins. With its bit cleared from the mask the strip cannot be entered, whatever it costs.
    const Case cases[] = {
        {"cheap", 1, NavMesh::kAllAreas, true},
        {"dear", 20, NavMesh::kAllAreas, false},
        {"masked out", 1, ~(1 << kBelt), false},
    };
    for (const Case& c : cases) {
        // A cost takes effect for the next path without a new bake.
        NavMesh::SetAreaCost(kBelt, c.cost);
        EXPECT_FLOAT_EQ(NavMesh::AreaCost(kBelt), c.cost);
        NavPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(kLeft, kRight, c.mask, path)) << c.name;
        EXPECT_EQ(path.Status(), NavPathStatus::Complete) << c.name;
        EXPECT_EQ(CrossesStrip(path), c.crosses) << c.name;
    }
    // Sampling through a mask finds only admitted areas.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 2, ~(1 << kBelt)));
    // The strip is shut out by the mask, so the nearest allowed point lies just beyond one of its
    // long sides, at x = -1 or 1.
    EXPECT_NEAR(std::abs(hit.position.x), 1, 0.12f);
    EXPECT_EQ(hit.area, NavSettings::kWalkable);
}

TEST_F(VolumeTest, OverlappingAreasGiveTheHigherIndex) {
    // The higher index is added first, so the result cannot come from the last volume simply
    // winning.
    AddStrip(4);
    AddStrip(3);
    ASSERT_TRUE(nav.Bake(navtest::OpenFloor()));
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.2f));
    EXPECT_EQ(hit.area, 4);
}

TEST_F(VolumeTest, ABadAreaIsReportedAndSkipped) {
    AddStrip(40);
    ASSERT_TRUE(nav.Bake(navtest::OpenFloor()));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "Strip: NavMeshAreaVolume area 40"));
    NavPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(kLeft, kRight, NavMesh::kAllAreas, path));
    // The refused volume leaves no trace in the mesh: the way is straight, as on the bare floor.
    EXPECT_EQ(path.CornerCount(), 2);
}

}  // namespace
}  // namespace engine
