// Lines, trails and sprites: positions, widths, colours and bounds.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

TEST(LineRenderer, PositionsInWorldOrLocalSpaceAndBounds) {
    TestWorld test;
    GameObject& object = test.Create("Laser");
    object.transform().SetPosition({0, 0, 5});
    auto& line = object.AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(0, {-1, 1, 0});
    line.SetPosition(1, {3, 1, 0});
    line.SetWidth(0.2f);
    line.SetColor(Color::Red());
    EXPECT_EQ(line.WorldPosition(1), (Vec3{3, 1, 0}));
    // The points span x from -1 to 3, and half the width (0.2 / 2 = 0.1) is added on each side,
    // giving -1.1 to 3.1. The z axis, where both points are 0, gets the same margin. The object's
    // own z of 5 plays no part while the points are in world space.
    EXPECT_TRUE(ApproximatelyEqual(line.Bounds().Min(), {-1.1f, 0.9f, -0.1f}));
    EXPECT_TRUE(ApproximatelyEqual(line.Bounds().Max(), {3.1f, 1.1f, 0.1f}));
    EXPECT_EQ(line.m_EndColor, Color::Red());

    // With world space off, the stored points are taken relative to the object, so point 1 reads z
    // = 0 + 5. The stored values themselves are not changed.
    line.m_UseWorldSpace = false;
    EXPECT_EQ(line.WorldPosition(1), (Vec3{3, 1, 5}));

    // Two positions allow the indices 0 and 1. A write at 2 must not grow the list, and a read at
    // -1 gives zero; each logs an error.
    line.SetPosition(2, {9, 9, 9});
    EXPECT_EQ(line.PositionCount(), 2);
    EXPECT_EQ(line.GetPosition(-1), Vec3::Zero());
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "LineRenderer 'Laser': position 2"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "position -1 is outside the 2 positions"));
}

TEST(TrailRenderer, LaysPointsWhileEmittingAndDropsOldOnes) {
    TestWorld test(0.1);
    GameObject& runner = test.Create("Runner");
    auto& trail = runner.AddComponent<TrailRenderer>([](TrailRenderer& t) {
        t.m_Time = 0.35f;
        t.m_MinVertexDistance = 0.5f;
    });
    // The first frame lays a point although there is no earlier one to measure a distance from.
    test.Frame();
    EXPECT_EQ(trail.PositionCount(), 1);
    runner.transform().Translate({0.2f, 0, 0});
    test.Frame();
    EXPECT_EQ(trail.PositionCount(), 1);  // too close to the last point
    // Distance counts from the last point laid, not from the last frame: this step alone is 0.4,
    // under the 0.5 minimum, but the runner is now 0.6 from the point at the origin.
    runner.transform().Translate({0.4f, 0, 0});
    test.Frame();
    ASSERT_EQ(trail.PositionCount(), 2);
    EXPECT_TRUE(ApproximatelyEqual(trail.Points().back().position, {0.6f, 0, 0}));

    // The points were laid in frames 1 and 3. A move of 5 would add another if the trail still
    // emitted. In frame 4 the older point is 0.3 s old, within the 0.35 s limit.
    trail.SetEmitting(false);
    runner.transform().Translate({5, 0, 0});
    test.Frame();
    EXPECT_EQ(trail.PositionCount(), 2);  // none added, none old enough yet
    test.Frame();
    EXPECT_EQ(trail.PositionCount(), 1);  // the first point (0.4 s old) aged out
    // Frame 7 makes the second point 0.4 s old, so it goes as well.
    test.Frames(2);
    EXPECT_EQ(trail.PositionCount(), 0);

    trail.SetEmitting(true);
    test.Frame();
    EXPECT_EQ(trail.PositionCount(), 1);
    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0);
}

TEST(SpriteRenderer, BoundsCoverTheScaledSprite) {
    TestWorld test;
    GameObject& object = test.Create("Footprint");
    object.transform().SetPosition({1, 0, 1});
    object.transform().SetLocalScale({2, 2, 2});
    auto& sprite = object.AddComponent<SpriteRenderer>([](SpriteRenderer& s) {
        s.m_Sprite = "footprint_left";
        s.m_Size = {0.5f, 1.0f};
        s.m_SortingOrder = 3;
    });
    EXPECT_EQ(sprite.SortingOrder(), 3);
    // The size is scaled per axis: 0.5 * 2 = 1 and 1 * 2 = 2. The sprite is flat, so its depth
    // stays 0 whatever the scale.
    EXPECT_TRUE(ApproximatelyEqual(sprite.Bounds().Size(), {1, 2, 0}));
    EXPECT_TRUE(ApproximatelyEqual(sprite.Bounds().center, {1, 0, 1}));
    EXPECT_TRUE(sprite.IsDrawn());
    sprite.SetEnabled(false);
    EXPECT_FALSE(sprite.IsDrawn());
}

}  // namespace
}  // namespace engine
