// Sequences: the order of callbacks and nested tweens, joins, inserts at a
// time, the whole-sequence ease, loops, jumps, and the nested tweens' place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/testing/test_world.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::TestWorld;

// Builds sequences in a world with quarter-second frames and checks where nested tweens and
// callbacks land on the shared timeline. Append places an item at the end, Join beside the tween
// before it and Insert at a given time; the sequence then drives them all through one clock, ease
// and loop count. Movement is read from the box's transform, and callback order from the journal
// that Note's functions fill. Members initialise in declaration order, so the world must stay
// ahead of the box and transform taken from it.
struct SequenceTest : ::testing::Test {
    TestWorld test{0.25};
    GameObject& box = test.Create("Box");
    Transform& transform = box.transform();
    std::vector<std::string> journal;

    // The text is copied into the callback, but the fixture is held by pointer, so the callback
    // can be used only while the fixture lives.
    std::function<void()> Note(std::string text) {
        return [this, text] { journal.push_back(text); };
    }
    float X() const { return transform.Position().x; }
    float Y() const { return transform.Position().y; }
};

TEST_F(SequenceTest, CallbacksAndJoinedTweensRunInOrder) {
    Sequence sequence = Tweens::Sequence();
    sequence.AppendCallback(Note("A"))
        .Append(Tweens::MoveX(transform, 4, 0.5)
                    .SetEase(Ease::Linear)
                    .OnStart(Note("move.start"))
                    .OnComplete(Note("move.complete")))
        .Join(Tweens::Scale(transform, 3.0f, 0.5)
                  .SetEase(Ease::Linear)
                  .OnStart(Note("scale.start"))
                  .OnComplete(Note("scale.complete")))
        .AppendCallback(Note("B"))
        .AppendInterval(0.5)
        .AppendCallback(Note("C"))
        .Append(Tweens::MoveY(transform, 2, 0.5)
                    .OnStart(Note("rise.start"))
                    .OnComplete(Note("rise.complete")))
        .OnComplete(Note("sequence.complete"))
        .OnKill(Note("sequence.kill"));
    // The timeline is A at 0, two tweens side by side to 0.5, B, a gap to 1, C, then the rise to
    // 1.5.
    EXPECT_DOUBLE_EQ(sequence.Duration(), 1.5);
    test.Frame();
    // The joined tweens run side by side.
    EXPECT_FLOAT_EQ(X(), 2);
    // Halfway from a scale of 1 to 3.
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 2);
    test.Frames(5);
    EXPECT_THAT(journal, ElementsAre("A", "move.start", "scale.start", "move.complete",
                                     "scale.complete", "B", "C", "rise.start", "rise.complete",
                                     "sequence.complete", "sequence.kill"));
    EXPECT_FLOAT_EQ(Y(), 2);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, InsertPlacesTweensAndCallbacksAtATime) {
    float xAtCallback = -1;
    Sequence sequence = Tweens::Sequence();
    sequence.Append(Tweens::MoveX(transform, 4, 2).SetEase(Ease::Linear))
        .Insert(1, Tweens::MoveY(transform, 2, 0.5).SetEase(Ease::Linear))
        .InsertCallback(0.75, [&] { xAtCallback = X(); });
    // The inserted tween spans 1 to 1.5, inside the 2 s move, so it adds nothing to the length.
    EXPECT_DOUBLE_EQ(sequence.Duration(), 2);
    test.Frames(2);
    // MoveX leaves y alone, so this 1 stays until the inserted tween reads it at 1 s.
    transform.SetPosition({X(), 1, 0});  // the inserted tween has not read its start yet
    // The move covers 2 units a second, so the callback at 0.75 s finds x at 1.5.
    test.Frame();
    EXPECT_FLOAT_EQ(xAtCallback, 1.5f);  // after the tween laid out before it
    test.Frame();
    EXPECT_FLOAT_EQ(Y(), 1);
    test.Frame();
    EXPECT_FLOAT_EQ(Y(), 1.5f);  // from 1, where it found the value, to 2
    test.Frames(3);
    EXPECT_FLOAT_EQ(X(), 4);
    EXPECT_FLOAT_EQ(Y(), 2);
}

TEST_F(SequenceTest, TheSequenceEaseMapsTheWholeTimeline) {
    Sequence sequence = Tweens::Sequence();
    sequence.Append(Tweens::MoveX(transform, 4, 0.5).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(transform, 8, 0.5).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad);
    test.Frames(2);  // 0.5 of 1 s: InQuad gives 0.25 of the timeline
    EXPECT_FLOAT_EQ(X(), 2);
    // 0.75 squared is 0.5625, which is 0.0625 s into the second tween: an eighth of the way from 4
    // to 8.
    test.Frame();  // 0.5625 of the timeline: into the second tween
    EXPECT_FLOAT_EQ(X(), 4.5f);
    test.Frame();
    EXPECT_FLOAT_EQ(X(), 8);
}

TEST_F(SequenceTest, NestedTweensReadTheirStartWhenReached) {
    Sequence sequence = Tweens::Sequence();
    sequence.Append(Tweens::MoveX(transform, 2, 0.5).SetEase(Ease::Linear).SetRelative())
        .Append(Tweens::MoveX(transform, 2, 0.5).SetEase(Ease::Linear).SetRelative());
    test.Frames(3);
    // The second move starts from 2, where the first ended, and is halfway. Had both read their
    // start when made, x would never pass 2.
    EXPECT_FLOAT_EQ(X(), 3);
    test.Frame();
    EXPECT_FLOAT_EQ(X(), 4);
}

TEST_F(SequenceTest, LoopsReplayTheTimelineAndItsCallbacks) {
    int calls = 0;
    Sequence restart = Tweens::Sequence();
    restart.AppendCallback([&] { ++calls; })
        .Append(Tweens::MoveX(transform, 4, 0.5).SetEase(Ease::Linear))
        .SetLoops(2);
    test.Frames(3);
    EXPECT_FLOAT_EQ(X(), 2);  // the second loop, from the start again
    // The callback sits at time 0, so it fires as each loop begins.
    EXPECT_EQ(calls, 2);
    test.Frame();
    EXPECT_FLOAT_EQ(X(), 4);
    EXPECT_FALSE(restart.IsActive());

    // Back and forth: a callback fires on the way out and on the way back.
    std::vector<float> seen;
    Sequence yoyo = Tweens::Sequence();
    yoyo.Append(Tweens::MoveY(transform, 4, 1).SetEase(Ease::Linear))
        .InsertCallback(0.25, [&] { seen.push_back(Y()); })
        .SetLoops(2, LoopType::Yoyo);
    test.Frames(8);
    // Fires at 0.25 s and again at 1.75 s, with y at 1 both times.
    EXPECT_THAT(seen, ElementsAre(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(SequenceTest, JumpsRunNoInnerCallbacks) {
    Sequence sequence = Tweens::Sequence();
    sequence.AppendCallback(Note("start callback"))
        .Append(Tweens::MoveX(transform, 4, 1).SetEase(Ease::Linear).OnComplete(Note("move done")))
        .AppendCallback(Note("end callback"))
        .Append(Tweens::MoveY(transform, 4, 1).SetEase(Ease::Linear))
        .OnComplete(Note("sequence done"));
    // The jump passes the first callback, the end of the first move and the second callback, yet
    // it only writes positions.
    sequence.GoTo(1.5);
    EXPECT_FLOAT_EQ(X(), 4);
    EXPECT_FLOAT_EQ(Y(), 2);
    EXPECT_TRUE(journal.empty());
    sequence.GoTo(0.5);  // back: the second tween returns to its start
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_FLOAT_EQ(Y(), 0);
    // Complete passes the rest of the timeline just as quietly and fires only the sequence's own
    // OnComplete.
    sequence.Complete();
    EXPECT_FLOAT_EQ(Y(), 4);
    EXPECT_THAT(journal, ElementsAre("sequence done"));
}

TEST_F(SequenceTest, NestedTweensBelongToTheirSequence) {
    Tween child = Tweens::MoveX(transform, 4, 1).SetEase(Ease::Linear).OnKill(Note("child kill"));
    Sequence sequence = Tweens::Sequence();
    sequence.Append(child).OnKill(Note("sequence kill"));
    // A nested tween refuses control from outside: both calls leave it as it was and log a warning
    // each.
    child.Kill();
    child.GoTo(1);
    EXPECT_TRUE(child.IsActive());
    EXPECT_EQ(test.log().Count(LogLevel::Warning), 2);
    test.Frame();
    EXPECT_FLOAT_EQ(X(), 1);
    sequence.Kill(true);
    EXPECT_FLOAT_EQ(X(), 4);
    // The sequence's kill callback comes before that of the tween it holds.
    EXPECT_THAT(journal, ElementsAre("sequence kill", "child kill"));
    EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceTest, LayoutIsFixedOnceTheSequenceStarts) {
    Tween started = Tweens::MoveY(transform, 1, 1);
    test.Frame();
    Sequence sequence = Tweens::Sequence();
    sequence.Append(started);  // has run already: refused
    sequence.Append(Tweens::MoveX(transform, 4, 1));
    test.Frame();
    sequence.Append(Tweens::MoveX(transform, 8, 1));  // the sequence has started
    sequence.AppendCallback([] {});
    // One error for each refused call: the tween already running, the late append and the late
    // callback. None of them takes room on the timeline, so its length stays 1, and the refused
    // tween carries on by itself.
    EXPECT_EQ(test.log().Count(LogLevel::Error), 3);
    EXPECT_DOUBLE_EQ(sequence.Duration(), 1);
    EXPECT_TRUE(started.IsActive());
}

TEST_F(SequenceTest, ANestedTweenWhoseTargetGoesStopsAndTheSequenceGoesOn) {
    GameObject& doomed = test.Create("Doomed");
    bool completed = false;
    Sequence sequence = Tweens::Sequence();
    sequence.Append(Tweens::MoveX(doomed.transform(), 4, 1))
        .Join(Tweens::MoveX(transform, 4, 1).SetEase(Ease::Linear))
        .OnComplete([&] { completed = true; });
    test.Frame();
    // Only the tween on Doomed ends here. The joined one still runs to its end, the sequence
    // completes, and losing a target logs no error.
    test.world().Destroy(doomed);
    test.Frames(4);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(X(), 4);
    EXPECT_EQ(test.log().Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine
