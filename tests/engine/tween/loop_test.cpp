// Loops: back and forth entered mid-way, incremental, restart, stopping after
// the current loop, and jumps onto the end.
#include <gtest/gtest.h>

#include "engine/testing/test_world.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

using testing::TestWorld;

struct LoopTest : ::testing::Test {
    TestWorld test{0.25};
    Transform& transform = test.Create("Mover").transform();
    float X() const { return transform.Position().x; }
};

TEST(BackAndForthTest, EndlessLoopEnteredMidwayLandsInTheRightLoopAndDirection) {
    struct Case {
        double at;
        float x;
        int loop;
        bool back;
        float xNextFrame;
    };
    // 0 -> 8 over 1 s, linear, back and forth for ever; one frame is 0.25 s.
    const Case cases[] = {
        // clang-format off
        {0.25, 2, 0, false, 4},
        {1.25, 6, 1, true, 4},
        {2.25, 2, 2, false, 4},
        {3.5, 4, 3, true, 2},
        {2.0, 0, 2, false, 2},
        {1e9 + 0.25, 2, 1000000000, false, 4},  // far out: one jump, no walk through the loops
        // clang-format on
    };
    for (const Case& c : cases) {
        TestWorld test(0.25);
        Transform& t = test.Create("Mover").transform();
        Tween tween = Tweens::MoveX(t, 8, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
        tween.GoTo(c.at);
        EXPECT_FLOAT_EQ(t.Position().x, c.x) << "at " << c.at;
        EXPECT_EQ(tween.CurrentLoop(), c.loop) << "at " << c.at;
        EXPECT_EQ(tween.CompletedLoops(), c.loop) << "at " << c.at;
        EXPECT_EQ(tween.IsGoingBack(), c.back) << "at " << c.at;
        test.Frame();
        EXPECT_FLOAT_EQ(t.Position().x, c.xNextFrame) << "after " << c.at;
        EXPECT_TRUE(tween.IsPlaying());
    }
}

TEST_F(LoopTest, BackwardLoopsMirrorTheEase) {
    Tween tween = Tweens::MoveX(transform, 8, 1).SetEase(Ease::InQuad).SetLoops(-1, LoopType::Yoyo);
    tween.GoTo(1.25);  // a quarter of the way back: InQuad(0.75) of the way out
    EXPECT_FLOAT_EQ(X(), 8 * 0.5625f);
    tween.GoTo(0.75);  // the same place on the way out
    EXPECT_FLOAT_EQ(X(), 8 * 0.5625f);
    EXPECT_FALSE(tween.IsGoingBack());
}

TEST_F(LoopTest, IncrementalLoopsCarryOnFromTheLastEnd) {
    Tween tween =
        Tweens::MoveX(transform, 2, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    test.StepRealSeconds(1.5);
    EXPECT_FLOAT_EQ(X(), 3);
    test.StepRealSeconds(1.5);
    EXPECT_FLOAT_EQ(X(), 6);
    EXPECT_FALSE(tween.IsActive());

    // A turn by 90 degrees, four times over: a quarter turn each loop.
    Tweens::RotateBy(transform, {0, 90, 0}, 1)
        .SetEase(Ease::Linear)
        .SetLoops(4, LoopType::Incremental);
    test.StepRealSeconds(2.5);
    EXPECT_TRUE(ApproximatelyEqual(transform.Rotation(), Quat::Euler(0, 225, 0), 0.01f));
    test.StepRealSeconds(1.5);
    EXPECT_TRUE(ApproximatelyEqual(transform.Rotation(), Quat::Identity(), 0.01f));
}

TEST_F(LoopTest, RestartLoopsBeginAgainAndCountTheirSteps) {
    int steps = 0;
    int completes = 0;
    Tweens::MoveX(transform, 4, 1)
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    test.StepRealSeconds(1.25);
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_EQ(steps, 1);
    test.StepRealSeconds(2);
    EXPECT_FLOAT_EQ(X(), 4);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
}

TEST_F(LoopTest, OneLongFrameCrossesSeveralLoops) {
    test.SetRealDelta(2.5);
    int steps = 0;
    Tween tween =
        Tweens::MoveX(transform, 4, 1).SetEase(Ease::Linear).SetLoops(5).OnStepComplete([&] {
            ++steps;
        });
    test.Frame();  // made before the frame: 2.5 s in
    EXPECT_EQ(steps, 2);
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_EQ(tween.CurrentLoop(), 2);
}

TEST_F(LoopTest, StopAfterCurrentLoopEndsAnEndlessTweenAtTheLoopsEnd) {
    int completes = 0;
    Tween tween = Tweens::MoveX(transform, 4, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete([&] { ++completes; });
    test.StepRealSeconds(1.25);  // on the way back
    tween.StopAfterCurrentLoop();
    test.StepRealSeconds(0.5);
    EXPECT_TRUE(tween.IsActive());
    test.StepRealSeconds(0.25);
    EXPECT_FLOAT_EQ(X(), 0);  // the backward loop ends at the start
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(LoopTest, GoingToTheEndCompletesAndCompletingAnEndlessTweenEndsItsLoop) {
    int completes = 0;
    Tween finite = Tweens::MoveX(transform, 4, 1)
                       .SetEase(Ease::Linear)
                       .SetLoops(2, LoopType::Yoyo)
                       .OnComplete([&] { ++completes; });
    finite.GoTo(10);  // clamped to the end: back at the start after two loops
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(finite.IsActive());

    Tween endless =
        Tweens::MoveX(transform, 4, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    endless.GoTo(2.5);
    endless.Complete();
    EXPECT_FLOAT_EQ(X(), 4);  // loop 2 runs out to the end value
    EXPECT_EQ(endless.CompletedLoops(), 3);
    EXPECT_FALSE(endless.IsActive());
}

}  // namespace
}  // namespace engine
