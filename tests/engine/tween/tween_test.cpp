// Tween timing, callbacks, controls, time bases, targets and lifetimes, and the
// update pass (order, tweens made or killed while tweens update).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/testing/test_world.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "tests/engine/support/recorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::TestWorld;

// Drives tweens in a world whose frame is 0.25 s and checks values, callbacks and lifetimes after
// each stretch of frames. A tween made between frames gets the next frame's full time, one made in
// an update hook starts in that frame with none, and one made during the tween pass waits for the
// next frame. The pass updates tweens in the order made, so a later one sees what an earlier one
// has just written. Note's callbacks record their order in the journal. The world must be declared
// before the box and transform taken from it.
struct TweenTest : ::testing::Test {
    TestWorld test{0.25};
    GameObject& box = test.Create("Box");
    Transform& transform = box.transform();
    std::vector<std::string> journal;

    std::function<void()> Note(std::string text) {
        return [this, text] { journal.push_back(text); };
    }
    float X() const { return transform.Position().x; }
    int Errors() { return test.log().Count(LogLevel::Error); }
};

TEST_F(TweenTest, RunsAfterItsDelayFromTheValueFoundWhenItStarts) {
    Tween tween = Tweens::MoveX(transform, 8, 1).SetEase(Ease::Linear).SetDelay(0.5);
    test.Frame();
    transform.SetPosition({2, 0, 0});  // moved while the tween waits
    test.Frame();                      // the delay ends: the start is read now
    EXPECT_FLOAT_EQ(X(), 2);
    test.Frames(2);
    // Halfway from the 2 read at the start to 8.
    EXPECT_FLOAT_EQ(X(), 5);
    // Elapsed leaves the delay out: a full second has passed since the tween was made.
    EXPECT_DOUBLE_EQ(tween.Elapsed(), 0.5);
    test.Frames(2);
    EXPECT_FLOAT_EQ(X(), 8);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::MoveX(transform, 4, 1);
    test.Frames(2);
    EXPECT_FLOAT_EQ(X(), 3);  // 4 x (1 - 0.5^2)
}

TEST_F(TweenTest, CallbacksFireInOrder) {
    Tweens::MoveX(transform, 1, 0.5)
        .SetLoops(2)
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    test.Frames(6);
    // Each loop takes two frames. At the end of the first loop the step comes before that frame's
    // update, while at the very end the last update comes first, then step, complete and kill. The
    // two frames after that add nothing.
    EXPECT_THAT(journal, ElementsAre("start", "update", "step", "update", "update", "update",
                                     "step", "complete", "kill"));
}

TEST(TweenKillTest, KillWithAndWithoutCompleting) {
    struct Case {
        bool complete;
        float x;
        int completes;
    };
    for (const Case& c : {Case{false, 2, 0}, Case{true, 4, 1}}) {
        TestWorld world(0.25);
        Transform& t = world.Create("Mover").transform();
        int completes = 0;
        int kills = 0;
        Tween tween = Tweens::MoveX(t, 4, 1)
                          .SetEase(Ease::Linear)
                          .OnComplete([&] { ++completes; })
                          .OnKill([&] { ++kills; });
        world.Frames(2);
        // Kill(true) first moves to the end value and fires OnComplete; Kill(false) leaves x at
        // the 2 reached after half the time. OnKill fires either way.
        tween.Kill(c.complete);
        EXPECT_FLOAT_EQ(t.Position().x, c.x) << "complete " << c.complete;
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(tween.IsActive());
        // These frames would take a live tween to its end, so an unchanged x and unchanged counts
        // show that it is gone.
        world.Frames(4);
        EXPECT_FLOAT_EQ(t.Position().x, c.x);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
    }
}

TEST_F(TweenTest, CompletingATweenStillInItsDelayStartsAndEndsIt) {
    Tween tween = Tweens::MoveX(transform, 3, 1)
                      .SetDelay(5)
                      .OnStart(Note("start"))
                      .OnComplete(Note("complete"));
    test.Frame();
    // Complete does not wait out the 5 s delay. It starts the tween first, so OnStart still comes
    // before OnComplete.
    tween.Complete();
    EXPECT_FLOAT_EQ(X(), 3);
    EXPECT_THAT(journal, ElementsAre("start", "complete"));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, PausePlayRestartAndElapsed) {
    Tween tween = Tweens::MoveX(transform, 4, 1).SetEase(Ease::Linear);
    test.Frames(2);
    tween.Pause();
    // Paused frames add nothing to Elapsed, so Play goes on from 0.5 without a jump.
    test.Frames(2);
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_DOUBLE_EQ(tween.Elapsed(), 0.5);
    tween.Play();
    test.Frame();
    EXPECT_FLOAT_EQ(X(), 3);
    tween.Restart();
    // Restart writes the start value at once, without waiting for a frame.
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_DOUBLE_EQ(tween.Elapsed(), 0);
    test.Frame();
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysForReplay) {
    int completes = 0;
    Tween tween =
        Tweens::MoveX(transform, 2, 0.5).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
            ++completes;
        });
    // Two frames reach the end. The other two must not complete the tween again, or the counts
    // below would be too high.
    test.Frames(4);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    // Going back from the end makes the tween unfinished and sets it playing again, so the next
    // frame completes it a second time.
    tween.GoTo(0.25);
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_FALSE(tween.IsComplete());
    test.Frame();
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_EQ(completes, 2);
    tween.Restart();
    EXPECT_FLOAT_EQ(X(), 0);
    test.Frames(2);
    EXPECT_EQ(completes, 3);
}

TEST_F(TweenTest, AtTimeScaleZeroRealTimeTweensRunAndScaledOnesHold) {
    test.world().clock().SetTimeScale(0);
    // -1 marks a value that no setter has written yet, which tells a tween holding at 0 from one
    // that never started.
    float scaled = -1;
    float real = -1;
    bool scaledCall = false;
    bool realCall = false;
    Tweens::Float(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::Float(0, 1, 1, [&](float v) { real = v; })
        .SetEase(Ease::Linear)
        .SetTimeBase(TimeBase::Real);
    Tweens::DelayedCall(0.5, [&] { scaledCall = true; });
    Tweens::DelayedCall(
        0.5, [&] { realCall = true; }, TimeBase::Real);
    test.Frames(2);
    EXPECT_FLOAT_EQ(real, 0.5f);
    EXPECT_FLOAT_EQ(scaled, 0);  // started, holding at its start
    EXPECT_TRUE(realCall);
    EXPECT_FALSE(scaledCall);
    test.Frames(4);
    EXPECT_FLOAT_EQ(real, 1);
    EXPECT_FLOAT_EQ(scaled, 0);
    test.world().clock().SetTimeScale(1);
    // No time was saved up while the scale was 0: these two frames alone bring the value to 0.5
    // and the scaled call to its due time.
    test.Frames(2);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_TRUE(scaledCall);
}

TEST_F(TweenTest, TimeScaleTweenOnRealTimeReachesZero) {
    // On scaled time this tween would slow itself down, each frame covering less as the scale
    // falls, and it would only creep towards 0. Real time keeps its pace steady.
    Tweens::TimeScale(0, 1).SetEase(Ease::Linear).SetTimeBase(TimeBase::Real);
    test.Frames(2);
    EXPECT_FLOAT_EQ(test.world().clock().TimeScale(), 0.5f);
    test.Frames(2);
    EXPECT_FLOAT_EQ(test.world().clock().TimeScale(), 0);
}

TEST_F(TweenTest, DelayedCallIsATweenThatCanBeKilled) {
    int calls = 0;
    Tween call = Tweens::DelayedCall(0.5, [&] { ++calls; });
    // Adding 100 tells a call from the killed tween apart from a second run of the other one.
    Tween killed = Tweens::DelayedCall(0.5, [&] { calls += 100; });
    test.Frame();
    EXPECT_TRUE(call.IsActive());
    killed.Kill();
    test.Frames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(call.IsActive());
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenSilently) {
    int writes = 0;
    Transform* raw = &transform;
    // The getter and setter are plain functions holding a raw pointer, so the tween can't tell
    // whose value it writes. SetTarget ties it to the box, and that is what stops the setter once
    // the box goes. The scale tween below needs no such call, as it is made from the transform
    // itself.
    Tween viaSetter = Tweens::To([raw] { return raw->LocalPosition().y; },
                                 [raw, &writes](float y) {
                                     ++writes;
                                     raw->SetLocalPosition({0, y, 0});
                                 },
                                 5.0f, 2)
                          .SetTarget(box)
                          .OnComplete(Note("setter complete"))
                          .OnKill(Note("setter kill"));
    Tween scale = Tweens::Scale(transform, 3.0f, 2).OnKill(Note("scale kill"));
    test.Frame();
    const int before = writes;
    test.world().Destroy(box);  // pending: nothing more is written, even this frame
    test.Frame();
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(viaSetter.IsActive());
    EXPECT_FALSE(scale.IsActive());
    test.Frames(10);  // the box is freed: a write now would touch freed memory
    EXPECT_EQ(writes, before);
    // A tween that loses its target ends without running OnComplete or OnKill, so callbacks can't
    // reach for an object that is going away.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Errors(), 0);
    EXPECT_EQ(test.world().System<TweenSystem>().ActiveCount(), 0);
}

TEST_F(TweenTest, TweenOnAComponentStopsWhenTheComponentGoes) {
    auto& gauge = testsupport::Record(box, 0, "gauge", false);
    testsupport::Recorder* raw = &gauge;
    int writes = 0;
    Tweens::Float(0, 1, 1, [raw, &writes](float v) {
        ++writes;
        raw->order = static_cast<int>(v * 100);
    }).SetTarget(gauge);
    test.Frame();
    // Only the component goes; the box lives on. The setter's raw pointer must not be used after
    // this, so the count of writes has to stay at 1.
    test.world().DestroyImmediate(gauge);
    test.Frames(4);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(TweenTest, KillAllSparesTheSurvivors) {
    float fade = 1;
    bool called = false;
    Tween move = Tweens::MoveX(transform, 5, 1).OnKill(Note("move kill"));
    Tween survivor = Tweens::Float(1, 0, 1, [&](float v) { fade = v; })
                         .SetEase(Ease::Linear)
                         .SetSurvivesKillAll()
                         .OnKill(Note("fade kill"));
    Tween call = Tweens::DelayedCall(0.5, [&] { called = true; });
    Sequence sequence = Tweens::Sequence();
    sequence.Append(Tweens::Scale(transform, 2.0f, 1));
    test.Frame();
    // A scene change kills running tweens and sequences except those marked with
    // SetSurvivesKillAll. The survivor's own kill callback is therefore absent from the journal
    // checked below.
    test.world().NotifySceneChange();
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(call.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(survivor.IsActive());
    EXPECT_THAT(journal, ElementsAre("move kill"));
    // These frames pass 0.5 s, when the killed call would have been due, and bring the survivor's
    // fade to its end.
    test.Frames(4);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(fade, 0);
    // The survivor has finished by itself by now, so there is nothing left to count.
    EXPECT_EQ(Tweens::KillAll(), 0);
}

TEST_F(TweenTest, KillByTargetTakesItsTweensAndTheSequencesHoldingThem) {
    GameObject& other = test.Create("Other");
    float value = 0;
    Tween mine = Tweens::MoveX(transform, 5, 1);
    Tween theirs = Tweens::MoveX(other.transform(), 5, 1);
    Tween onObject = Tweens::Float(0, 1, 1, [&](float v) { value = v; }).SetTarget(box);
    Sequence sequence = Tweens::Sequence();
    sequence.Append(Tweens::Scale(transform, 2.0f, 1));
    EXPECT_TRUE(Tweens::IsTweening(transform));
    // Counts the move and the sequence. The scale tween inside the sequence has the same target,
    // but it goes with its sequence and is not counted apart.
    EXPECT_EQ(Tweens::Kill(transform), 2);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(theirs.IsActive());
    EXPECT_TRUE(onObject.IsActive());  // its target is the object, not the transform
    EXPECT_FALSE(Tweens::IsTweening(transform));
    // Killing with completion writes the end value, although no frame has run yet.
    EXPECT_EQ(Tweens::Kill(box, true), 1);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, OfTwoTweensOnOneValueTheLaterMadeWins) {
    Tweens::MoveX(transform, 10, 1).SetEase(Ease::Linear);
    Tweens::MoveX(transform, -10, 1).SetEase(Ease::Linear);
    test.Frame();
    // The second starts after the first wrote 2.5 in the same pass, from there.
    EXPECT_FLOAT_EQ(X(), 2.5f - 12.5f * 0.25f);
    test.Frame();
    // The first tween wrote 5 in this pass, and the second then overwrote it with -3.75.
    EXPECT_FLOAT_EQ(X(), 2.5f - 12.5f * 0.5f);
}

TEST_F(TweenTest, TweenMadeWhileTweensUpdateStartsNextFrame) {
    std::vector<std::pair<int64_t, float>> writes;
    const Clock& clock = test.clock();
    // The call falls due in frame 1, while the pass is already running. The tween it makes is kept
    // out of that pass, so frame 1 writes nothing, not even the start value.
    Tweens::DelayedCall(0.25, [&] {
        Tweens::Float(0, 1, 1, [&](float v) {
            writes.emplace_back(clock.FrameCount(), v);
        }).SetEase(Ease::Linear);
    });
    test.Frames(2);
    // Made in frame 1's pass; first written in frame 2, a frame's time in.
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].first, 2);
    EXPECT_FLOAT_EQ(writes[0].second, 0.25f);
}

TEST_F(TweenTest, TweenMadeInAFrameHookStartsThatFrameWithNoTimeElapsed) {
    std::vector<float> writes;
    bool made = false;
    auto& maker = testsupport::Record(box);
    maker.onHook = [&](testsupport::Recorder&, const std::string& hook) {
        // Update runs every frame, so the flag limits this to one tween. The hook comes before the
        // tween pass, which writes the start value 0 in the same frame and 0.25 in the next.
        if (hook != "Update" || made) return;
        made = true;
        Tweens::Float(0, 1, 1, [&](float v) { writes.push_back(v); }).SetEase(Ease::Linear);
    };
    test.Frames(2);
    EXPECT_THAT(writes, ElementsAre(0.0f, 0.25f));
}

TEST_F(TweenTest, KillingFromACallbackIsSafe) {
    float a = 0;
    float b = 0;
    // Declared ahead of the first tween so that its callback can refer to it. The handle is filled
    // in before a frame runs, and so before the callback reads it.
    Tween second;
    Tween first = Tweens::Float(0, 1, 1, [&](float v) { a = v; }).OnUpdate([&] { second.Kill(); });
    second = Tweens::Float(0, 1, 1, [&](float v) { b = v; });
    test.Frame();
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, 0);  // killed before its turn in the same pass
    EXPECT_FALSE(second.IsActive());

    // A callback that kills everything, itself included, and makes and kills
    // a tween on the way.
    int laterWrites = 0;
    // The inner tween is killed before it ever writes. KillAll then ends the very call that is
    // running, and its OnKill calls KillAll again from within the first one, so the sweep has to
    // cope with being re-entered.
    Tweens::DelayedCall(0.25, [&] {
        Tweens::Float(0, 1, 1, [&](float) { ++laterWrites; }).Kill();
        Tweens::KillAll();
    }).OnKill([] { Tweens::KillAll(); });
    // Made after the call, so its turn in the pass comes later and it is gone before its first
    // write.
    Tweens::Float(0, 1, 1, [&](float) { ++laterWrites; });
    test.Frames(3);
    EXPECT_EQ(laterWrites, 0);
    // This takes in the first tween from above too, which was still running when KillAll came.
    EXPECT_EQ(test.world().System<TweenSystem>().ActiveCount(), 0);
}

TEST_F(TweenTest, LinkedTweensDieWithTheirObjectAndMayPauseWhileItIsInactive) {
    GameObject& owner = test.Create("Owner");
    float linked = 0;
    float paused = 0;
    // Both linked values rise by 1 a second, 0.25 a frame, so each value shows how many frames its
    // tween has run.
    Tween killOnly = Tweens::Float(0, 4, 4, [&](float v) { linked = v; })
                         .SetEase(Ease::Linear)
                         .SetLink(owner)
                         .OnKill(Note("linked kill"));
    Tweens::Float(0, 4, 4, [&](float v) { paused = v; })
        .SetEase(Ease::Linear)
        .SetLink(owner, LinkMode::PauseWhileInactive);
    test.Frame();
    owner.SetActive(false);
    test.Frames(2);
    // A plain link takes no notice of the object being inactive: three frames give 0.75. With
    // PauseWhileInactive only the first frame counted.
    EXPECT_FLOAT_EQ(linked, 0.75f);
    EXPECT_FLOAT_EQ(paused, 0.25f);
    owner.SetActive(true);
    test.Frame();
    EXPECT_FLOAT_EQ(paused, 0.5f);  // on from where it stood
    test.world().Destroy(owner);
    test.Frames(2);
    // The fourth frame, after the owner became active again, gave this 1. The two frames after
    // Destroy added nothing.
    EXPECT_FLOAT_EQ(linked, 1);
    EXPECT_FLOAT_EQ(paused, 0.5f);
    EXPECT_FALSE(killOnly.IsActive());
    // An end through the link is as silent as a lost target: OnKill does not run.
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, FaultsAreLoggedAndDoNotEscape) {
    int writes = 0;
    Tween broken = Tweens::Float(0, 1, 1, [&](float) {
        ++writes;
        throw std::runtime_error("broken gauge");
    });
    int updates = 0;
    Tween noisy = Tweens::MoveX(transform, 1, 1).OnUpdate([&] {
        ++updates;
        throw std::runtime_error("noisy callback");
    });
    test.Frames(3);
    // An exception from the setter ends the tween at its first write, so the fault does not come
    // back every frame.
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "broken gauge"));
    EXPECT_EQ(updates, 3);  // a failing callback does not stop its tween
    EXPECT_TRUE(noisy.IsActive());
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "noisy callback"));
}

TEST_F(TweenTest, GetterSetterTweensOfEveryValueType) {
    float f = 0;
    Vec2 v2;
    Vec3 v3{1, 1, 1};
    Color color = Color::Black();
    Tweens::To([&] { return f; }, [&](float v) { f = v; }, 4.0f, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{2, -2}, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{3, 1, -1}, 1)
        .SetEase(Ease::Linear);
    // The only tween here with a target set, so it alone makes IsTweening(box) true below.
    Tweens::To([&] { return color; }, [&](Color c) { color = c; }, Color::White().WithAlpha(0), 1)
        .SetEase(Ease::Linear)
        .SetTarget(box);
    test.Frames(2);
    EXPECT_FLOAT_EQ(f, 2);
    EXPECT_EQ(v2, (Vec2{1, -1}));
    // Components blend separately, halfway from 1 to 3, from 1 to 1 and from 1 to -1.
    EXPECT_EQ(v3, (Vec3{2, 1, 0}));
    // Alpha is blended along with the colour, here from 1 down to 0.
    EXPECT_EQ(color, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(Tweens::IsTweening(box));
    EXPECT_EQ(EnumName(LoopType::Yoyo), "Yoyo");
}

TEST_F(TweenTest, HandlesOfNoTweenDoNothing) {
    Tween none;
    // A default handle refers to no tween. Calls on it return quietly, and its duration reads as
    // 0.
    none.Kill(true);
    none.GoTo(3);
    none.Restart();
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Duration(), 0);
    Tween tween = Tweens::MoveX(transform, 1, 1);
    // Copying a handle makes no second tween: both refer to the same one and compare equal.
    Tween copy = tween;
    EXPECT_TRUE(copy == tween);
    EXPECT_FALSE(none == tween);
}

}  // namespace
}  // namespace engine
