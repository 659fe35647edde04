// The audio facade over the content's sound groups and chase playlist.
#include <gtest/gtest.h>

#include "core/managers/audio_controller.h"
#include "core/managers/level_controller.h"
#include "core/managers/level_state.h"
#include "engine/audio/audio_system.h"
#include "engine/schedule/scheduler.h"
#include "engine/testing/test_world.h"

namespace Corvale::Managers {
namespace {

// A bare level controller, without settings or a player, reports both at its start; the
// fixture is about other things, so only the other errors count.
std::vector<std::string> ErrorsBesidesTheBareLevel(const engine::LogCapture& log) {
    // Errors are sorted by text prefix alone, so a message that starts with "LevelController:" is
    // dropped whatever it reports, and the rest keep their order.
    std::vector<std::string> errors;
    for (const std::string& text : log.Texts(engine::LogLevel::Error)) {
        if (!text.starts_with("LevelController:")) errors.push_back(text);
    }
    return errors;
}

// The alarm is looked up as a sound group, while the music below is a playlist whose current track
// is compared with the chase clip.
constexpr const char* kAlarm = "AlarmSFX";
constexpr const char* kMusic = "Music";

// The facade is driven through static calls whose state outlives a world, so it is reset both
// before and after a test. A count or a switched-off sound would otherwise leak into the next one.
struct AudioControllerTest : ::testing::Test {
    AudioControllerTest() { AudioController::ResetForTests(); }
    ~AudioControllerTest() override { AudioController::ResetForTests(); }

    engine::testing::TestWorld test;
    // Members are initialised in declaration order, so `test` must stay above this reference to
    // its audio system.
    engine::AudioSystem& audio = test.world().System<engine::AudioSystem>();
    LevelController* level = nullptr;
    AudioController* facade = nullptr;

    // A level scene's referee and audio facade, as the level template holds them.
    void BuildLevel(bool withFacade = true) {
        // Without the facade, `facade` stays null and only the level objects exist; a test that
        // passes false must not touch the pointer.
        test.Build([&](engine::World& world) {
            world.CreateGameObject("LevelState").AddComponent<LevelState>();
            level = &world.CreateGameObject("LevelController").AddComponent<LevelController>();
            if (withFacade) {
                facade = &world.CreateGameObject("AudioController").AddComponent<AudioController>();
            }
        });
        test.Frame();
    }

    bool ChasePlaying() { return audio.PlaylistTrack(kMusic) == AudioController::kChaseClip; }
};

// Alarm sources share one count: the first play starts the sound, later ones only raise the count,
// and the sound fades once the count is back at zero. ResetAlarm gets there in one step, however
// many sources are on.
TEST_F(AudioControllerTest, TwoAlarmSourcesPlayOneSoundUntilBothStopOrAReset) {
    struct Case {
        const char* name;
        bool endByReset;
    };
    for (const Case& c : {Case{"both lights off", false}, Case{"reset", true}}) {
        SCOPED_TRACE(c.name);
        // Each case ends right after a PlayAlarm, so the static count is cleared here before the
        // next case expects exactly 2. The case also has its own world, and the fixture's `audio`
        // plays no part in it.
        AudioController::ResetForTests();
        engine::testing::TestWorld world;
        engine::AudioSystem& sounds = world.world().System<engine::AudioSystem>();
        world.world().CreateGameObject("AudioController").AddComponent<AudioController>();

        AudioController::PlayAlarm();
        AudioController::PlayAlarm();
        EXPECT_EQ(AudioController::AlarmPlayingCurrently(), 2);
        // PlayCount totals the starts so far, while PlayingCount further down tells how many
        // voices sound now. Two requests give a count of 2 but a single start.
        EXPECT_EQ(sounds.PlayCount(kAlarm), 1);
        world.StepRealSeconds(3.0);  // the alarm loops past its clip's length
        EXPECT_EQ(sounds.PlayingCount(kAlarm), 1);

        if (c.endByReset) {
            AudioController::ResetAlarm();
        } else {
            AudioController::StopAlarm();
            world.StepRealSeconds(1.0);
            EXPECT_EQ(sounds.PlayingCount(kAlarm), 1) << "one light is still on";
            AudioController::StopAlarm();
        }
        EXPECT_EQ(AudioController::AlarmPlayingCurrently(), 0);
        // The alarm is the only sound asked for in this world, so the first voice is its own. Its
        // volume is read before time moves on, as the level to compare the fade with.
        const engine::SoundHandle alarm(sounds.Voices().front());
        const float full = sounds.VoiceVolume(alarm);
        world.StepRealSeconds(0.25);
        EXPECT_EQ(sounds.PlayingCount(kAlarm), 1) << "fading out";
        EXPECT_LT(sounds.VoiceVolume(alarm), full);
        // This makes 0.25 + 0.3 = 0.55 s since the alarm was ended, by which time the fade must be
        // over and the voice gone.
        world.StepRealSeconds(0.3);
        EXPECT_EQ(sounds.PlayingCount(kAlarm), 0);

        AudioController::StopAlarm();  // a late stop cannot go below zero
        EXPECT_EQ(AudioController::AlarmPlayingCurrently(), 0);
        AudioController::PlayAlarm();
        // The total goes from 1 to 2, so this request started a new sound instead of only raising
        // the count.
        EXPECT_EQ(sounds.PlayCount(kAlarm), 2) << "the next source plays it again";
    }
}

TEST_F(AudioControllerTest, AnAlarmAskedForWithAudioOffIsNotCounted) {
    BuildLevel();
    AudioController::SetAudioAsEnabled(false);
    AudioController::PlayAlarm();
    EXPECT_EQ(AudioController::AlarmPlayingCurrently(), 0);
    EXPECT_EQ(audio.PlayCount(kAlarm, false), 0);

    AudioController::SetAudioAsEnabled(true);
    AudioController::PlayAlarm();
    EXPECT_EQ(AudioController::AlarmPlayingCurrently(), 1);
    // Stops are not tied to a source. The count is 1 from the second source alone, so this first
    // stop takes it to 0 and ends the sound, and the later stop finds 0 and leaves it there.
    AudioController::StopAlarm();  // the muted source's stop would come later
    test.StepRealSeconds(0.6);
    EXPECT_EQ(audio.PlayingCount(kAlarm), 0);
    AudioController::StopAlarm();
    EXPECT_EQ(AudioController::AlarmPlayingCurrently(), 0);
}

TEST_F(AudioControllerTest, SwitchingAudioOffMidChaseFadesForASecondThenStops) {
    BuildLevel();
    AudioController::PlayChaseMusic();
    test.StepRealSeconds(0.3);
    ASSERT_TRUE(ChasePlaying());
    EXPECT_FLOAT_EQ(audio.PlaylistVolume(kMusic), 1.0f);

    AudioController::SetAudioAsEnabled(false);
    // Halfway through the one-second fade the volume should be near 0.5; the bounds of 0.3 and 0.7
    // leave room for the frame steps.
    test.StepRealSeconds(0.5);
    EXPECT_TRUE(ChasePlaying());
    EXPECT_GT(audio.PlaylistVolume(kMusic), 0.3f);
    EXPECT_LT(audio.PlaylistVolume(kMusic), 0.7f);
    // Now 0.5 + 0.6 = 1.1 s have passed since the switch, just beyond the fade, so the playlist
    // itself must have stopped and not merely gone quiet.
    test.StepRealSeconds(0.6);
    EXPECT_FALSE(audio.IsPlaylistPlaying(kMusic));

    // A request made while audio is off is dropped, not remembered, so switching audio on has
    // nothing to resume. The clip's total therefore stays at the 1 from before the switch.
    AudioController::PlayChaseMusic();  // audio is off
    AudioController::SetAudioAsEnabled(true);
    test.StepRealSeconds(1.0);
    EXPECT_FALSE(audio.IsPlaylistPlaying(kMusic)) << "switching on does not restart it";
    EXPECT_EQ(audio.PlayCount(AudioController::kChaseClip, false), 1);
}

TEST_F(AudioControllerTest, ChaseMusicStartsOnlyInALevelThatIsNotCompleted) {
    struct Case {
        const char* name;
        bool withLevel;
        bool completed;
        bool plays;
    };
    for (const Case& c :
         {Case{"no level", false, false, false}, Case{"completed level", true, true, false},
          Case{"open level", true, false, true}}) {
        SCOPED_TRACE(c.name);
        engine::testing::TestWorld world;
        // The facade is present in each case, so only the level decides the result. BuildLevel is
        // not called, which keeps the fixture's own world from supplying a level controller to the
        // "no level" case.
        world.world().CreateGameObject("AudioController").AddComponent<AudioController>();
        if (c.withLevel) {
            world.world()
                .CreateGameObject("LevelController")
                .AddComponent<LevelController>()
                .SetIsCompleted(c.completed);
        }
        AudioController::PlayChaseMusic();
        world.StepRealSeconds(0.5);
        EXPECT_EQ(world.world().System<engine::AudioSystem>().IsPlaylistPlaying(kMusic), c.plays);
    }
}

TEST_F(AudioControllerTest, ANewChaseDuringTheFadeOutOnlyFadesBackAndCancelsTheStop) {
    BuildLevel();
    AudioController::PlayChaseMusic();
    test.StepRealSeconds(0.5);
    // The stop falls due 1 s from here. The new chase comes at 0.5 s, while the clip still plays
    // at a lowered volume.
    AudioController::StopChaseMusic();
    test.StepRealSeconds(0.5);
    ASSERT_TRUE(ChasePlaying());
    ASSERT_LT(audio.PlaylistVolume(kMusic), 0.7f);

    AudioController::PlayChaseMusic();
    EXPECT_EQ(audio.PlayCount(AudioController::kChaseClip), 1) << "the clip is not started again";
    test.StepRealSeconds(0.3);
    EXPECT_FLOAT_EQ(audio.PlaylistVolume(kMusic), 1.0f);
    // The old stop was due 0.5 s after the new chase began; 0.3 + 2.0 = 2.3 s have now passed, so
    // a stop left pending would have ended the music.
    test.StepRealSeconds(2.0);
    EXPECT_TRUE(ChasePlaying()) << "the earlier stop was cancelled";
}

TEST_F(AudioControllerTest, AFacadeGoneWithItsStopPendingStopsThePlaylistAtOnce) {
    struct Case {
        const char* name;
        bool killCalls;  // the scene loader's clean-up kills every pending call first
    };
    for (const Case& c : {Case{"clean-up then unload", true}, Case{"unload only", false}}) {
        SCOPED_TRACE(c.name);
        AudioController::ResetForTests();
        engine::testing::TestWorld world;
        engine::AudioSystem& sounds = world.world().System<engine::AudioSystem>();
        auto& holder = world.world().CreateGameObject("AudioController");
        holder.AddComponent<AudioController>();
        world.world().CreateGameObject("LevelController").AddComponent<LevelController>();
        AudioController::PlayChaseMusic();
        world.StepRealSeconds(0.5);

        AudioController::StopChaseMusic();
        // With the pending stop killed, nothing but the facade's own removal is left to end the
        // playlist. The check two lines down shows that killing the calls does not stop the music
        // by itself.
        if (c.killCalls) engine::Schedule::KillAll();
        world.Frame();
        ASSERT_TRUE(sounds.IsPlaylistPlaying(kMusic));
        world.world().Destroy(holder);
        world.Frame();
        EXPECT_FALSE(sounds.IsPlaylistPlaying(kMusic));
        // The stop was asked for at about 0.5 s and so was due at about 1.5 s. A clock still below
        // 1.0 proves that the removal stopped the playlist, not the timer.
        EXPECT_LT(world.clock().UnscaledTime(), 1.0) << "stopped before the 1 s stop was due";
    }
}

TEST_F(AudioControllerTest, WithoutAFacadeCallsNeedingItsSoundsDoNothing) {
    // The level is there and not completed, so the missing facade is the only reason for the chase
    // music not to start.
    BuildLevel(false);
    AudioController::ButtonClick();
    AudioController::PlayAlarm();
    AudioController::PlayChaseMusic();
    AudioController::StopChaseMusic();
    AudioController::StopAlarm();
    AudioController::ResetAlarm();
    test.StepRealSeconds(0.5);
    EXPECT_TRUE(audio.Plays().empty());
    EXPECT_EQ(AudioController::AlarmPlayingCurrently(), 0);
    EXPECT_FALSE(audio.IsPlaylistPlaying(kMusic));

    AudioController::Play("GemCollectSFX", 0.5f);  // a named group needs no facade
    EXPECT_EQ(audio.PlayCount("GemCollectSFX"), 1);
}

TEST_F(AudioControllerTest, PlayAndButtonClickFollowTheSoundSwitch) {
    BuildLevel();
    facade->ButtonClickSFX = "ChestClickSFX";  // the field names the group
    AudioController::ButtonClick();
    AudioController::Play("SwingSFX", 0.4f, 1.5f);
    // Plays are logged in call order: entry 0 is the button click and entry 1 the swing. Calls
    // made with audio off add no entry, so the size is still 2 at the end.
    ASSERT_EQ(audio.Plays().size(), 2u);
    EXPECT_EQ(audio.Plays()[0].name, "ChestClickSFX");
    EXPECT_FLOAT_EQ(audio.Plays()[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(audio.Plays()[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(audio.Plays()[1].pitch, 1.5f);

    AudioController::SetAudioAsEnabled(false);
    AudioController::ButtonClick();
    AudioController::Play("SwingSFX", 1.0f);
    EXPECT_EQ(audio.Plays().size(), 2u);
}

TEST_F(AudioControllerTest, EveryFieldNamesAGroupOfTheContent) {
    BuildLevel();
    const engine::TypeInfo& type = facade->GetType();
    int groups = 0;
    // The fields are walked by reflection, so a newly added sound field is checked without
    // touching this loop. Its default value must equal its own name, and a group of that name must
    // exist.
    for (const engine::FieldDescriptor& field : type.Fields()) {
        if (!field.Name().ends_with("SFX")) continue;
        const std::string name = type.Get(*facade, field.Name()).AsString();
        EXPECT_EQ(name, field.Name());
        EXPECT_NE(audio.FindGroup(name), nullptr) << name;
        ++groups;
    }
    // The fixed total catches a suffix filter that matches nothing, and it must be updated
    // whenever a sound field is added or removed.
    EXPECT_EQ(groups, 44);
    ASSERT_NE(audio.FindGroup(kAlarm), nullptr);
    // PlayAlarm starts the sound once however long the sources stay on, so the group has to loop
    // or the alarm would fall silent after one clip.
    EXPECT_TRUE(audio.FindGroup(kAlarm)->loop);
    EXPECT_TRUE(ErrorsBesidesTheBareLevel(test.log()).empty());
}

}  // namespace
}  // namespace Corvale::Managers
