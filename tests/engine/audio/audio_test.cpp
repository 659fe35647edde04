// Sounds and playlists: voices on real time, fades that outlive scene changes,
// the master mute and the record of plays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/schedule/scheduler.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::TestWorld;

// Gives each test its own world with the test sounds and playlists loaded. Members are initialized
// in order of declaration, so test must stay above audio, which refers into it.
struct AudioTest : ::testing::Test {
    TestWorld test;
    AudioSystem& audio = test.world().System<AudioSystem>();

    void SetUp() override {
        // A fatal failure here makes the test body be skipped, so the tests can rely on both files
        // being loaded.
        ASSERT_TRUE(audio.LoadSounds("audio/test-sounds.json"));
        ASSERT_TRUE(audio.LoadPlaylists("audio/test-playlists.json"));
    }
    // Stops scaled time only. Real time, which RealNow reads, goes on, so a test can tell which of
    // the two drives a voice or a fade.
    void Freeze() { test.world().clock().SetTimeScale(0); }
    double RealNow() const { return test.clock().UnscaledTime(); }
};

TEST_F(AudioTest, PlayByNameRecordsVolumePitchAndFrame) {
    test.Frames(3);
    SoundHandle click = Audio::Play("Click", 0.7f, 1.25f);
    ASSERT_TRUE(click.IsPlaying());
    EXPECT_EQ(click.Get()->clip, "click_a");
    // The voice plays at 0.7 * 0.5 = 0.35, while the record below keeps the requested 0.7.
    EXPECT_FLOAT_EQ(audio.VoiceVolume(click), 0.7f * 0.5f);  // the group's volume applies

    ASSERT_EQ(audio.Plays().size(), 1u);
    const PlayRecord& record = audio.Plays()[0];
    EXPECT_EQ(record.name, "Click");
    EXPECT_EQ(record.clip, "click_a");
    EXPECT_EQ(record.playlist, "");
    EXPECT_FLOAT_EQ(record.volume, 0.7f);
    EXPECT_FLOAT_EQ(record.pitch, 1.25f);
    EXPECT_EQ(record.frame, 3);
    EXPECT_DOUBLE_EQ(record.time, test.clock().Time());
    EXPECT_TRUE(record.audible);
    EXPECT_EQ(audio.PlayCount("Click"), 1);
}

TEST_F(AudioTest, AGroupPlaysItsClipsInTurn) {
    std::vector<std::string> clips;
    // No frame runs between the plays, so all four voices overlap. The fourth play wraps round to
    // the first of the three clips.
    for (int i = 0; i < 4; ++i) clips.push_back(audio.Play("Footstep").Get()->clip);
    EXPECT_THAT(clips, ElementsAre("step_1", "step_2", "step_3", "step_1"));
    EXPECT_EQ(audio.PlayingCount("Footstep"), 4);
}

TEST_F(AudioTest, VoicesEndByThemselvesOnRealTimeByPitch) {
    Freeze();
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(pitch);
        const double start = RealNow();
        SoundHandle voice = audio.Play("Click", 1, pitch);
        ASSERT_TRUE(test.StepUntil([&] { return !voice.IsPlaying(); }, 600));
        // The clip lasts 0.2 s at pitch 1, so the voices last 0.2, 0.1 and 0.4 s. The end is
        // noticed on a frame, hence the tolerance of one real frame.
        EXPECT_NEAR(RealNow() - start, 0.2 / pitch, test.RealDelta() + 1e-6);
        // The handle of an ended voice can still be queried and reports a volume of 0.
        EXPECT_EQ(audio.VoiceVolume(voice), 0);
    }
    EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(AudioTest, ALoopingVoicePlaysUntilFadedOrStopped) {
    SoundHandle alarm = audio.Play("Alarm");
    SoundHandle other = audio.Play("Alarm");
    test.StepRealSeconds(5);
    EXPECT_TRUE(alarm.IsPlaying());
    Freeze();
    // The fade belongs to this one voice: the other voice of the same group plays on after it
    // ends.
    audio.FadeOut(alarm, 1.0);
    test.StepRealSeconds(0.5);
    EXPECT_NEAR(audio.VoiceVolume(alarm), 0.5f, 0.02f);
    // 0.5 + 0.51 = 1.01 s, just past the 1 s fade, so rounding in the frame steps cannot leave the
    // voice alive.
    test.StepRealSeconds(0.51);
    EXPECT_FALSE(alarm.IsPlaying());
    EXPECT_TRUE(other.IsPlaying());
    audio.Stop(other);
    EXPECT_FALSE(other.IsPlaying());
    audio.FadeOut(other, 1.0);  // an ended voice: nothing happens
    audio.Stop(SoundHandle());
}

TEST_F(AudioTest, AnUnknownNameWarnsOnceAndStartsNothing) {
    SoundHandle none = audio.Play("Kazoo");
    // The warning is given once for each unknown name, so this second play adds neither a warning
    // nor a record.
    audio.Play("Kazoo", 0.5f);
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(test.log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "no sound group 'Kazoo'"));
    EXPECT_TRUE(audio.Plays().empty());
    EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(AudioTest, ANonPositivePitchWarnsAndPlaysAtOne) {
    // A voice lasts its clip's length divided by the pitch, which has no finite result at 0; the
    // voice therefore runs at 1.
    SoundHandle voice = audio.Play("Click", 1, 0);
    ASSERT_TRUE(voice.IsPlaying());
    EXPECT_FLOAT_EQ(voice.Get()->pitch, 1.0f);
    EXPECT_FLOAT_EQ(audio.Plays().back().pitch, 0.0f);  // recorded as asked
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "pitch 0 of 'Click'"));
}

TEST_F(AudioTest, PlaylistFadesRunOnRealTimeAtTimeScaleZero) {
    Freeze();
    ASSERT_TRUE(audio.PlayTrack("Music", "Chase", 1.0));
    EXPECT_TRUE(audio.IsPlaylistPlaying("Music"));
    EXPECT_EQ(audio.PlaylistTrack("Music"), "Chase");
    // The track is current as soon as PlayTrack returns, but a fade-in starts it from silence.
    EXPECT_FLOAT_EQ(audio.PlaylistVolume("Music"), 0.0f);
    test.StepRealSeconds(0.5);
    EXPECT_NEAR(audio.PlaylistVolume("Music"), 0.5f, 0.02f);
    test.StepRealSeconds(0.5);
    EXPECT_FLOAT_EQ(audio.PlaylistVolume("Music"), 1.0f);

    audio.StopPlaylist("Music", 1.0);
    test.StepRealSeconds(0.5);
    EXPECT_NEAR(audio.PlaylistVolume("Music"), 0.5f, 0.02f);
    // A playlist that is fading out still counts as playing; it loses its track only when the fade
    // has finished.
    EXPECT_TRUE(audio.IsPlaylistPlaying("Music"));
    test.StepRealSeconds(0.51);
    EXPECT_FALSE(audio.IsPlaylistPlaying("Music"));
    EXPECT_EQ(audio.PlaylistTrack("Music"), "");
    // Scaled time never left 0, so both fades ran on real time alone.
    EXPECT_EQ(test.clock().Time(), 0);
}

TEST_F(AudioTest, FadesAndVoicesSurviveKillAllAndSceneChanges) {
    Freeze();
    audio.PlayTrack("Music", "Chase", 1.0);
    SoundHandle alarm = audio.Play("Alarm");
    SoundHandle fading = audio.Play("Alarm");
    audio.FadeOut(fading, 1.0);
    bool delayedRan = false;
    // A real-time task of the ordinary scheduler, for contrast: KillAll must remove it but leave
    // the audio fades alone.
    Schedule::After(0.5, [&] { delayedRan = true; }, {TimeBase::Real});
    test.StepRealSeconds(0.25);

    // The count of 1 is the task above. The three fades and voices in progress are not among the
    // tasks that KillAll ends.
    EXPECT_EQ(Schedule::KillAll(), 1);
    test.world().NotifySceneChange();
    // 0.25 s before and 0.25 s after the scene change make half of the 1 s fades, so both volumes
    // are near 0.5. A restarted fade would be only a quarter through.
    test.StepRealSeconds(0.25);
    EXPECT_NEAR(audio.PlaylistVolume("Music"), 0.5f, 0.02f);
    EXPECT_NEAR(audio.VoiceVolume(fading), 0.5f, 0.02f);
    test.StepRealSeconds(0.51);
    EXPECT_FALSE(delayedRan);
    EXPECT_FLOAT_EQ(audio.PlaylistVolume("Music"), 1.0f);
    EXPECT_FALSE(fading.IsPlaying());
    EXPECT_TRUE(alarm.IsPlaying());
    EXPECT_TRUE(audio.IsPlaylistPlaying("Music"));
}

TEST_F(AudioTest, TracksThatDoNotLoopGiveWayToTheNext) {
    audio.PlayTrack("Music", "Intro");
    EXPECT_FLOAT_EQ(audio.PlaylistVolume("Music"), 1.0f);  // no fade-in: full at once
    test.StepRealSeconds(0.5);
    audio.PlayTrack("Music", "Intro", 0.25);  // already playing: goes on, not restarted
    // Intro has now run 0.5 + 0.55 = 1.05 s and is over. Had the second PlayTrack restarted it, it
    // would be at 0.55 s.
    test.StepRealSeconds(0.55);
    EXPECT_EQ(audio.PlaylistTrack("Music"), "Outro");
    test.StepRealSeconds(0.5);
    EXPECT_FALSE(audio.IsPlaylistPlaying("Music"));
    // The second request counts as a play although it restarted nothing.
    EXPECT_EQ(audio.PlayCount("Intro"), 2);
    EXPECT_EQ(audio.PlayCount("Outro"), 0);  // moving on by itself is not a play
}

TEST_F(AudioTest, PlayingAgainDuringAStopFadeCancelsTheStop) {
    audio.PlayTrack("Music", "Chase");
    audio.StopPlaylist("Music", 1.0);
    test.StepRealSeconds(0.5);
    audio.PlayTrack("Music", "Chase", 0.5);  // from the current volume back up
    EXPECT_NEAR(audio.PlaylistVolume("Music"), 0.5f, 0.02f);
    // Longer than the 0.5 s that were left of the stop fade, so a stop that was still pending
    // would have ended the playlist by now.
    test.StepRealSeconds(1.0);
    EXPECT_TRUE(audio.IsPlaylistPlaying("Music"));
    EXPECT_FLOAT_EQ(audio.PlaylistVolume("Music"), 1.0f);

    audio.FadePlaylist("Music", 0.0f, 0.5);  // a volume fade does not stop it
    test.StepRealSeconds(1.0);
    EXPECT_TRUE(audio.IsPlaylistPlaying("Music"));
    EXPECT_FLOAT_EQ(audio.PlaylistVolume("Music"), 0.0f);
    // Without a fade time the stop takes effect at once, with no frame in between.
    audio.StopPlaylist("Music");
    EXPECT_FALSE(audio.IsPlaylistPlaying("Music"));
}

TEST_F(AudioTest, UnknownPlaylistsAndTracksWarnOnce) {
    EXPECT_FALSE(audio.PlayTrack("Radio", "Chase"));
    EXPECT_FALSE(audio.IsPlaylistPlaying("Radio"));
    EXPECT_FALSE(audio.PlayTrack("Music", "Polka"));
    EXPECT_FALSE(audio.PlayTrack("Music", "Polka"));
    EXPECT_FALSE(audio.IsPlaylistPlaying("Music"));
    // One warning for Radio and one for Polka, though Polka was asked for twice. Asking whether an
    // unknown playlist plays gives no warning.
    EXPECT_EQ(test.log().Count(LogLevel::Warning), 2);
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "no playlist controller 'Radio'"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "playlist 'Music' has no track 'Polka'"));
}

TEST_F(AudioTest, MutedPlaysStartNothingAndAreRecordedAsInaudible) {
    SoundHandle before = audio.Play("Alarm");
    Audio::SetMuted(true);
    EXPECT_TRUE(Audio::IsMuted());
    SoundHandle muted = Audio::Play("Alarm");
    EXPECT_FALSE(muted.IsPlaying());
    // A muted PlayTrack returns false but still leaves a record, which the counts below rely on.
    EXPECT_FALSE(Audio::PlayTrack("Music", "Chase"));
    EXPECT_FALSE(Audio::IsPlaylistPlaying("Music"));
    EXPECT_TRUE(before.IsPlaying());  // muting leaves what plays alone
    EXPECT_EQ(audio.PlayingCount("Alarm"), 1);

    // PlayCount counts only audible plays unless its second argument is false. Alarm has one
    // audible play and one muted one, so the results are 1 and 2.
    EXPECT_EQ(audio.PlayCount("Alarm"), 1);
    EXPECT_EQ(audio.PlayCount("Alarm", false), 2);
    EXPECT_EQ(audio.PlayCount("Chase", false), 1);
    ASSERT_EQ(audio.Plays().size(), 3u);
    EXPECT_FALSE(audio.Plays()[1].audible);
    // No voice started, so the record names no clip.
    EXPECT_EQ(audio.Plays()[1].clip, "");
    EXPECT_EQ(audio.Plays()[2].playlist, "Music");

    Audio::SetMuted(false);
    EXPECT_TRUE(Audio::Play("Alarm").IsPlaying());
    // The play before muting and the one after it; the muted play stays out of this count.
    EXPECT_EQ(audio.PlayCount("Alarm"), 2);
    audio.ClearPlays();
    EXPECT_TRUE(audio.Plays().empty());
}

}  // namespace
}  // namespace engine
