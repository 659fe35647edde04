// The English string table of the content against the keys the code names.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/localization/local_key.h"
#include "core/localization/localization.h"
#include "engine/content/content.h"
#include "engine/testing/test_world.h"

namespace Corvale::Managers::Localization {
namespace {

// Holds three things together: the LocalKey enumeration, the English string table in the content,
// and the text that Localization::Get serves. The first test pins the names and numbers of the
// enumeration. The second walks its entries through the JSON file itself, and the third asks for
// the same keys through a running test world and then reads the log.
TEST(LocalKeys, NamesAndValuesAreTheStoredFormat) {
    const engine::EnumInfo& info = engine::EnumInfoOf<LocalKey>();
    ASSERT_EQ(static_cast<int>(info.Entries().size()), kLocalKeyCount);
    std::set<std::string> names;
    for (size_t i = 0; i < info.Entries().size(); ++i) {
        // Values must run 0, 1, 2 and so on in entry order, so a gap or an explicit number out of
        // line fails here.
        EXPECT_EQ(info.Entries()[i].value, static_cast<int64_t>(i));
        names.insert(info.Entries()[i].name);
    }
    // The set drops duplicates, so its size matches the count only if no two keys share a name.
    EXPECT_EQ(static_cast<int>(names.size()), kLocalKeyCount);
    EXPECT_EQ(LocalKeyName(LocalKey::null_string), "null_string");
    EXPECT_EQ(LocalKeyName(LocalKey::hide_n_wait_until_normal), "hide_n_wait_until_normal");
    // Gapless numbering would still hold if two keys swapped places. The fixed numbers here and
    // for cancel catch a shift of those keys.
    EXPECT_EQ(static_cast<int>(LocalKey::level_w_param), 114);
    EXPECT_EQ(engine::EnumParse<LocalKey>("Both"), LocalKey::Both);
    EXPECT_EQ(static_cast<int>(LocalKey::cancel), 147);
}

TEST(EnglishStrings, EveryKeyHasItsText) {
    const auto table = engine::Content::ReadJson("strings/English.json");
    ASSERT_TRUE(table && table->is_object());
    // The check against this set works both ways: a listed key whose text lacks "{0}" fails, and
    // so does an unlisted key whose text has it. A name ending in w_param is not enough to belong
    // here; world_w_param is served as plain "World".
    const std::set<std::string> withParameter = {"level_w_param",           "mission_w_param",
                                                 "level_completed_w_param", "mission_completed",
                                                 "world_completed",         "collect_x"};
    for (const auto& entry : engine::EnumInfoOf<LocalKey>().Entries()) {
        SCOPED_TRACE(entry.name);
        // Ends the test at the first missing key, so the lookup below only reads an entry that
        // exists.
        ASSERT_TRUE(table->contains(entry.name));
        const auto& value = (*table)[entry.name];
        ASSERT_TRUE(value.is_string());
        const std::string text = value.get<std::string>();
        // null_string must be empty, and no other key may be.
        EXPECT_EQ(text.empty(), entry.name == "null_string");
        EXPECT_EQ(text.find("{0}") != std::string::npos, withParameter.contains(entry.name));
        for (const char* other : {"{1}", "{2}", "{3}", "{4}"}) {
            EXPECT_EQ(text.find(other), std::string::npos);
        }
    }
}

TEST(EnglishStrings, ServedAsTheGameAsksForThem) {
    // The world has to exist before the cases, because their Get calls run while the array is
    // being filled.
    engine::testing::TestWorld test;
    struct Case {
        std::string served;
        std::string expected;
    };
    const Case cases[] = {
        {Localization::Get(LocalKey::level_w_param, 7), "Level 7"},
        {Localization::Get(LocalKey::mission_w_param, 3), "Mission 3"},
        {Localization::Get(LocalKey::level_completed_w_param, "12"), "Level 12 Completed!"},
        {Localization::Get(LocalKey::mission_completed, "2"), "Mission 2 Completed!"},
        {Localization::Get(LocalKey::world_completed, "1"), "World 1 Completed!"},
        {Localization::Get(LocalKey::collect_x, "<sprite=0> 40"), "Collect <sprite=0> 40"},
        {Localization::Get(LocalKey::devil), "Devil"},
        {Localization::Get(LocalKey::protector), "Protector"},
        {Localization::Get(LocalKey::level_completed), "Level Completed!"},
        {Localization::Get(LocalKey::world_w_param), "World"},
        {Localization::Get(LocalKey::you_are_the_w_param), "You are the"},
        {Localization::Get(LocalKey::earn_w_param), "Earn"},
        {Localization::Get(LocalKey::null_string), ""},
        {Localization::Get(LocalKey::hide_n_wait_until_normal),
         "Hide and wait\nuntil you look normal again"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.served, c.expected);
    // The returned texts are ignored on purpose. A key without a text logs a warning, so the empty
    // log below covers this loop and the cases above.
    for (const auto& entry : engine::EnumInfoOf<LocalKey>().Entries()) {
        Localization::Get(entry.name);
    }
    EXPECT_TRUE(test.log().Texts(engine::LogLevel::Warning).empty());
    EXPECT_TRUE(test.log().Texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace Corvale::Managers::Localization
