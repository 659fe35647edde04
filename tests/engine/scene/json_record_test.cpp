// Compact JSON records, byte for byte.
#include <gtest/gtest.h>

#include "engine/core/type_builder.h"
#include "engine/scene/json_record.h"

namespace engine {
namespace {

// The implicit values 0, 1 and 2 are part of the expected texts: types that use the number form
// write Tutorial as 1 and Bonus as 2, so reordering the list breaks them.
enum class Kind { Regular, Tutorial, Bonus };
ENGINE_ENUM(Kind)
ENGINE_DEFINE_ENUM(Kind, "RecordKind", Regular, Tutorial, Bonus)

struct Report {
    ENGINE_RECORD(Report)
    Kind LevelType = Kind::Regular;
    // The default is not empty, so a test can tell a field that was kept from one that was reset
    // to an empty string.
    std::string PlayMode = "Imposter";
    int ChaseLost = 0;
    // 0.1f has no exact binary form, and widened to double it prints as 0.10000000149011612. The
    // expected text has 0.1, so the writer must use the short float form.
    float Ratio = 0.1f;
    bool Won = false;
};

struct Saved {
    ENGINE_RECORD(Saved)
    Kind m_Type = Kind::Regular;
};

struct SavedConsumable : Saved {
    ENGINE_RECORD_EXTENDS(SavedConsumable, Saved)
    bool m_Consumed = false;
};

struct SavedList {
    ENGINE_RECORD(SavedList)
    std::vector<std::string> m_Items;
};

}  // namespace
}  // namespace engine

ENGINE_DEFINE_TYPE(engine::Report, "Report") {
    using engine::Report;
    // The calls follow the order of the members, which is also the order of the keys in the
    // expected text. Keep the two in step.
    type.Field("LevelType", &Report::LevelType);
    type.Field("PlayMode", &Report::PlayMode);
    type.Field("ChaseLost", &Report::ChaseLost);
    type.Field("Ratio", &Report::Ratio);
    type.Field("Won", &Report::Won);
}

ENGINE_DEFINE_TYPE(engine::Saved, "Saved") {
    type.Field("m_Type", &engine::Saved::m_Type);
    // The enum form is chosen per type. Report leaves it alone and writes "Bonus", while Saved
    // writes the number, such as 1 for Tutorial.
    type.Info().SetJsonEnumForm(engine::TypeInfo::EnumForm::Number);
}

ENGINE_DEFINE_TYPE(engine::SavedConsumable, "SavedConsumable") {
    type.Field("m_Consumed", &engine::SavedConsumable::m_Consumed);
    // Set here as well as on the base, and the inherited m_Type of a SavedConsumable is written as
    // a number too.
    type.Info().SetJsonEnumForm(engine::TypeInfo::EnumForm::Number);
}

ENGINE_DEFINE_TYPE(engine::SavedList, "SavedList") {
    type.Field("m_Items", &engine::SavedList::m_Items);
}

namespace engine {
namespace {

TEST(JsonRecord, WritesCompactTextInDeclarationOrder) {
    Report report;
    report.LevelType = Kind::Bonus;
    // The quotes inside the value make the writer escape them.
    report.PlayMode = "Crew \"mate\"";
    report.ChaseLost = 2;
    EXPECT_EQ(
        ToJsonText(report),
        R"({"LevelType":"Bonus","PlayMode":"Crew \"mate\"","ChaseLost":2,"Ratio":0.1,"Won":false})");
    Saved saved;
    saved.m_Type = Kind::Tutorial;
    EXPECT_EQ(ToJsonText(saved), R"({"m_Type":1})");
    SavedConsumable consumable;
    consumable.m_Type = Kind::Bonus;
    // The base's fields come before those of the derived type.
    EXPECT_EQ(ToJsonText(consumable), R"({"m_Type":2,"m_Consumed":false})");
}

TEST(JsonRecord, NestsRecordsAsEscapedStringsInsideAnArray) {
    SavedConsumable first;
    first.m_Type = Kind::Tutorial;
    first.m_Consumed = true;
    Saved second;
    SavedList list;
    // Each item is JSON text already, and the list treats it as a plain string. Its quotes are
    // therefore escaped, and reading back takes two passes: first the list, then each item.
    list.m_Items = {ToJsonText(first), ToJsonText(second)};
    const std::string text = ToJsonText(list);
    EXPECT_EQ(text, R"({"m_Items":["{\"m_Type\":1,\"m_Consumed\":true}","{\"m_Type\":0}"]})");

    SavedList back;
    ASSERT_TRUE(FromJsonText(text, back));
    ASSERT_EQ(back.m_Items.size(), 2u);
    SavedConsumable inner;
    ASSERT_TRUE(FromJsonText(back.m_Items[0], inner));
    EXPECT_EQ(inner.m_Type, Kind::Tutorial);
    EXPECT_TRUE(inner.m_Consumed);
}

TEST(JsonRecord, ReadingIgnoresUnknownFieldsAndKeepsMissingOnes) {
    Report report;
    report.ChaseLost = 9;
    // Report writes LevelType as a name, but the reader also takes the number, here 2 for Bonus.
    // ChaseLost and PlayMode are absent from the text and must keep what they held.
    ASSERT_TRUE(FromJsonText(R"({"LevelType":2,"Extra":[1,2],"Won":true})", report));
    EXPECT_EQ(report.LevelType, Kind::Bonus);
    EXPECT_TRUE(report.Won);
    EXPECT_EQ(report.ChaseLost, 9);
    EXPECT_EQ(report.PlayMode, "Imposter");
}

TEST(JsonRecord, BadTextLeavesTheRecordAsItWas) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c :
         {Case{"{not json", "malformed JSON"},
          Case{R"({"ChaseLost":"two"})", "/ChaseLost: expected int, got string"},
          Case{R"({"LevelType":"Secret"})", "'Secret' is not a value of RecordKind"},
          Case{"[1, 2]", "expected Report, got array"}}) {
        Report report;
        // 5 differs from the default 0, so the check at the end catches both a record that was
        // overwritten and one that was reset.
        report.ChaseLost = 5;
        std::string error;
        EXPECT_FALSE(FromJsonText(c.text, report, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(report.ChaseLost, 5);
    }
}

}  // namespace
}  // namespace engine
