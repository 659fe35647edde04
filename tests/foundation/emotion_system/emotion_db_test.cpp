// The emotion table: taken once from the resource folder "Singletons", checked
// when it loads, and drawn from uniformly by kind.
#include <cctype>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/testing/test_world.h"
#include "foundation/emotion_system/emotion_db.h"

namespace Pellbrook::EmotionSystem {
namespace {

using engine::LogLevel;

// Loads the emotion table from different content folders and checks what it reports and what it
// draws. Each test sets a content root first, then makes a world, then runs the start-up step,
// which looks in that root and fills the shared instance. The log matters as much as the instance:
// it shows whether a load took place and which kinds lack pictures. Draws are then made through
// the instance, and a kind with nothing to give yields null and an error.
std::string Root(const std::string& folder) {
    return std::string(CORVALE_SOURCE_DIR) + folder;
}

constexpr const char* kCreating = "Creating singleton of EmotionDB";

TEST(EmotionDB, TheShippedTableHoldsPicturesOfEveryKindTheGamePlays) {
    engine::ScopedContentRoot root(Root("/content"));
    engine::testing::TestWorld test;
    // A table left from elsewhere would be kept by the start-up step, and the checks below would
    // then examine the wrong one.
    ASSERT_EQ(EmotionDB::Instance(), nullptr);
    EmotionDB::OnStartup();
    ASSERT_NE(EmotionDB::Instance(), nullptr);
    EXPECT_TRUE(test.log().Contains(LogLevel::Info, kCreating));
    // (Other singletons of the folder belong to types this program lacks.)
    for (const std::string& line : test.log().Texts(LogLevel::Error)) {
        EXPECT_EQ(line.find("EmotionDB"), std::string::npos) << line;
    }
    for (EmotionType kind : kPlayedEmotionTypes) {
        SCOPED_TRACE(engine::EnumName(kind));
        const Emotion* emotion = EmotionDB::Instance()->GetEmotion(kind);
        ASSERT_NE(emotion, nullptr);
        // For the kind Angry this becomes "emotion_angry_" once lowered. Searching backwards from
        // position 0 can match only at the start, so a result of 0 means the sprite name begins
        // with the prefix.
        std::string prefix = "emotion_" + std::string(engine::EnumName(kind)) + "_";
        for (char& letter : prefix) letter = static_cast<char>(std::tolower(letter));
        EXPECT_EQ(emotion->EmotionSprite().rfind(prefix, 0), 0u) << emotion->EmotionSprite();
    }

    // A second start-up keeps the table it has.
    EmotionDB* first = EmotionDB::Instance();
    // The first start-up logged the creation line, so the log is emptied to prove that the second
    // one does not write it again.
    test.log().Clear();
    EmotionDB::OnStartup();
    EXPECT_EQ(EmotionDB::Instance(), first);
    EXPECT_FALSE(test.log().Contains(kCreating));
}

TEST(EmotionDB, DrawsEachPictureOfAKindAboutEquallyOften) {
    engine::ScopedContentRoot root(Root("/content"));
    engine::testing::TestWorld test;
    EmotionDB::OnStartup();
    ASSERT_NE(EmotionDB::Instance(), nullptr);
    std::map<std::string, int> counts;
    // With three pictures each is expected 200 times in 600 draws. The bounds lie 50 away, more
    // than four standard deviations of a uniform draw. Adding a picture of this kind to the
    // shipped table changes both the count and the bounds.
    for (int draw = 0; draw < 600; ++draw) {
        const Emotion* emotion = EmotionDB::Instance()->GetEmotion(EmotionType::Angry);
        ASSERT_NE(emotion, nullptr);
        ++counts[emotion->EmotionSprite()];
    }
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [sprite, count] : counts) {
        EXPECT_GT(count, 150) << sprite;
        EXPECT_LT(count, 250) << sprite;
    }
}

TEST(EmotionDB, TakesTheFirstTableByFileNameAndReportsItsGaps) {
    engine::ScopedContentRoot root(Root("/tests/foundation/emotion_system/content/gaps"));
    engine::testing::TestWorld test;
    EmotionDB::OnStartup();
    EmotionDB* table = EmotionDB::Instance();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Path(), "resources/Singletons/A_EmotionDB");

    const std::string file = "resources/Singletons/A_EmotionDB: ";
    // Sad has a group without pictures, yet it is reported in the same words as a kind that has
    // none.
    for (const char* missing : {"Confused", "Evil", "Frightened", "Sad"}) {
        EXPECT_TRUE(test.log().Contains(LogLevel::Error,
                                        file + "no emotion pictures of kind '" + missing + "'"))
            << missing;
    }
    for (const char* present : {"Angry", "Happy"}) {
        EXPECT_FALSE(test.log().Contains(file + "no emotion pictures of kind '" + present))
            << present;
    }
    // Pictures are counted from zero. One without a sprite name is reported on its own, but its
    // kind still does not count as missing.
    EXPECT_TRUE(
        test.log().Contains(LogLevel::Error, file + "picture 0 of kind 'Angry' names no sprite"));

    // The first group of a kind answers, even when a later one exists.
    for (int draw = 0; draw < 20; ++draw) {
        const Emotion* happy = table->GetEmotion(EmotionType::Happy);
        ASSERT_NE(happy, nullptr);
        EXPECT_EQ(happy->EmotionSprite(), "happy_first");
    }
    // An empty group and a kind without a group have nothing to give.
    test.log().Clear();
    EXPECT_EQ(table->GetEmotion(EmotionType::Sad), nullptr);
    EXPECT_EQ(table->GetEmotion(EmotionType::CreateNew), nullptr);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "no emotion picture of kind 'Sad'"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "no emotion picture of kind 'CreateNew'"));
}

TEST(EmotionDB, WithoutATableInTheFolderThereIsNone) {
    engine::ScopedContentRoot root(Root("/tests/foundation/emotion_system/content/empty"));
    engine::testing::TestWorld test;
    EmotionDB::OnStartup();
    EXPECT_EQ(EmotionDB::Instance(), nullptr);
    // The creation line is logged even when no table results, so that line alone does not mean an
    // instance exists.
    EXPECT_TRUE(test.log().Contains(LogLevel::Info, kCreating));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error,
                                    "No EmotionDB asset in the resource folder 'Singletons'"));
}

}  // namespace
}  // namespace Pellbrook::EmotionSystem
