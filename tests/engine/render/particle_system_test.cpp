// Particle system playback on the clock.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

// Play on awake is switched off so that a system is silent until the test plays it and the play
// count starts at 0. With the default numbers emission lasts 1 s and the last particles are gone
// at 1.5 s.
ParticleSystem& MakeSystem(TestWorld& test, const char* name, bool looping, float duration = 1.0f,
                           float lifetime = 0.5f, Transform* parent = nullptr) {
    return test.Create(name, parent).AddComponent<ParticleSystem>([&](ParticleSystem& s) {
        s.m_Looping = looping;
        s.m_Duration = duration;
        s.m_StartLifetime = lifetime;
        s.m_PlayOnAwake = false;
    });
}

// The state expected at one time. Moments have to be listed in rising order, because the clock is
// only stepped forward.
struct Moment {
    double at;  // scaled seconds after Play
    bool playing;
    bool alive;
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct PlaybackCase {
    const char* name;
    bool looping;
    std::vector<Moment> moments;
};

class Playback : public ::testing::TestWithParam<PlaybackCase> {};

TEST_P(Playback, PlaysForItsDurationThenParticlesFade) {
    TestWorld test(0.05);
    ParticleSystem& system = MakeSystem(test, "Burst", GetParam().looping);
    EXPECT_TRUE(system.IsStopped());
    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    const double start = test.clock().Time();
    for (const Moment& m : GetParam().moments) {
        // Each step covers what is left to the next moment, for example 0.1 s between 0.9 and 1.0.
        // The listed times are multiples of the 0.05 s frame. If a step fails, the states that
        // follow mean nothing, so the test stops.
        ASSERT_TRUE(test.StepScaledSeconds(start + m.at - test.clock().Time()));
        SCOPED_TRACE(::testing::Message() << "at " << m.at);
        EXPECT_EQ(system.IsPlaying(), m.playing);
        EXPECT_EQ(system.IsAlive(), m.alive);
    }
    // Looping past the duration does not count as another play.
    EXPECT_EQ(system.PlayCount(), 1);
}

// The single run stops emitting at exactly 1.0 s. Particles born just before that live 0.5 s more,
// so it is alive at 1.45 and not at 1.5. The looping system is followed to 7.3 s, past seven whole
// durations.
INSTANTIATE_TEST_SUITE_P(
    ParticleSystem, Playback,
    ::testing::Values(
        PlaybackCase{
            "Once",
            false,
            {{0.9, true, true}, {1.0, false, true}, {1.45, false, true}, {1.5, false, false}}},
        PlaybackCase{"Looping", true, {{0.9, true, true}, {1.0, true, true}, {7.3, true, true}}}),
    [](const auto& info) { return info.param.name; });

TEST(ParticleSystem, StopLetsParticlesLiveOnUnlessCleared) {
    TestWorld test(0.05);
    ParticleSystem& system = MakeSystem(test, "Smoke", true);
    system.Play();
    test.StepScaledSeconds(0.2);
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    // At 0.5 s, particles from before the stop at 0.2 s may live until 0.7 s. They are still
    // there, so it is Clear that removes them.
    test.StepScaledSeconds(0.3);
    EXPECT_TRUE(system.IsAlive());
    system.Clear();
    EXPECT_FALSE(system.IsAlive());

    system.Play();
    system.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_EQ(system.PlayCount(), 2);
}

TEST(ParticleSystem, ClearKeepsEmissionRunning) {
    TestWorld test;
    ParticleSystem& system = MakeSystem(test, "Sparks", false);
    system.Play();
    // Clear removes particles but does not stop emission, and an emitting system counts as alive
    // even with none left.
    system.Clear();
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
}

TEST(ParticleSystem, PlayOnAPlayingSystemCountsButDoesNotRestart) {
    TestWorld test(0.05);
    ParticleSystem& system = MakeSystem(test, "Hit", false);
    system.Play();
    test.StepScaledSeconds(0.6);
    system.Play();
    EXPECT_EQ(system.PlayCount(), 2);
    // 0.6 + 0.45 = 1.05 s, just past the first run's end. Had the second Play restarted the
    // system, it would go on until 1.6 s.
    test.StepScaledSeconds(0.45);
    EXPECT_FALSE(system.IsPlaying());  // still the first run's second
}

TEST(ParticleSystem, PauseFreezesAndPlayResumes) {
    TestWorld test(0.05);
    ParticleSystem& system = MakeSystem(test, "Dust", false);
    system.Play();
    test.StepScaledSeconds(0.4);
    system.Pause();
    EXPECT_TRUE(system.IsPaused());
    EXPECT_FALSE(system.IsPlaying());
    // Far longer than duration and lifetime together, so a system that was not frozen would be
    // dead by now.
    test.StepScaledSeconds(5);
    EXPECT_TRUE(system.IsAlive());
    EXPECT_NEAR(system.Time(), 0.4f, 1e-4f);
    system.Play();
    // Playback goes on from 0.4: it reaches 0.95, still emitting, and the next 0.05 completes the
    // 1 s duration.
    test.StepScaledSeconds(0.55);
    EXPECT_TRUE(system.IsPlaying());
    test.StepScaledSeconds(0.05);
    EXPECT_FALSE(system.IsPlaying());
}

TEST(ParticleSystem, RunsOnScaledTimeUnlessToldOtherwise) {
    TestWorld test(0.05);
    ParticleSystem& scaled = MakeSystem(test, "Scaled", false);
    ParticleSystem& unscaled = MakeSystem(test, "Unscaled", false);
    unscaled.m_UseUnscaledTime = true;
    scaled.Play();
    unscaled.Play();
    // Scaled time now stands still while 2 s of real time pass, enough to end the 1 s run of the
    // unscaled system.
    test.world().clock().SetTimeScale(0);
    test.StepRealSeconds(2);
    EXPECT_TRUE(scaled.IsPlaying());
    EXPECT_FALSE(unscaled.IsPlaying());
}

TEST(ParticleSystem, PlayOnAwakeFollowsActivationAndDeactivationClears) {
    TestWorld test;
    GameObject& object = test.Create("Effect");
    // Deactivated before the component is added, so play on awake has no active object to act on
    // yet.
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>([](ParticleSystem& s) {
        s.m_PlayOnAwake = true;
        s.m_StartLifetime = 10;
    });
    system.Play();  // ignored: the object is inactive
    EXPECT_EQ(system.PlayCount(), 0);
    EXPECT_FALSE(system.IsPlaying());

    object.SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
    // One, not two: the call ignored above was not kept for later, and this play comes from the
    // activation.
    EXPECT_EQ(system.PlayCount(), 1);
    object.SetActive(false);
    // No time has passed and the lifetime is 10 s, so the particles are gone because of the
    // deactivation, not their age. The next activation plays again and makes the count 2.
    EXPECT_FALSE(system.IsAlive());
    object.SetActive(true);
    EXPECT_EQ(system.PlayCount(), 2);
}

TEST(ParticleSystem, WithChildrenReachesActiveChildSystems) {
    TestWorld test(0.05);
    ParticleSystem& root = MakeSystem(test, "Root", false);
    // The child emits for 2 s against the root's 1 s, so there is a span in which only the child
    // is active.
    ParticleSystem& child = MakeSystem(test, "Child", false, 2.0f, 0.5f, &root.transform());
    ParticleSystem& off = MakeSystem(test, "Off", false, 1.0f, 0.5f, &root.transform());
    off.gameObject().SetActive(false);

    root.Play();
    EXPECT_EQ(root.PlayCount(), 1);
    EXPECT_EQ(child.PlayCount(), 1);
    EXPECT_EQ(off.PlayCount(), 0);
    // The root's last particles went at 1.5 s, while the child emits until 2.0 s. IsAlive(false)
    // looks at the root alone; by default the children count too.
    test.StepScaledSeconds(1.6);
    EXPECT_FALSE(root.IsAlive(false));
    EXPECT_TRUE(root.IsAlive());  // the child still emits

    // Passing false limits the stop to the root; the next call passes true and ends the child as
    // well.
    root.Stop(false);
    EXPECT_TRUE(child.IsPlaying());
    root.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(root.IsAlive());

    root.Play(false);
    EXPECT_EQ(child.PlayCount(), 1);
}

// A component that plays the effect from its frame hook: the duration counts
// from that frame's time, not from the frame before.
class Trigger : public Behaviour {
public:
    Ref<ParticleSystem> system;
    int frame = 0;

protected:
    void OnUpdate() override {
        // Equality makes this play once, in the third update, and not again in later frames.
        if (++frame == 3) system->Play();
    }
};

TEST(ParticleSystem, DurationCountsFromTheFrameThatPlayedIt) {
    TestWorld test(0.1);
    ParticleSystem& system = MakeSystem(test, "Burst", false, 0.5f);
    test.Create("Trigger").AddComponent<Trigger>(
        [&](Trigger& t) { t.system = Ref<ParticleSystem>(&system); });
    // Played in frame 3, at 0.3 s, the 0.5 s run ends at 0.8 s. After four more frames 0.4 s have
    // passed and it still plays; frame 8 ends it. Counting from frame 2 would end it one frame
    // early.
    test.Frames(3);
    ASSERT_TRUE(system.IsPlaying());
    test.Frames(4);
    EXPECT_TRUE(system.IsPlaying());
    test.Frame();
    EXPECT_FALSE(system.IsPlaying());
}

}  // namespace
}  // namespace engine
