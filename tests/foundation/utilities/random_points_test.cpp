// Spaced random points in a partial disk.
#include <memory>

#include <gtest/gtest.h>

#include "engine/random/random.h"
#include "engine/random/scripted_generator.h"
#include "foundation/utilities/random_points.h"

namespace Pellbrook::Utilities {
namespace {

using engine::Vec3;

bool Near(Vec3 a, Vec3 b) {
    // The expected points come from sines and cosines rounded to float, so exact equality would be
    // too strict.
    return engine::Distance(a, b) < 1e-4f;
}

struct Points : ::testing::Test {
    engine::ScopedRandomGenerator scope{std::make_unique<engine::ScriptedRandomGenerator>(true)};
    engine::ScriptedRandomGenerator& generator =
        static_cast<engine::ScriptedRandomGenerator&>(scope.Installed());
};

TEST_F(Points, ASideTurnsTheAngleAboveTheHorizontalOrMirrorsIt) {
    // The arguments are the angle range in degrees, the magnitude range, the spacing radius and
    // the number of tries per point.
    RandomPoints points(0, 90, 1, 5, 0, 1);
    // Angle, magnitude, then the side from a uniform value: 0.7 -> right, 0.2 -> left.
    generator.PushFloats({30, 2, 30, 2});
    generator.PushValues({0.7f, 0.2f});
    // 30 degrees at length 2 gives (2 cos 30, 2 sin 30) = (1.732, 1). The left side only negates
    // x.
    EXPECT_TRUE(Near(points.GetNext(), {1.7320508f, 1, 0}));
    EXPECT_TRUE(Near(points.GetNext(), {-1.7320508f, 1, 0}));
    // A fixed side takes no uniform value. None is scripted from here on, so the strict generator
    // would fail the test if one were drawn.
    points.directionOverride = RandomPoints::DirectionOverride::Negative;
    generator.PushFloats({90, 3});
    EXPECT_TRUE(Near(points.GetNext(), {0, 3, 0}));
    EXPECT_EQ(points.BadPointsCount, 0);
    EXPECT_EQ(points.TotalPointsGenerated(), 3);
}

TEST_F(Points, APointTooCloseIsDrawnAgainAndTheLastTryIsKeptAsABadPoint) {
    RandomPoints points(0, 90, 1, 5, 0.5f, 3);
    points.directionOverride = RandomPoints::DirectionOverride::Positive;
    generator.PushFloats({0, 2});
    const Vec3 first = points.GetNext();
    // Within 2 x 0.5 of the first, then far enough.
    generator.PushFloats({0, 2.5f, 0, 3.5f});
    // 2.5 is only 0.5 from the first point at 2 and is refused; 3.5 is 1.5 away and is taken on
    // the second try.
    EXPECT_TRUE(Near(points.GetNext(), {3.5f, 0, 0}));
    EXPECT_EQ(points.BadPointsCount, 0);
    // Exactly 1 away is not farther than 2 x 0.5: three tries, all too close.
    generator.PushFloats({0, 3.0f, 0, 3.0f, 0, 4.5f});
    // 3.0 is 1 from the point at 2 and 0.5 from the one at 3.5, and 4.5 is exactly 1 from 3.5. The
    // third try is the last one allowed, so it is handed out although it fails, and it is counted
    // as bad.
    EXPECT_TRUE(Near(points.GetNext(), {4.5f, 0, 0}));
    EXPECT_EQ(points.BadPointsCount, 1);
    ASSERT_EQ(points.TotalPointsGenerated(), 3);
    EXPECT_TRUE(Near(points.GeneratedPointsCache()[0], first));
}

TEST_F(Points, ARadiusOfZeroRefusesOnlyACoincidingPoint) {
    RandomPoints points(0, 0, 1, 2, 0, 2);
    points.directionOverride = RandomPoints::DirectionOverride::Positive;
    // The second point first draws the same place, at distance 0, and is refused. The retry is
    // 0.001 away, which is enough for a radius of 0 and still larger than the tolerance of Near.
    generator.PushFloats({0, 1, 0, 1, 0, 1.001f});
    points.GetNext();
    EXPECT_TRUE(Near(points.GetNext(), {1.001f, 0, 0}));
    EXPECT_EQ(points.BadPointsCount, 0);
}

TEST_F(Points, NoIterationsHandsOutTheZeroPointAsABadPoint) {
    RandomPoints points(0, 90, 1, 2, 0.1f, 0);
    // With no tries allowed nothing is drawn, yet the zero point is still stored and raises both
    // counts.
    EXPECT_EQ(points.GetNext(), Vec3::Zero());
    EXPECT_EQ(points.BadPointsCount, 1);
    EXPECT_EQ(points.TotalPointsGenerated(), 1);
    EXPECT_EQ(generator.FloatDraws(), 0);
}

}  // namespace
}  // namespace Pellbrook::Utilities
