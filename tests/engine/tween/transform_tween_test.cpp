// Transform shortcuts: rotations (shortest, full turns, added, look-at),
// scale, punches and local moves.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/test_world.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

using testing::TestWorld;

// Runs the Transform shortcuts of Tweens frame by frame and compares poses along the way and at
// the end with ones worked out by hand. Midpoints matter for turns, because different ways round
// can share an end pose. Tests that loop over cases build a new TestWorld for each, so no tween or
// pose carries over to the next. The fixture's world must be declared before the transform taken
// from it.
struct TransformTweenTest : ::testing::Test {
    TestWorld test{0.25};
    Transform& transform = test.Create("Body").transform();
};

TEST_F(TransformTweenTest, RotateTakesTheShortestWay) {
    transform.SetRotation(Quat::Euler(0, 350, 0));
    Tweens::Rotate(transform, Vec3{0, 10, 0}, 1).SetEase(Ease::Linear);
    test.Frames(2);
    // The 20 degrees from 350 to 10 pass 0 halfway; the long way round would stand at 180 here.
    EXPECT_TRUE(ApproximatelyEqual(transform.Rotation(), Quat::Identity(), 0.01f));
    test.Frames(2);
    EXPECT_TRUE(ApproximatelyEqual(transform.Rotation(), Quat::Euler(0, 10, 0), 0.01f));
}

TEST_F(TransformTweenTest, FullTurnsGoAllTheWayRound) {
    // A full turn ends where it began, so the shortest way would be no motion at all. The poses at
    // 90 and 180 show that the turn is really made.
    Tweens::LocalRotate(transform, Vec3{0, 360, 0}, 1, RotateMode::FullTurns).SetEase(Ease::Linear);
    test.Frame();
    EXPECT_TRUE(ApproximatelyEqual(transform.LocalRotation(), Quat::Euler(0, 90, 0), 0.01f));
    test.Frame();
    EXPECT_TRUE(ApproximatelyEqual(transform.LocalRotation(), Quat::Euler(0, 180, 0), 0.01f));
    test.Frames(2);
    EXPECT_TRUE(ApproximatelyEqual(transform.LocalRotation(), Quat::Identity(), 0.01f));
}

TEST_F(TransformTweenTest, RotateByAddsAboutOwnOrWorldAxes) {
    const Quat start = Quat::Euler(0, 90, 0);
    struct Case {
        Space space;
        Quat half;
        Quat end;
    };
    const Vec3 turn{90, 0, 0};
    // A turn multiplied on the right acts about the body's own axes, one on the left about the
    // world's. The starting heading of 90 degrees makes the two differ.
    const Case cases[] = {
        {Space::Self, start * Quat::Euler(turn * 0.5f), start * Quat::Euler(turn)},
        {Space::World, Quat::Euler(turn * 0.5f) * start, Quat::Euler(turn) * start},
    };
    for (const Case& c : cases) {
        TestWorld world(0.25);
        Transform& t = world.Create("Body").transform();
        t.SetRotation(start);
        Tweens::RotateBy(t, turn, 1, c.space).SetEase(Ease::Linear);
        world.Frames(2);
        EXPECT_TRUE(ApproximatelyEqual(t.Rotation(), c.half, 0.01f));
        world.Frames(2);
        EXPECT_TRUE(ApproximatelyEqual(t.Rotation(), c.end, 0.01f));
    }
    // 360 about the own up axis is a whole turn, passing the back half-way.
    transform.SetRotation(start);
    Tweens::RotateBy(transform, {0, 360, 0}, 1).SetEase(Ease::Linear);
    test.Frames(2);
    EXPECT_TRUE(ApproximatelyEqual(transform.Rotation(), Quat::Euler(0, 270, 0), 0.01f));
    test.Frames(2);
    EXPECT_TRUE(ApproximatelyEqual(transform.Rotation(), start, 0.01f));
}

TEST_F(TransformTweenTest, LookAtFacesThePointWithTheUpGivenOrTurnsAboutOneAxis) {
    transform.SetPosition({1, 0, 1});
    Tweens::LookAt(transform, {11, 0, 11}, 0.5);
    test.Frames(2);
    // Two frames cover the whole 0.5 s, so this is the end pose. From (1, 0, 1) the point lies
    // along (10, 0, 10).
    EXPECT_TRUE(ApproximatelyEqual(transform.Forward(), Vec3{1, 0, 1}.Normalized(), 1e-4f));

    Tweens::LookAt(transform, {1, 0, 11}, 0.5, Vec3::Right());
    test.Frames(2);
    EXPECT_TRUE(ApproximatelyEqual(transform.Forward(), Vec3::Forward(), 1e-4f));
    EXPECT_TRUE(ApproximatelyEqual(transform.Up(), Vec3::Right(), 1e-4f));

    // Heading only: the pitch stays whatever the height of the point.
    transform.SetRotation(Quat::Euler(30, 0, 0));
    // The point lies along (10, 10, 0). With the turn locked to Y its height is ignored, which
    // leaves a heading of 90 and the old pitch of 30.
    Tweens::LookAt(transform, {11, 10, 1}, 0.5, Vec3::Up(), AxisLock::Y);
    test.Frames(2);
    EXPECT_TRUE(ApproximatelyEqual(transform.Rotation(), Quat::Euler(30, 90, 0), 0.01f));
}

TEST_F(TransformTweenTest, PunchesSwingAndReturnToTheStart) {
    struct Case {
        float elasticity;
        bool crossesBelow;
    };
    // Elasticity 1 lets the swing pass to the far side of the rest position; 0 keeps it on the
    // punched side.
    for (const Case& c : {Case{1.0f, true}, Case{0.0f, false}}) {
        TestWorld world(1.0 / 60);
        Transform& t = world.Create("Body").transform();
        t.SetLocalPosition({0, 1, 0});
        t.SetLocalScale({2, 2, 2});
        Tweens::PunchPosition(t, {0, 2, 0}, 1, 6, c.elasticity);
        Tweens::PunchScale(t, {1, 1, 1}, 1, 4);
        float lowest = 1;
        float highest = 1;
        float largest = 2;
        for (int i = 0; i < 61; ++i) {  // a frame past the end
            world.Frame();
            lowest = std::min(lowest, t.LocalPosition().y);
            highest = std::max(highest, t.LocalPosition().y);
            largest = std::max(largest, t.LocalScale().x);
        }
        EXPECT_GT(highest, 2.5f);
        EXPECT_GT(largest, 2.5f);
        EXPECT_EQ(lowest < 0.9f, c.crossesBelow) << "elasticity " << c.elasticity;
        // A punch of 2 from a rest height of 1 can swing down to -1 at most. Without elasticity
        // only rounding may take it below 1.
        EXPECT_GE(lowest, c.crossesBelow ? -1.0f : 1.0f - 1e-5f);
        // Compared exactly: the tween must end on the start value itself, with no rounding left
        // over.
        EXPECT_EQ(t.LocalPosition(), (Vec3{0, 1, 0}));
        EXPECT_EQ(t.LocalScale(), (Vec3{2, 2, 2}));
    }
}

TEST_F(TransformTweenTest, ScaleAndLocalMoveUnderAParent) {
    Transform& child = test.Create("Child", &transform).transform();
    transform.SetPosition({10, 0, 0});
    Tweens::LocalMove(child, {1, 0, 0}, 0.5);
    Tweens::Scale(child, 3.0f, 0.5);
    test.Frames(2);
    // The parent stands at x 10, so a local x of 1 is 11 in the world.
    EXPECT_TRUE(ApproximatelyEqual(child.Position(), Vec3{11, 0, 0}));
    EXPECT_EQ(child.LocalScale(), (Vec3{3, 3, 3}));
}

}  // namespace
}  // namespace engine
