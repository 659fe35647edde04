// Text lookup, the label component and the English-keep rule, over string
// tables written for the test.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/localization/localization.h"
#include "core/localization/localized_string.h"
#include "core/localization/text_match.h"
#include "engine/content/content.h"
#include "engine/testing/test_world.h"
#include "engine/text/text.h"
#include "engine/ui/canvas.h"

namespace Corvale::Managers::Localization {
namespace {

// Runs text lookup, the label component and LocalizedString against small English and French
// tables written to a temporary folder. Tests switch language through the publisher's
// configuration, then read the result from Localization::Get or from a label built by Label().
// Since the component picks its text when it is created, the language has to be set before the
// label is made.
struct LocalizationTest : ::testing::Test {
    static std::filesystem::path Root() {
        // One folder per test: ctest runs the tests of this program side by side.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // There is no current test outside a running one, and the folder then gets the name
        // "suite".
        return std::filesystem::path(::testing::TempDir()) /
               ("localization_strings_" + std::string(test ? test->name() : "suite"));
    }
    static std::filesystem::path WriteTables() {
        const auto root = Root();
        std::filesystem::create_directories(root / "strings");
        // The raw literal puts two backslashes and an n into the file, which JSON reads as one
        // backslash and an n: two characters, not a line break. Turning them into a break is left
        // to the lookup under test. The temporary stream closes the file at the end of the
        // statement.
        std::ofstream(root / "strings" / "English.json") << R"({
            "play": "Play Now",
            "tagged": "<b>Play</b> Now",
            "two_lines": "Hide and wait\\nuntil you look normal again",
            "breaks": "a\\nb\\\\nc\\",
            "level_w_param": "Level {0}",
            "five": "{0}{1}{2}{3}{4}{5}",
            "format": "100% {0} %s {} {:>9}"
        })";
        // French holds only "play", so a test that needs another key has to go back to English
        // first.
        std::ofstream(root / "strings" / "French.json") << R"({
            "play": "PLAY NOW"
        })";
        return root;
    }

    // Members are built in declaration order, so the tables are written and the content root is
    // set before the world below starts. Keep this one first.
    engine::ScopedContentRoot content{WriteTables()};
    engine::testing::TestWorld test;

    void SetLanguage(const char* language) {
        test.services().publisher().config().language = language;
    }

    // A label under a canvas (or in the world) with the component on it.
    engine::Text& Label(const std::string& key, bool underCanvas = true,
                        const std::string& english = {}, bool keepEnglish = false) {
        engine::Transform* parent = nullptr;
        if (underCanvas) {
            auto& canvas = test.Create("Canvas");
            canvas.AddComponent<engine::ui::Canvas>();
            parent = &canvas.transform();
        }
        auto& object = test.Create("Label", parent);
        // The text goes on before the Localization component, which looks for a label as soon as
        // it is added. "old" lets a test tell an untouched label from a localized one.
        auto& text = object.AddComponent<engine::Text>([](engine::Text& t) { t.m_Text = "old"; });
        // The fields are set in the callback so that they are in place when the component
        // localizes itself.
        object.AddComponent<Localization>([&](Localization& component) {
            component.m_Key = key;
            component.m_English = english;
            component.m_DontChangeForEnglish = keepEnglish;
        });
        return text;
    }
};

TEST_F(LocalizationTest, BackslashNBreaksTheLine) {
    EXPECT_EQ(Localization::Get("two_lines"), "Hide and wait\nuntil you look normal again");
    EXPECT_EQ(Localization::Get("breaks"), "a\nb\\\nc\\");
    engine::Text& label = Label("two_lines");
    EXPECT_EQ(label.LineCount(), 2);
    engine::Text& world = Label("two_lines", false);
    EXPECT_EQ(world.GetText(), "Hide and wait\nuntil you look normal again");
}

TEST_F(LocalizationTest, AnEnglishDeviceKeepsItsOwnTextOnlyWhenItSaysTheSame) {
    struct Case {
        const char* name;
        const char* language;
        const char* key;
        const char* english;
        bool keepEnglish;
        const char* shown;
    };
    // The label keeps its own text only if the switch is on, the device is English, the text is
    // not empty and it matches the served one without tags, white space and case. "<b>play</b>
    // NOW" reduces to "playNOW", which equals "PlayNow" but for case; "Play Nows" has one letter
    // too many and is replaced.
    const Case cases[] = {
        {"a bold tag, spaces and case", "English", "play", "<b>play</b>   NOW", true,
         "<b>play</b>   NOW"},
        {"the served text has the tag", "English", "tagged", "PLAY NOW", true, "PLAY NOW"},
        {"line breaks count as space", "English", "play", "Play\nNow", true, "Play\nNow"},
        {"a word differs", "English", "play", "Play Later", true, "Play Now"},
        {"a letter more", "English", "play", "Play Nows", true, "Play Now"},
        {"a non-English device", "French", "play", "Play Now", true, "PLAY NOW"},
        {"the switch is off", "English", "play", "play now", false, "Play Now"},
        {"no English text", "English", "play", "", true, "Play Now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLanguage(c.language);
        EXPECT_EQ(Label(c.key, true, c.english, c.keepEnglish).GetText(), c.shown);
    }
}

TEST_F(LocalizationTest, MarkupMatchingIsAPlainScan) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // In the fourth case "<b>x" reduces to "x", while the unclosed "<" of "x<" stays as a
    // character, so the two differ.
    const Case cases[] = {
        {"<color=#FF0000>Kill</color> everyone", "KILL EVERYONE", true},
        {"a < b", "a<b", true},  // a "<" without ">" is a character
        {"<sprite=0> 25", "25", true},
        {"<b>x", "x<", false},
        {"Café", "CAFÉ", false},  // ASCII letters only
        {"", "  \t", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        EXPECT_EQ(SameTextIgnoringMarkup(c.a, c.b), c.same);
    }
    // Stripping leaves the case as it is; only the comparison ignores it.
    EXPECT_EQ(StripTagsAndSpace("<b>Play</b> <i>Now</i>"), "PlayNow");
}

TEST_F(LocalizationTest, ParametersAreFilledLiterally) {
    EXPECT_EQ(Localization::Get(LocalKey::level_w_param, 7), "Level 7");
    const auto calls = test.services().calls().Texts("publisher");
    ASSERT_FALSE(calls.empty());
    // The record shows that the number 7 reaches the publisher as the string "7".
    EXPECT_EQ(calls.back(), R"(publisher.LocalizedString("level_w_param", "7") -> "Level 7")");

    // A parameter that looks like a placeholder is inserted as it is and not filled again.
    EXPECT_EQ(Localization::Get("level_w_param", "{1}"), "Level {1}");
    // With two values, {0} and {1} become a and b, and {2} to {4} become empty. {5} is not a slot
    // and stays, and for the same reason the sixth value on the next line is dropped.
    EXPECT_EQ(Localization::Get("five", "a", "b"), "ab{5}");
    EXPECT_EQ(Localization::GetList("five", {"a", "b", "c", "d", "e", "f"}), "abcde{5}");
    // Only "{0}" is replaced; the percent signs and the other braces would not survive a real
    // format function.
    EXPECT_EQ(Localization::Get("format", "%d"), "100% %d %s {} {:>9}");
}

TEST_F(LocalizationTest, AnUnknownKeyAnswersItsNameWithAWarning) {
    EXPECT_EQ(Localization::Get("no_such_key"), "no_such_key");
    EXPECT_TRUE(
        test.log().Contains(engine::LogLevel::Warning, "no localized string 'no_such_key'"));
}

TEST_F(LocalizationTest, TheComponentNeedsALabelAndAKey) {
    auto& bare = test.Create("Bare");
    bare.AddComponent<Localization>([](Localization& c) { c.m_Key = "play"; });
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Warning,
                                    "Localization 'Bare': no text label to localize"));
    // An empty key leaves the label alone instead of blanking it.
    engine::Text& keyless = Label("");
    EXPECT_EQ(keyless.GetText(), "old");
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Warning, "no key; the label keeps its text"));
    EXPECT_TRUE(test.log().Texts(engine::LogLevel::Error).empty());
}

TEST_F(LocalizationTest, TheComponentLocalizesOnceWhenCreated) {
    engine::Text& label = Label("play");
    EXPECT_EQ(label.GetText(), "Play Now");
    SetLanguage("French");
    // Two frames give a refresh per frame, if there were one, the chance to show itself.
    test.Frames(2);
    EXPECT_EQ(label.GetText(), "Play Now") << "a later language change shows only in new fetches";
    label.gameObject().GetComponent<Localization>()->UpdateLocalizedText();
    EXPECT_EQ(label.GetText(), "PLAY NOW");
}

TEST_F(LocalizationTest, ALocalizedStringReadsItsKeyEachTime) {
    LocalizedString empty;
    // The count of recorded calls is taken first, so that an empty key can be shown to return
    // without asking the publisher.
    const size_t before = test.services().calls().Records().size();
    EXPECT_EQ(empty.Value(), "");
    EXPECT_EQ(test.services().calls().Records().size(), before) << "no lookup for no key";

    LocalizedString text;
    text.m_Key = "play";
    EXPECT_EQ(static_cast<std::string>(text), "Play Now");
    SetLanguage("French");
    EXPECT_EQ(text.Value(), "PLAY NOW");

    LocalizedString picked;
    // With no key picked, the call must leave m_Key empty.
    picked.LocalKeyChanged();
    EXPECT_EQ(picked.m_Key, "");
    picked.localKey = LocalKey::level_w_param;
    SetLanguage("English");
    picked.LocalKeyChanged();
    EXPECT_EQ(picked.m_Key, "level_w_param");
    // Without a parameter "{0}" becomes empty, and the space before it remains.
    EXPECT_EQ(picked.msg, "Level ");
    // The picked key is handed over to m_Key by name, and the picker falls back to null_string.
    EXPECT_EQ(picked.localKey, LocalKey::null_string);
}

}  // namespace
}  // namespace Corvale::Managers::Localization
