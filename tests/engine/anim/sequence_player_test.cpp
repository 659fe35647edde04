// The sequence player: play, pause, stop, the stopped event, length, wrap
// modes and the time base.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/sequence_player.h"
#include "engine/core/world.h"
#include "engine/testing/test_world.h"
#include "tests/engine/anim/probe.h"

namespace engine {
namespace {

using animtest::Probe;
using ::testing::ElementsAre;
using testing::TestWorld;

// The object under test with its recorder and its player. The raw pointers own nothing and refer
// into the TestWorld given to MakeStage, so a Stage must not be used after that world is gone.
struct Stage {
    GameObject* object;
    Probe* probe;
    SequencePlayer* player;
    // Shared with the Stopped listener, which may run as the world is torn down.
    std::shared_ptr<int> stopCount = std::make_shared<int>(0);
    int Stops() const { return *stopCount; }
};

Stage MakeStage(TestWorld& test, std::string sequence, SequenceWrap wrap = SequenceWrap::None) {
    Stage stage;
    GameObject& object = test.Create("Tutorial");
    stage.object = &object;
    stage.probe = &object.AddComponent<Probe>();
    // The callback sets the fields as part of adding the component, not after AddComponent has
    // returned.
    stage.player = &object.AddComponent<SequencePlayer>([&](SequencePlayer& p) {
        p.m_Sequence = std::move(sequence);
        p.m_Wrap = wrap;
    });
    // The listener holds its own shared pointer to the counter, not a reference to stage, which is
    // a local and would dangle once this function returns. Copies of the Stage share the same
    // counter.
    stage.player->Stopped.Add([count = stage.stopCount](SequencePlayer&) { ++*count; });
    return stage;
}

TEST(SequencePlayer, PlayPauseResumeAndStop) {
    TestWorld test;
    Stage stage = MakeStage(test, "test-intro");
    SequencePlayer& player = *stage.player;
    EXPECT_DOUBLE_EQ(player.Length(), 2.0);
    EXPECT_EQ(player.State(), SequenceState::Stopped);

    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    // The first 0.6 s of the 2 s sequence pass the start and half marks but not the end mark.
    test.StepScaledSeconds(0.6);
    EXPECT_THAT(stage.probe->Names(), ElementsAre("Mark(start)", "Mark(half)"));
    EXPECT_NEAR(player.Time(), 0.6, 1e-4);

    player.Pause();
    EXPECT_EQ(player.State(), SequenceState::Paused);
    // A full second passes while paused and must not count: the 0.2 s played after resuming lead
    // to 0.8, not 1.8.
    test.StepScaledSeconds(1.0);
    EXPECT_NEAR(player.Time(), 0.6, 1e-4);

    player.Play();  // resumes where it paused
    test.StepScaledSeconds(0.2);
    EXPECT_NEAR(player.Time(), 0.8, 1e-4);
    EXPECT_EQ(stage.Stops(), 0);

    player.Stop();
    EXPECT_EQ(player.State(), SequenceState::Stopped);
    EXPECT_EQ(player.Time(), 0);
    EXPECT_EQ(stage.Stops(), 1);
    player.Stop();
    EXPECT_EQ(stage.Stops(), 1);  // already stopped: no second event

    player.Play();  // from the start again
    // Stop has reset the time to 0, so a single frame reaches the start mark again: one from the
    // first run and one from this.
    test.Frame();
    EXPECT_EQ(stage.probe->Count("Mark(start)"), 2);
}

TEST(SequencePlayer, TheEndByWrapMode) {
    // How long to play a sequence of 2 s with one wrap mode, and what must hold afterwards. The
    // marks are compared in order and in full, so an extra or repeated event fails the case.
    struct Case {
        SequenceWrap wrap;
        double seconds;
        SequenceState state;
        std::vector<std::string> marks;
        int stops;
    };
    // The times all lie past the 2 s length. None stops by itself and raises Stopped once. Hold
    // has fired its end mark once but still counts as playing, without a stop. Loop at 2.6 s is
    // 0.6 s into its second pass, so start and half come again, the end does not, and wrapping
    // raises no Stopped.
    const std::vector<Case> cases = {
        {SequenceWrap::None,
         2.5,
         SequenceState::Stopped,
         {"Mark(start)", "Mark(half)", "Mark(end)"},
         1},
        {SequenceWrap::Hold,
         3.0,
         SequenceState::Playing,
         {"Mark(start)", "Mark(half)", "Mark(end)"},
         0},
        {SequenceWrap::Loop,
         2.6,
         SequenceState::Playing,
         {"Mark(start)", "Mark(half)", "Mark(end)", "Mark(start)", "Mark(half)"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.wrap));
        // A new world for each case keeps marks and stop counts from carrying over to the next.
        TestWorld test;
        Stage stage = MakeStage(test, "test-intro", c.wrap);
        stage.player->Play();
        test.StepScaledSeconds(c.seconds);
        EXPECT_EQ(stage.player->State(), c.state);
        EXPECT_EQ(stage.probe->Names(), c.marks);
        EXPECT_EQ(stage.Stops(), c.stops);
    }
}

TEST(SequencePlayer, HoldKeepsTheLengthAndAJumpBackPlaysOn) {
    TestWorld test;
    Stage stage = MakeStage(test, "test-intro", SequenceWrap::Hold);
    stage.player->Play();
    test.StepScaledSeconds(2.5);
    EXPECT_DOUBLE_EQ(stage.player->Time(), 2.0);
    // A held player still advances: from 1.9, another 0.2 s crosses the end at 2.0 again, so the
    // end mark fires a second time.
    stage.player->SetTime(1.9);
    test.StepScaledSeconds(0.2);
    EXPECT_EQ(stage.probe->Count("Mark(end)"), 2);
    // A time past the end is clamped to the length, here from 5 to 2.0.
    stage.player->SetTime(5);
    EXPECT_DOUBLE_EQ(stage.player->Time(), 2.0);
}

TEST(SequencePlayer, RealTimePlayersRunWhileTheGameIsFrozen) {
    TestWorld test;
    Stage scaled = MakeStage(test, "test-intro");
    Stage real = MakeStage(test, "test-intro");
    // The two players differ only in this flag, so at time scale 0 any difference between them
    // comes from the time base.
    real.player->m_UnscaledTime = true;
    test.world().clock().SetTimeScale(0);
    scaled.player->Play();
    real.player->Play();
    test.StepRealSeconds(1.0);
    EXPECT_EQ(scaled.player->Time(), 0);
    EXPECT_NEAR(real.player->Time(), 1.0, 1e-4);
    // 1.0 + 1.1 = 2.1 s of real time passes the 2 s length, so the real-time player ends by itself
    // while the scaled one has not moved.
    test.StepRealSeconds(1.1);
    EXPECT_EQ(real.Stops(), 1);
    EXPECT_EQ(scaled.Stops(), 0);
}

TEST(SequencePlayer, DeactivationStopsItAndInactivePlayersRefusePlay) {
    TestWorld test;
    Stage stage = MakeStage(test, "test-intro");
    stage.player->Play();
    test.StepScaledSeconds(0.3);
    // Deactivating acts like Stop: the state changes at once and the event is raised.
    stage.object->SetActive(false);
    EXPECT_EQ(stage.player->State(), SequenceState::Stopped);
    EXPECT_EQ(stage.Stops(), 1);
    stage.player->Play();
    EXPECT_EQ(stage.player->State(), SequenceState::Stopped);
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "Play while inactive"));
    stage.object->SetActive(true);
    stage.player->Play();
    test.Frame();
    // One mark from before the deactivation and one from the last Play; the refused Play in
    // between added none.
    EXPECT_EQ(stage.probe->Count("Mark(start)"), 2);
}

TEST(SequencePlayer, SettingASequenceStopsTheOneThatPlays) {
    TestWorld test;
    Stage stage = MakeStage(test, "");
    SequencePlayer& player = *stage.player;
    EXPECT_EQ(player.Length(), 0);
    player.Play();
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "Play without a sequence"));
    EXPECT_EQ(player.State(), SequenceState::Stopped);

    ASSERT_TRUE(player.SetSequence("test-intro"));
    player.Play();
    test.StepScaledSeconds(0.3);
    // Setting the sequence stops the player even when the name is the one already playing. The
    // count of 1 also shows that neither the refused Play nor the first SetSequence, made while
    // stopped, raised the event.
    ASSERT_TRUE(player.SetSequence("test-intro"));
    EXPECT_EQ(player.State(), SequenceState::Stopped);
    EXPECT_EQ(stage.Stops(), 1);
}

TEST(SequencePlayer, PlayOnAwakeStartsAtActivation) {
    TestWorld test;
    GameObject& object = test.Create("Intro");
    // The object is inactive before the player is added, so the frame below can show that play on
    // awake waits for activation.
    object.SetActive(false);
    Probe& probe = object.AddComponent<Probe>();
    SequencePlayer& player = object.AddComponent<SequencePlayer>([](SequencePlayer& p) {
        p.m_Sequence = "test-intro";
        p.m_PlayOnAwake = true;
    });
    test.Frame();
    EXPECT_FALSE(player.IsPlaying());
    object.SetActive(true);
    // Playing begins within SetActive itself, before the next frame; the mark is checked after a
    // frame has run.
    EXPECT_TRUE(player.IsPlaying());
    test.Frame();
    EXPECT_THAT(probe.Names(), ElementsAre("Mark(start)"));
}

}  // namespace
}  // namespace engine
