// The visibility state machine on a bare body: every state against every
// request, the one pending transition, fade timing and alpha on scaled time,
// semi-transparency, the blink, and a fade cut short by deactivation.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/controllers/character_controller.h"
#include "characters/visual/character_visibility.h"
#include "engine/core/game_object.h"
#include "engine/testing/test_world.h"

namespace Corvale::Character::Visual {
namespace {

using State = CharacterVisibility::VisibilityState;

// Frames of 1/8 s, so the fades' lengths and delays fall on whole frames.
constexpr double kFrame = 0.125;
// In frames of 0.125 s the fade-in takes 4 frames and the fade-out 6.
constexpr float kFadeIn = 0.5f;
constexpr float kFadeOut = 0.75f;

// One object carrying a character controller and the visibility under test. A listener notes the
// state, alpha and frame number of each event in three parallel vectors, so the same index in
// `seen`, `alphas` and `frames` means the same event.
class Visibility : public ::testing::Test {
protected:
    void SetUp() override { Build(); }

    void Build(bool spawned = true) {
        engine::GameObject& object = test.Create("Character");
        body = &object.AddComponent<Controllers::CharacterController>();
        // Set before the visibility component is added, because a show is refused while the body
        // is not spawned.
        body->SetIsSpawned(spawned);
        visibility = &object.AddComponent<CharacterVisibility>([](CharacterVisibility& v) {
            v.m_FadeInDuration = kFadeIn;
            v.m_FadeOutDuration = kFadeOut;
        });
        // Added after the component, so events raised during its creation are not recorded. The
        // values are read inside the event, which lets tests check what a listener sees at that
        // moment.
        visibility->CharacterVisibilityChanged.Add([this] {
            seen.push_back(visibility->State());
            alphas.push_back(visibility->CurrentAlpha());
            frames.push_back(frame);
        });
        test.Frame();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the frame runs, so events raised during a frame carry its number. An
            // event raised by a direct call between frames carries the number of the last one run.
            ++frame;
            test.Frame();
        }
    }
    // Long enough for any fade here and one queued after it.
    void Settle() { Frames(24); }
    // The frame counter is left running; tests compare recorded frames with each other, not with a
    // fixed number.
    void Forget() {
        seen.clear();
        alphas.clear();
        frames.clear();
    }

    // Puts the machine in `state` (a fade is left running), then forgets the events.
    void Enter(State state) {
        // Visible needs no request, as it is the state Build leaves behind; the assertion at the
        // end checks that too.
        switch (state) {
            case State::Visible:
                break;
            case State::Invisible:
                ASSERT_TRUE(visibility->SetVisibility(false, true));
                break;
            case State::FadingIn:
                // A fade-in needs something to fade in from, so the character is hidden instantly
                // first.
                ASSERT_TRUE(visibility->SetVisibility(false, true));
                ASSERT_TRUE(visibility->SetVisibility(true, false));
                // One frame of the four puts the fade under way but leaves it far from its end.
                Frames(1);
                break;
            case State::FadingOut:
                ASSERT_TRUE(visibility->SetVisibility(false, false));
                Frames(1);
                break;
            case State::SemiTransparent:
                visibility->SetAsSemiTransparent();
                break;
        }
        // A fatal failure here returns from Enter and not from the test that called it.
        ASSERT_EQ(visibility->State(), state);
        Forget();
    }

    engine::testing::TestWorld test{kFrame};
    Controllers::CharacterController* body = nullptr;
    CharacterVisibility* visibility = nullptr;
    std::vector<State> seen;
    std::vector<float> alphas;
    std::vector<int> frames;
    int frame = 0;
};

// Joins the state names for failure messages, so a mismatch reads as a sequence of states.
std::string Names(const std::vector<State>& states) {
    std::string text;
    for (State s : states) text += std::string(engine::EnumName(s)) + " ";
    return text;
}

// The transition table ---------------------------------------------------------

struct TableCase {
    // The state Enter brings about before the request is made.
    State from;
    bool visible;
    bool instant;
    std::vector<State> events;  // from the request until everything settled
};

class Table : public Visibility, public ::testing::WithParamInterface<TableCase> {};

TEST_P(Table, EachStateAgainstEachRequest) {
    const TableCase& c = GetParam();
    Enter(c.from);
    // True means the request was accepted, not that something changed: showing a visible character
    // returns true and raises no event.
    EXPECT_TRUE(visibility->SetVisibility(c.visible, c.instant));
    // Settle runs 24 frames, or 3 s. The longest chain in the table, the rest of a fade-out
    // followed by a queued fade-in, needs less than 0.75 + 0.5 = 1.25 s.
    Settle();
    EXPECT_EQ(seen, c.events) << Names(seen);
    // No events means the state never moved, so the end is the starting state; otherwise it is the
    // last state reported.
    const State end = c.events.empty() ? c.from : c.events.back();
    EXPECT_EQ(visibility->State(), end);
    if (end == State::Visible || end == State::Invisible) {
        EXPECT_FLOAT_EQ(visibility->CurrentAlpha(), end == State::Visible ? 1.0f : 0.0f);
    }
    EXPECT_TRUE(visibility->IsIdle());
}

// Names for the two flags, so that a row reads as a request: kShow, kFaded stands for
// SetVisibility(true, false).
constexpr bool kShow = true, kHide = false, kInstant = true, kFaded = false;
using enum CharacterVisibility::VisibilityState;

// Five states against four requests make 20 rows. In the row FadingOut, kShow, kFaded the running
// fade ends first (Invisible), then the queued show starts (FadingIn) and completes (Visible). A
// request in the direction of the running fade adds no event of its own, so FadingIn with kShow
// lists just Visible.
INSTANTIATE_TEST_SUITE_P(
    Visibility, Table,
    ::testing::Values(TableCase{Visible, kShow, kInstant, {}},
                      TableCase{Visible, kShow, kFaded, {}},
                      TableCase{Visible, kHide, kInstant, {Invisible}},
                      TableCase{Visible, kHide, kFaded, {FadingOut, Invisible}},
                      TableCase{Invisible, kShow, kInstant, {Visible}},
                      TableCase{Invisible, kShow, kFaded, {FadingIn, Visible}},
                      TableCase{Invisible, kHide, kInstant, {}},
                      TableCase{Invisible, kHide, kFaded, {}},
                      // While a fade runs a request waits for its end (the fade's own event first).
                      TableCase{FadingIn, kShow, kInstant, {Visible}},
                      TableCase{FadingIn, kShow, kFaded, {Visible}},
                      TableCase{FadingIn, kHide, kInstant, {Visible, Invisible}},
                      TableCase{FadingIn, kHide, kFaded, {Visible, FadingOut, Invisible}},
                      TableCase{FadingOut, kShow, kInstant, {Invisible, Visible}},
                      TableCase{FadingOut, kShow, kFaded, {Invisible, FadingIn, Visible}},
                      TableCase{FadingOut, kHide, kInstant, {Invisible}},
                      TableCase{FadingOut, kHide, kFaded, {Invisible}},
                      // Semi-transparent counts as neither shown nor hidden.
                      TableCase{SemiTransparent, kShow, kInstant, {Visible}},
                      TableCase{SemiTransparent, kShow, kFaded, {FadingIn, Visible}},
                      TableCase{SemiTransparent, kHide, kInstant, {Invisible}},
                      TableCase{SemiTransparent, kHide, kFaded, {FadingOut, Invisible}}));

// The pending transition -------------------------------------------------------

TEST_F(Visibility, OfTwoRequestsDuringAFadeOnlyTheLaterRunsRightAfterItsEnd) {
    Enter(FadingOut);
    // The two shows differ in kind so that the events tell which one ran: the instant one would
    // give Invisible, Visible without a FadingIn between them.
    EXPECT_TRUE(visibility->SetVisibility(true, true));
    EXPECT_TRUE(visibility->SetVisibility(true, false));
    EXPECT_EQ(visibility->State(), FadingOut) << "nothing runs before the fade ends";
    Settle();
    // Fatal on a mismatch, because the next line indexes the first two entries.
    ASSERT_EQ(seen, (std::vector<State>{Invisible, FadingIn, Visible})) << Names(seen);
    EXPECT_EQ(frames[0], frames[1]) << "the queued fade-in starts in the fade-out's last frame";
}

// Hides asked for during a fade-out are accepted, since the character is already on its way out,
// but they neither replace nor cancel the show in the queue. This differs from two shows, where
// the later one takes the place of the earlier.
TEST_F(Visibility, AHideDuringAFadeOutLeavesTheQueuedShowWaiting) {
    Enter(FadingOut);
    EXPECT_TRUE(visibility->SetVisibility(true, false));
    EXPECT_TRUE(visibility->SetVisibility(false, false));
    EXPECT_TRUE(visibility->SetVisibility(false, true));
    Settle();
    EXPECT_EQ(seen, (std::vector<State>{Invisible, FadingIn, Visible})) << Names(seen);
}

TEST_F(Visibility, AListenerRequestFromAnInstantTransitionRunsWhenItEnds) {
    bool answered = false;
    // Starts as Visible so that the check for Invisible below can pass only if the listener really
    // ran and wrote it.
    State duringNested = Visible;
    visibility->CharacterVisibilityChanged.Add([&] {
        // The listener also hears the Visible event its own request causes, and this test makes it
        // answer just the first Invisible.
        if (visibility->State() != Invisible || answered) return;
        answered = visibility->SetVisibility(true, true);
        duringNested = visibility->State();
        EXPECT_FALSE(visibility->IsIdle()) << "idle is false while the event is raised";
    });
    // No frame is run in this test: the hide and the show queued by the listener are both finished
    // when this call returns.
    EXPECT_TRUE(visibility->SetVisibility(false, true));
    EXPECT_TRUE(answered);
    EXPECT_EQ(duringNested, Invisible) << "queued, not run inside the event";
    EXPECT_EQ(seen, (std::vector<State>{Invisible, Visible})) << Names(seen);
    EXPECT_EQ(visibility->State(), Visible);
}

TEST_F(Visibility, ListenersBouncingRequestsDoNotNest) {
    // Each instant change asks for the opposite a few times over; the chain
    // runs one after another, not inside each other.
    int bounces = 0;
    visibility->CharacterVisibilityChanged.Add([&] {
        // The 200th event makes no further request and so ends the chain. Odd events are hides and
        // even ones shows, one for each accepted request, and all of them happen within the single
        // call below.
        if (++bounces < 200) visibility->SetVisibility(visibility->State() != Visible, true);
    });
    EXPECT_TRUE(visibility->SetVisibility(false, true));
    EXPECT_EQ(bounces, 200);
    EXPECT_TRUE(visibility->IsIdle());
}

// Refusals ---------------------------------------------------------------------

TEST_F(Visibility, AShowOfABodyNotSpawnedIsRefusedAndQueuesNothing) {
    Enter(FadingOut);
    body->SetIsSpawned(false);
    EXPECT_FALSE(visibility->SetVisibility(true, false));
    EXPECT_FALSE(visibility->SetVisibility(true, true));
    // Spawned again before settling, so that a show wrongly kept in the queue would be allowed to
    // run and would appear in `seen`.
    body->SetIsSpawned(true);
    Settle();
    EXPECT_EQ(seen, (std::vector<State>{Invisible})) << Names(seen);
}

TEST_F(Visibility, AnAlwaysVisibleCharacterRefusesOnlyAFadedHide) {
    visibility->m_IsAlwaysVisible = true;
    EXPECT_FALSE(visibility->SetVisibility(false, false));
    Settle();
    EXPECT_TRUE(seen.empty()) << Names(seen);
    // The flag guards against fading out, while an instant hide still goes through and changes the
    // state at once.
    EXPECT_TRUE(visibility->SetVisibility(false, true));
    EXPECT_EQ(visibility->State(), Invisible);
}

TEST(VisibilityWithoutBody, AShowIsRefused) {
    engine::testing::TestWorld test{kFrame};
    // This object has no character controller, so there is no body that could count as spawned.
    // Hiding needs none and succeeds; showing is refused and leaves the state Invisible.
    auto& visibility = test.Create("Loose").AddComponent<CharacterVisibility>();
    EXPECT_TRUE(visibility.SetVisibility(false, true));
    EXPECT_FALSE(visibility.SetVisibility(true, true));
    EXPECT_EQ(visibility.State(), Invisible);
}

TEST(VisibilityOnAwake, ShowsAtCreationOnlyWhenTheBodyIsSpawned) {
    for (const bool spawned : {false, true}) {
        engine::testing::TestWorld test{kFrame};
        engine::GameObject& object = test.Create("Character");
        // Inactive while it is put together, so the awake step waits for SetActive(true), after
        // the body, the hidden state and the listener are in place.
        object.SetActive(false);
        object.AddComponent<Controllers::CharacterController>().SetIsSpawned(spawned);
        auto& visibility = object.AddComponent<CharacterVisibility>(
            [](CharacterVisibility& v) { v.m_SetVisibleOnAwake = true; });
        // Hidden first so that a show on awake is a real change. From Visible it would raise no
        // event, and the two cases could not be told apart by counting.
        visibility.SetVisibility(false, true);
        int events = 0;
        visibility.CharacterVisibilityChanged.Add([&] { ++events; });
        object.SetActive(true);
        // Checked without running a frame, so the show on awake has to be complete as soon as the
        // object becomes active.
        EXPECT_EQ(events, spawned ? 1 : 0) << spawned;
        EXPECT_EQ(visibility.State(), spawned ? Visible : Invisible) << spawned;
    }
}

// Fades ------------------------------------------------------------------------

struct FadeCase {
    // Becomes the suffix of the generated test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    bool visible;
    float delay;
    // Used for the expected frame count but not written to the component, whose durations come
    // from Build. A case therefore has to carry kFadeIn when showing and kFadeOut when hiding.
    float duration;
    float startAlpha;
    float endAlpha;
};

class FadeTiming : public Visibility, public ::testing::WithParamInterface<FadeCase> {};

// Traced for OutDelayed: the 0.5 s delay holds alpha at 1 for 4 frames, and the 0.75 s fade then
// takes 6. The loop checks five of them, the pause is tested before the sixth, and the sixth lands
// on 0.
TEST_P(FadeTiming, HoldsForTheDelayThenMovesForTheDurationOnScaledTime) {
    const FadeCase& c = GetParam();
    // Starts from the opposite state, since a request for the current state would start no fade.
    Enter(c.visible ? Invisible : Visible);
    (c.visible ? visibility->m_DelayBeforeFadeIn : visibility->m_DelayBeforeFadeOut) = c.delay;
    ASSERT_TRUE(visibility->SetVisibility(c.visible, false));
    // The event is raised within SetVisibility itself, before any frame. at() throws if there was
    // none, where operator[] would read past the end.
    EXPECT_FLOAT_EQ(alphas.at(0), c.startAlpha) << "the first event sees the start alpha";
    const int delayFrames = static_cast<int>(std::lround(c.delay / kFrame));
    const int fadeFrames = static_cast<int>(std::lround(c.duration / kFrame));
    Frames(delayFrames);
    EXPECT_FLOAT_EQ(visibility->CurrentAlpha(), c.startAlpha) << "still in the delay";
    float previous = c.startAlpha;
    // Stops one frame short of the end, so the last step is left for after the pause. Each frame
    // has to move alpha further from its start, which rules out both a stall and a step back.
    for (int i = 1; i < fadeFrames; ++i) {
        Frames(1);
        const float alpha = visibility->CurrentAlpha();
        EXPECT_GT(std::abs(alpha - c.startAlpha), std::abs(previous - c.startAlpha)) << i;
        EXPECT_GT(std::abs(c.endAlpha - alpha), 0.0f) << "not yet at the end, frame " << i;
        previous = alpha;
        EXPECT_FALSE(visibility->IsIdle());
    }
    // Paused game time holds the fade.
    test.world().clock().SetTimeScale(0);
    // Ten frames are far more than the one still missing, so a fade running on unscaled time would
    // finish here and fail the check.
    Frames(10);
    EXPECT_FLOAT_EQ(visibility->CurrentAlpha(), previous);
    test.world().clock().SetTimeScale(1);
    // The one frame left completes the fade, which shows that the pause used up none of its time.
    Frames(1);
    EXPECT_FLOAT_EQ(visibility->CurrentAlpha(), c.endAlpha);
    EXPECT_EQ(visibility->State(), c.visible ? Visible : Invisible);
    EXPECT_TRUE(visibility->IsIdle());
}

INSTANTIATE_TEST_SUITE_P(Visibility, FadeTiming,
                         ::testing::Values(FadeCase{"In", true, 0, kFadeIn, 0, 1},
                                           FadeCase{"InDelayed", true, 0.25f, kFadeIn, 0, 1},
                                           FadeCase{"Out", false, 0, kFadeOut, 1, 0},
                                           FadeCase{"OutDelayed", false, 0.5f, kFadeOut, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Semi-transparency ------------------------------------------------------------

TEST_F(Visibility, SemiTransparentSetsItsAlphaAndAShowFromItFadesUpFromZero) {
    visibility->SetAsSemiTransparent();
    EXPECT_EQ(seen, (std::vector<State>{SemiTransparent}));
    EXPECT_FLOAT_EQ(alphas.back(), CharacterVisibility::kSemiTransparentAlpha);
    Forget();
    ASSERT_TRUE(visibility->SetVisibility(true, false));
    EXPECT_EQ(seen.at(0), FadingIn);
    // The alpha was recorded inside the FadingIn event, so it is already 0 when listeners hear of
    // the fade, not a frame later.
    EXPECT_FLOAT_EQ(alphas.at(0), 0) << "the alpha drops before fading up";
}

TEST_F(Visibility, SemiTransparentDuringAFadeLetsTheFadeFinishOverIt) {
    Enter(FadingIn);
    const float before = visibility->CurrentAlpha();
    // Changes the reported state at once but does not stop the fade. The fade goes on writing
    // alpha, and its end moves the state on to Visible, which is why no FadingIn event appears
    // below.
    visibility->SetAsSemiTransparent();
    EXPECT_EQ(visibility->State(), SemiTransparent);
    EXPECT_FALSE(visibility->IsIdle()) << "the fade still runs";
    Frames(1);
    EXPECT_GT(visibility->CurrentAlpha(), before) << "the fade keeps writing the alpha";
    Settle();
    EXPECT_EQ(seen, (std::vector<State>{SemiTransparent, Visible})) << Names(seen);
    EXPECT_FLOAT_EQ(visibility->CurrentAlpha(), 1);
}

// Blink ------------------------------------------------------------------------

TEST_F(Visibility, BlinkSwingsFromTheCurrentAlphaToOneAndBackThenCallsBack) {
    visibility->SetAsSemiTransparent();
    Forget();
    int completed = 0;
    double completedAt = -1;
    visibility->BlinkFromCurrentAlpha(2, [&] {
        ++completed;
        completedAt = test.clock().Time();
    });
    const double start = test.clock().Time();
    // Each starts at the far end of the range, so the first sample replaces both.
    float low = 1, high = 0;
    // The limit of 3 s keeps the test from hanging if the callback never comes; the count of 1
    // below then fails instead.
    while (completed == 0 && test.clock().Time() - start < 3) {
        Frames(1);
        low = std::min(low, visibility->CurrentAlpha());
        high = std::max(high, visibility->CurrentAlpha());
    }
    EXPECT_EQ(completed, 1);
    // Six legs of 0.3 s for two seconds.
    EXPECT_NEAR(completedAt - start, 1.8, kFrame);
    // A leg of 0.3 s is 2.4 frames, so its turning point can fall between two samples. The
    // tolerance allows for that.
    EXPECT_NEAR(low, CharacterVisibility::kSemiTransparentAlpha, 0.05);
    EXPECT_NEAR(high, 1, 0.05);
    EXPECT_TRUE(seen.empty()) << "a blink changes no state: " << Names(seen);
    EXPECT_EQ(visibility->State(), SemiTransparent);
}

TEST_F(Visibility, AnInstantTransitionStopsABlink) {
    visibility->SetAsSemiTransparent();
    int completed = 0;
    visibility->BlinkFromCurrentAlpha(2, [&] { ++completed; });
    // Two frames are 0.25 s, still inside the blink's first leg.
    Frames(2);
    ASSERT_TRUE(visibility->SetVisibility(true, true));
    // Settling for 3 s outlasts the 2 s blink, so one that was still running would have called
    // back by now. A blink that is cut short does not call back at all.
    Settle();
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(visibility->CurrentAlpha(), 1);
}

TEST_F(Visibility, AShortBlinkStillSwingsOnce) {
    visibility->SetAsSemiTransparent();
    int completed = 0;
    visibility->BlinkFromCurrentAlpha(0.1f, [&] { ++completed; });
    // The requested 0.1 s is less than one leg of 0.3 s, yet one whole leg is run, and 4 frames
    // (0.5 s) cover it. A single leg goes up without coming back, so alpha ends at 1.
    Frames(4);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(visibility->CurrentAlpha(), 1);
}

// Deactivation -----------------------------------------------------------------

TEST_F(Visibility, AFadeCutShortByDeactivationLandsOnItsEndWhenActiveAgain) {
    Enter(FadingOut);
    // Disabling stops the fade without finishing it: the 24 frames that follow would otherwise
    // complete it several times over.
    visibility->SetEnabled(false);
    Settle();
    EXPECT_EQ(visibility->State(), FadingOut) << "the fade stopped where it stood";
    // A disabled component still takes requests. The cut fade counts as running, so the show has
    // to wait for it.
    EXPECT_TRUE(visibility->SetVisibility(true, false)) << "queued behind the cut fade";
    visibility->SetEnabled(true);
    Settle();
    // After enabling, the cut fade-out first reports its end as Invisible, and only then does the
    // queued fade-in start, the same order as without the interruption.
    EXPECT_EQ(seen, (std::vector<State>{Invisible, FadingIn, Visible})) << Names(seen);
    EXPECT_TRUE(visibility->IsIdle());
}

TEST_F(Visibility, DestroyedMidFadeRaisesNothingMore) {
    Enter(FadingIn);
    // `visibility` must not be used after this. The check below reads just `seen`, which belongs
    // to the fixture and not to the destroyed object.
    engine::Destroy(visibility->gameObject());
    Settle();
    EXPECT_TRUE(seen.empty()) << Names(seen);
}

}  // namespace
}  // namespace Corvale::Character::Visual
