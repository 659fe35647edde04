// Bad audio content: clear error lines naming the file and the item; what can
// be read still plays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_system.h"
#include "engine/content/content.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

TEST(AudioContent, BadGroupsAreSkipped) {
    TestWorld test;
    AudioSystem& audio = test.world().System<AudioSystem>();
    // Loading succeeds although groups in the file are bad: errors are reported for each item and
    // do not fail the whole file.
    ASSERT_TRUE(audio.LoadSounds("audio/test-bad-sounds.json"));
    const char* expected[] = {
        "audio/test-bad-sounds.json: group 'Empty': the group has no clips",
        "audio/test-bad-sounds.json: group 'Loud': 'volume' must be a number from 0 to 1",
        "audio/test-bad-sounds.json: group 'Half' clip 1: 'length' must be a number of seconds "
        "above 0",
        "audio/test-bad-sounds.json: group 'Half' clip 2: needs a string 'id'",
        "audio/test-bad-sounds.json: group 'Odd': must be an object",
    };
    for (const char* line : expected) {
        EXPECT_TRUE(test.log().Contains(LogLevel::Error, line)) << line;
    }
    // Contains alone would let additional errors pass; the exact count makes sure that these five
    // lines are the only ones.
    EXPECT_EQ(test.log().Count(LogLevel::Error), static_cast<int>(std::size(expected)));
    EXPECT_EQ(audio.FindGroup("Empty"), nullptr);
    ASSERT_NE(audio.FindGroup("Half"), nullptr);
    // A bad clip costs only itself: clips 1 and 2 are reported, and the group stays playable with
    // the one that remains.
    EXPECT_EQ(audio.FindGroup("Half")->clips.size(), 1u);
    EXPECT_TRUE(audio.Play("Half").IsPlaying());
}

TEST(AudioContent, BadTracksAreSkipped) {
    TestWorld test;
    AudioSystem& audio = test.world().System<AudioSystem>();
    ASSERT_TRUE(audio.LoadPlaylists("audio/test-bad-playlists.json"));
    const char* expected[] = {
        "audio/test-bad-playlists.json: playlist 'Music' track 1: clip 'Chase' is listed twice",
        "audio/test-bad-playlists.json: playlist 'Music' track 2: 'length' must be a number",
        "audio/test-bad-playlists.json: playlist 'Music' track 3: 'loop' must be true or false",
        "audio/test-bad-playlists.json: playlist 'Empty': the playlist has no tracks",
        "audio/test-bad-playlists.json: playlist 'Broken': needs a 'tracks' array",
    };
    for (const char* line : expected) {
        EXPECT_TRUE(test.log().Contains(LogLevel::Error, line)) << line;
    }
    EXPECT_EQ(test.log().Count(LogLevel::Error), static_cast<int>(std::size(expected)));
    // The duplicate entry is reported as an error, yet the name itself stays playable.
    EXPECT_TRUE(audio.PlayTrack("Music", "Chase"));
    EXPECT_FALSE(audio.PlayTrack("Music", "Odd"));
}

TEST(AudioContent, MissingAndMalformedFilesKeepWhatWasLoaded) {
    const auto root = std::filesystem::path(::testing::TempDir()) / "audio_content_files";
    std::filesystem::create_directories(root / "audio");
    // Each temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before anything reads it.
    std::ofstream(root / "audio" / "sounds.json")
        << R"({"Beep": {"clips": [{"id": "beep", "length": 0.1}]}})";
    // The two bad files fail in different ways: this one is cut off and does not parse, while the
    // next is valid JSON with an array where an object is needed.
    std::ofstream(root / "audio" / "broken.json") << R"({"Beep": )";
    std::ofstream(root / "audio" / "list.json") << "[]";
    // The root is changed before the world exists, so the default files are looked up in it. Being
    // declared first, it is also destroyed after the world.
    ScopedContentRoot scoped(root);

    TestWorld test;
    AudioSystem& audio = test.world().System<AudioSystem>();
    EXPECT_TRUE(audio.Play("Beep").IsPlaying());  // the default file, loaded on first use
    EXPECT_FALSE(audio.LoadSounds("audio/absent.json"));
    EXPECT_FALSE(audio.LoadSounds("audio/broken.json"));
    EXPECT_FALSE(audio.LoadSounds("audio/list.json"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "audio/absent.json: file not found"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "audio/broken.json: malformed JSON"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "audio/list.json: must map names to objects"));
    // Three failed loads have not cleared the groups from the default file, so Beep still plays.
    EXPECT_TRUE(audio.Play("Beep").IsPlaying());

    EXPECT_FALSE(audio.PlayTrack("Music", "Chase"));  // no playlists file in this root
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "audio/playlists.json: file not found"));
    EXPECT_FALSE(audio.PlayTrack("Music", "Chase"));
    // Three errors come from the LoadSounds calls and one from the first PlayTrack. The second
    // PlayTrack fails as well but does not look for the playlists file again, so it adds no fifth
    // line.
    EXPECT_EQ(test.log().Count(LogLevel::Error), 4);  // the default file is tried once
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
