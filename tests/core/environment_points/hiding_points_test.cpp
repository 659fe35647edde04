// The two hiding-point choices of the computer-controlled imposter: the
// nearest point free of living crewmates, and the farthest point clear of
// the player (within the connected area when asked).
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/environment_points/points_level.h"

namespace Corvale::Environment::Testing {
namespace {

using engine::Vec3;

// Braced rows rely on the default: {{3, 0, 4.9f}} is a living crewmate at that place, and a
// trailing false makes it a dead one.
struct CrewmateAt {
    Vec3 at;
    bool alive = true;
};

struct BestCase {
    const char* name;
    std::vector<Vec3> points;
    std::vector<CrewmateAt> crewmates;
    // Index into `points` as IndexOf reports it, so 0 is the first listed position.
    int expected;
};

class HidingPointsTest : public PointsLevel {
protected:
    // How often each point index comes out of `draws` calls of `query`.
    template <typename Query>
    std::map<int, int> Draws(const HidingPointsManager& manager, int draws, Query query) {
        std::map<int, int> counts;
        // A null result is counted under -1, the index IndexOf gives for no match, so the callers'
        // check that index is at least 0 also catches a query that answered nothing.
        for (int i = 0; i < draws; ++i) ++counts[IndexOf(manager, query())];
        return counts;
    }
};

TEST_F(HidingPointsTest, BestPointIsTheNearestFreeOfLivingCrewmates) {
    // Every query starts at the origin, so a point's distance can be read off its coordinates. A
    // living crewmate takes a point when nearer than 5: at (3, 0, 4.9) it is 4.9 from the first
    // point but about 5.7 from (6, 0, 0), so index 1 wins, while at exactly 5 the nearest stays
    // free.
    const std::vector<BestCase> cases = {
        {"nearest wins", {{6, 0, 0}, {3, 0, 0}, {5, 0, 0}}, {}, 1},
        {"tie goes to the later point", {{4, 0, 0}, {0, 0, 4}, {9, 0, 0}}, {}, 1},
        {"tie of three goes to the last", {{0, 0, 4}, {4, 0, 0}, {-4, 0, 0}}, {}, 2},
        {"crewmate 4.9 from the nearest", {{3, 0, 0}, {6, 0, 0}}, {{{3, 0, 4.9f}}}, 1},
        {"crewmate exactly 5 from the nearest", {{3, 0, 0}, {6, 0, 0}}, {{{3, 0, 5}}}, 0},
        {"dead crewmate on the nearest", {{3, 0, 0}, {6, 0, 0}}, {{{3, 0, 0}, false}}, 0},
        {"crewmate near the farther point only", {{3, 0, 0}, {6, 0, 0}}, {{{9, 0, 0}}}, 0},
        {"taken tie leaves the earlier", {{4, 0, 0}, {0, 0, 4}}, {{{0, 0, 5}}}, 0},
    };
    for (const BestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The registry outlives the loop pass, so crewmates of the previous case would still take
        // points if both lists were not emptied.
        registry->AliveCrewmates().clear();
        registry->DeadCrewmates().clear();
        for (const CrewmateAt& crewmate : c.crewmates) AddCrewmate(crewmate.at, crewmate.alive);
        HidingPointsManager& manager = AddHidingPoints(c.points);
        EXPECT_EQ(IndexOf(manager, manager.GetBestHidingPoint(Vec3::Zero())), c.expected);
        test.world().DestroyImmediate(manager.gameObject());
    }
}

// The crewmates stand 1, 1 and 4 from their points, all under the limit of 5, so no point is free
// and the choice falls back to a random one.
TEST_F(HidingPointsTest, EveryPointTakenGivesAUniformlyRandomPoint) {
    HidingPointsManager& manager = AddHidingPoints({{3, 0, 0}, {0, 0, 6}, {-8, 0, 0}});
    AddCrewmate({3, 0, 1});
    AddCrewmate({0, 0, 5});
    AddCrewmate({-8, 0, -4});
    const auto counts =
        Draws(manager, 300, [&] { return manager.GetBestHidingPoint(Vec3::Zero()); });
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [index, count] : counts) {
        EXPECT_GE(index, 0);
        // An even draw gives each point about 100 of 300. The bound of 60 lies almost five
        // standard deviations lower, so chance hardly ever fails it, yet a strongly skewed draw
        // does.
        EXPECT_GT(count, 60) << index;
    }
}

struct AwayCase {
    const char* name;
    std::vector<Vec3> points;
    float avoidRadius;
    bool requireConnectedArea;
    int expected;
};

TEST_F(HidingPointsTest, PointAwayIsTheFarthestClearOfTheRadius) {
    // The cases with the switch on need a baked mesh to find paths, so the floors come before any
    // query.
    BuildFloors();
    const Vec3 island = kIslandCentre;
    // Distances count from the player at the origin. Equal distances keep the first point here,
    // whereas GetBestHidingPoint keeps the last. The island centre, 30 away, beats the point at 8
    // until the switch demands a path, which then leaves index 0.
    const std::vector<AwayCase> cases = {
        {"farthest wins", {{4, 0, 0}, {8, 0, 0}, {6, 0, 0}}, 3, false, 1},
        {"equals keep the first", {{0, 0, 8}, {8, 0, 0}, {2, 0, 0}}, 3, false, 0},
        {"exactly the radius qualifies", {{2, 0, 0}, {0, 0, 5}}, 5, false, 1},
        {"unreachable farthest without the switch", {{8, 0, 0}, island}, 3, false, 1},
        {"unreachable farthest with the switch", {{8, 0, 0}, island}, 3, true, 0},
        {"reachable ones with the switch", {{-6, 0, 0}, {0, 0, 8}, {4, 0, 0}}, 3, true, 1},
    };
    // The imposter stands on the main floor, the player at the origin.
    const Vec3 from{-3, 0, -3};
    for (const AwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        HidingPointsManager& manager = AddHidingPoints(c.points);
        // The first argument is only where the path must start; the second is the position to stay
        // clear of, from which the farthest is measured.
        HidingPoint* chosen = manager.GetPointAwayFromCertainPos(from, Vec3::Zero(), c.avoidRadius,
                                                                 c.requireConnectedArea);
        EXPECT_EQ(IndexOf(manager, chosen), c.expected);
        test.world().DestroyImmediate(manager.gameObject());
    }
}

TEST_F(HidingPointsTest, EveryPointWithinTheRadiusGivesARandomPointEvenACloseOne) {
    BuildFloors();
    // Reachable, but all nearer the player than the radius; the first stands
    // right next to the player.
    HidingPointsManager& manager = AddHidingPoints({{0.5f, 0, 0}, {0, 0, 4}, {-5, 0, 0}});
    // The points lie 0.5, 4 and 5 from the player, all inside the radius of 6, so none qualifies
    // and the fallback draws from all three without looking at distance.
    const auto counts = Draws(manager, 300, [&] {
        return manager.GetPointAwayFromCertainPos({-3, 0, -3}, Vec3::Zero(), 6, true);
    });
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [index, count] : counts) {
        EXPECT_GE(index, 0);
        EXPECT_GT(count, 60) << index;
    }
}

TEST_F(HidingPointsTest, NoPathFromTheImposterMeansEveryPointFailsTheSwitch) {
    BuildFloors();
    HidingPointsManager& manager = AddHidingPoints({{8, 0, 0}, {-8, 0, 0}});
    // From the island nothing on the main floor is reachable: a random point.
    const auto counts = Draws(manager, 200, [&] {
        return manager.GetPointAwayFromCertainPos(kIslandCentre, Vec3::Zero(), 3, true);
    });
    // Both points are more than 3 from the player, so only the missing path rules them out. With
    // 200 even draws, one of the two staying away is practically impossible.
    EXPECT_EQ(counts.size(), 2u);
    // The bridge spans x from 9 to 26, overlapping the main floor, which ends at 10, and the
    // island, which starts at 25. The new bake therefore joins them into one area.
    BuildBridge();
    // With the player at x -1 the points are 9 and 7 away, so index 0 is the single farthest and
    // the result does not lean on the tie rule.
    EXPECT_EQ(
        IndexOf(manager, manager.GetPointAwayFromCertainPos(kIslandCentre, {-1, 0, 0}, 3, true)),
        0);
}

TEST_F(HidingPointsTest, PointsAreTheActiveChildrenAtCreationInHierarchyOrder) {
    HidingPointsManager* manager = nullptr;
    HidingPoint* nested = nullptr;
    HidingPoint* first = nullptr;
    // The nested point is added before the one on its parent, so creation order and hierarchy
    // order differ and the list can only match one of them. "Off" is deactivated inside the same
    // batch and so never enters the list.
    test.Build([&](engine::World& w) {
        engine::GameObject& root = w.CreateGameObject("HidingPoints");
        manager = &root.AddComponent<HidingPointsManager>();
        engine::GameObject& group = w.CreateGameObject("Group", &root.transform());
        engine::GameObject& inner = w.CreateGameObject("Inner", &group.transform());
        nested = &inner.AddComponent<HidingPoint>();
        engine::GameObject& off = w.CreateGameObject("Off", &root.transform());
        off.AddComponent<HidingPoint>();
        off.SetActive(false);
        first = &group.AddComponent<HidingPoint>();
    });
    ASSERT_EQ(manager->HidingPoints().size(), 2u);
    EXPECT_EQ(manager->HidingPoints()[0].Get(), first);
    EXPECT_EQ(manager->HidingPoints()[1].Get(), nested);
    EXPECT_EQ(HidingPointsManager::Instance(), manager);

    // A later manager takes over the instance.
    HidingPointsManager& later = AddHidingPoints({{1, 0, 0}});
    EXPECT_EQ(HidingPointsManager::Instance(), &later);
}

TEST_F(HidingPointsTest, DestroyedPointsAreSkippedAndNoPointAnswersNoneWithAnError) {
    HidingPointsManager& manager = AddHidingPoints({{2, 0, 0}, {5, 0, 0}});
    // The list keeps the slot of a destroyed point, so the survivor is still found at index 1.
    test.world().DestroyImmediate(manager.HidingPoints()[0]->gameObject());
    EXPECT_EQ(IndexOf(manager, manager.GetBestHidingPoint(Vec3::Zero())), 1);
    EXPECT_EQ(
        IndexOf(manager, manager.GetPointAwayFromCertainPos(Vec3::Zero(), Vec3::Zero(), 1, false)),
        1);
    // Nothing qualifies: the random draw takes the live point only.
    for (int i = 0; i < 20; ++i) {
        // The live point is 5 away, inside the radius of 9, which forces the random draw. If the
        // dead slot could be drawn half the time, twenty clean draws in a row would be about a one
        // in a million chance.
        EXPECT_EQ(manager.GetPointAwayFromCertainPos(Vec3::Zero(), Vec3::Zero(), 9, false),
                  manager.HidingPoints()[1].Get());
    }

    test.world().DestroyImmediate(manager.HidingPoints()[1]->gameObject());
    // With both slots dead even the fallback has nothing to draw from, so each query returns null
    // and logs an error carrying its own method name.
    EXPECT_EQ(manager.GetBestHidingPoint(Vec3::Zero()), nullptr);
    EXPECT_EQ(manager.GetPointAwayFromCertainPos(Vec3::Zero(), Vec3::Zero(), 9, false), nullptr);
    EXPECT_TRUE(test.log().Contains("no hiding point for GetBestHidingPoint"));
    EXPECT_TRUE(test.log().Contains("no hiding point for GetPointAwayFromCertainPos"));
}

}  // namespace
}  // namespace Corvale::Environment::Testing
