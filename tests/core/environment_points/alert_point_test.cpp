// Alert points: the registry, the 5 s of use, the search distance and the
// per-crewmate reachability memory.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/nav/nav_world.h"
#include "tests/core/environment_points/points_level.h"

namespace Corvale::Environment::Testing {
namespace {

using engine::Vec3;

class AlertPointTest : public PointsLevel {
protected:
    // Reduces the returned references to plain pointers, so results compare by identity and by
    // order. The query is not a pure read: it also fills in the crewmate's reachability entries,
    // so calling it changes what IsReachable answers afterwards.
    static std::vector<AlertPoint*> Nearest(Crewmate& crewmate, float distance) {
        std::vector<AlertPoint*> points;
        for (const auto& ref : AlertPoint::GetNearestAlertPoints(crewmate, distance)) {
            points.push_back(ref.Get());
        }
        return points;
    }
};

TEST_F(AlertPointTest, PointsRegisterWhenTheyStartAndTheRefereeEmptiesTheList) {
    AlertPoint& first = AddAlertPoint({1, 0, 0});
    AlertPoint& second = AddAlertPoint({2, 0, 0});
    // Creating a point is not enough; it joins the list when it starts, which happens in the first
    // frame. Tests below therefore run a frame before they ask for points.
    EXPECT_TRUE(AlertPoint::AlertPoints().empty());
    test.Frame();
    ASSERT_EQ(AlertPoint::AlertPoints().size(), 2u);
    EXPECT_EQ(AlertPoint::AlertPoints()[0].Get(), &first);
    EXPECT_EQ(AlertPoint::AlertPoints()[1].Get(), &second);
    // The registry is static and is emptied here while both points are still alive, so being in it
    // is separate from existing.
    AlertPoint::ClearRegistry();
    EXPECT_TRUE(AlertPoint::AlertPoints().empty());
}

TEST_F(AlertPointTest, APointIsTakenForFiveSecondsOfGameTimeAfterUse) {
    BuildFloors();
    Crewmate& crewmate = AddCrewmate({0, 0, 0});
    AlertPoint& point = AddAlertPoint({3, 0, 0});
    test.Frame();
    EXPECT_FALSE(point.CheckIsBeingUsed()) << "a new point counts as used long ago";
    EXPECT_EQ(Nearest(crewmate, 10), std::vector<AlertPoint*>{&point});

    struct Case {
        double elapsed;
        bool taken;
    };
    // The limit is exclusive: at 4.9 s the point is still taken, at exactly 5 s it is free again.
    const std::vector<Case> cases = {{0, true}, {2, true}, {4.9, true}, {5, false}, {7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        AlignTime();
        // Every case marks the point anew, so the elapsed time counts from here and nothing
        // carries over from the case before.
        point.SetAsUsed();
        EXPECT_FLOAT_EQ(point.LastUsedAt(), engine::Time::Now());
        if (c.elapsed > 0) Step(c.elapsed);
        EXPECT_EQ(point.CheckIsBeingUsed(), c.taken);
        // This is the only point and it lies 3 away, well within 10, so an empty answer can only
        // come from its being in use.
        EXPECT_EQ(Nearest(crewmate, 10).empty(), c.taken);
    }
}

TEST_F(AlertPointTest, OfferedPointsLieWithinTheDistanceInRegistryOrder) {
    BuildFloors();
    Crewmate& crewmate = AddCrewmate({1, 0, 1});
    AlertPoint& far = AddAlertPoint({1, 0, 6.5f});  // 5.5 away
    AlertPoint& edge = AddAlertPoint({-4, 0, 1});   // exactly 5 away
    AlertPoint& near = AddAlertPoint({1, 0, -1});   // 2 away
    AlertPoint& taken = AddAlertPoint({2, 0, 1});   // 1 away, in use
    test.Frame();
    taken.SetAsUsed();

    struct Case {
        float distance;
        std::vector<AlertPoint*> expected;
    };
    // The distance is inclusive: 5 admits the point exactly 5 away. At 1.5 only the used point is
    // close enough, so nothing is offered. At 5.5 the farthest comes first, because the list
    // follows creation order and is not sorted by distance.
    const std::vector<Case> cases = {
        {1.5f, {}},
        {2, {&near}},
        {5, {&edge, &near}},
        {5.5f, {&far, &edge, &near}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(Nearest(crewmate, c.distance), c.expected);
    }
}

TEST_F(AlertPointTest, ReachabilityOnceFoundIsKeptForThatCrewmateOnly) {
    BuildFloors();
    Crewmate& walker = AddCrewmate({-2, 0, 0});
    Crewmate& latecomer = AddCrewmate({-2, 0, 2});
    AlertPoint& onFloor = AddAlertPoint({4, 0, 0});
    test.Frame();

    EXPECT_EQ(Nearest(walker, 50), std::vector<AlertPoint*>{&onFloor});
    EXPECT_TRUE(onFloor.IsReachable(walker));
    // IsReachable only looks up what an earlier query stored. The latecomer stands on the same
    // floor, yet gets false until a query is made for it.
    EXPECT_FALSE(onFloor.IsReachable(latecomer)) << "never asked";

    // The way is gone: no mesh answers any path any more.
    test.world().System<engine::NavWorld>().Clear();
    EXPECT_EQ(Nearest(walker, 50), std::vector<AlertPoint*>{&onFloor})
        << "kept without a new path query";
    EXPECT_TRUE(Nearest(latecomer, 50).empty()) << "a crewmate without an entry asks the mesh";
    EXPECT_FALSE(onFloor.IsReachable(latecomer));
}

TEST_F(AlertPointTest, AnUnreachablePointIsAskedAgainUntilAPathAppears) {
    BuildFloors();
    Crewmate& crewmate = AddCrewmate({5, 0, 0});
    AlertPoint& onIsland = AddAlertPoint(kIslandCentre);
    AlertPoint& onFloor = AddAlertPoint({-5, 0, 0});
    test.Frame();

    EXPECT_EQ(Nearest(crewmate, 50), std::vector<AlertPoint*>{&onFloor});
    // A failed path is not remembered as final. Only success is kept, which is why the same query
    // finds the island once the bridge is there.
    EXPECT_FALSE(onIsland.IsReachable(crewmate));
    BuildBridge();
    EXPECT_EQ(Nearest(crewmate, 50), (std::vector<AlertPoint*>{&onIsland, &onFloor}));
    EXPECT_TRUE(onIsland.IsReachable(crewmate));
}

TEST_F(AlertPointTest, UsedAndFarPointsStillLearnTheirReachability) {
    BuildFloors();
    Crewmate& crewmate = AddCrewmate({0, 0, 0});
    // About 11.3 away (8 along each axis), far outside the search distance of 2 used below.
    AlertPoint& far = AddAlertPoint({8, 0, 8});
    AlertPoint& used = AddAlertPoint({1, 0, 0});
    test.Frame();
    used.SetAsUsed();
    // Nothing is offered, yet both points have been tested for a path: reachability is worked out
    // before the use and distance filters drop a point.
    EXPECT_TRUE(Nearest(crewmate, 2).empty());
    EXPECT_TRUE(far.IsReachable(crewmate));
    EXPECT_TRUE(used.IsReachable(crewmate));
}

TEST_F(AlertPointTest, DestroyedPointsAreSkipped) {
    BuildFloors();
    Crewmate& crewmate = AddCrewmate({0, 0, 0});
    AlertPoint& gone = AddAlertPoint({1, 0, 0});
    AlertPoint& kept = AddAlertPoint({2, 0, 0});
    test.Frame();
    // The first point goes away after registering, so the query meets an entry whose object no
    // longer exists and must pass over it without ending the search.
    test.world().Destroy(gone.gameObject());
    test.Frame();
    EXPECT_EQ(Nearest(crewmate, 10), std::vector<AlertPoint*>{&kept});
}

}  // namespace
}  // namespace Corvale::Environment::Testing
