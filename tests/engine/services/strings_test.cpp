// Localized strings: parameters, unknown keys and broken tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/services/publisher.h"
#include "engine/services/services.h"

namespace engine::services {
namespace {

// Starts from the default configuration and changes just the language, which picks the
// strings/<language>.json table.
ServicesConfig InLanguage(std::string language) {
    ServicesConfig config;
    config.publisher.language = std::move(language);
    return config;
}

TEST(StringsTest, ParametersFillTheirPlaceholdersLiterally) {
    ScopedServices services(InLanguage("test-English"));
    struct Case {
        std::string key;
        std::vector<std::string> parameters;
        std::string text;
    };
    // With two parameters the "five" text loses its last three values but keeps all four dashes,
    // giving "a-b---". In the "braces" row {name}, {5} and the unclosed {x stay as they are, so
    // text that merely looks like a placeholder passes through.
    const Case cases[] = {
        {"greeting", {}, "Hello"},
        {"greeting", {"ignored"}, "Hello"},
        {"level_w_param", {"7"}, "Level 7"},
        {"twice", {"A"}, "A and A again"},
        {"five", {"a", "b", "c", "d", "e"}, "a-b-c-d-e"},
        {"five", {"a", "b", "c", "d", "e", "f", "g"}, "a-b-c-d-e"},  // extra ones ignored
        {"five", {"a", "b"}, "a-b---"},                              // unfilled ones empty
        {"braces", {"zero"}, "{name} {5} zero {x {"},
        {"twice", {"{0}{1}"}, "{0}{1} and {0}{1} again"},  // a parameter is not rescanned
        {"format_text", {"%n"}, "100% %n %s %d {}"},
        {"line_break", {}, "first\\nsecond"},  // the game turns \n into a break
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Publisher().LocalizedString(c.key, c.parameters), c.text) << c.key;
    }
    EXPECT_EQ(Publisher().CurrentLanguage(), "test-English");
    // Index 3 is the fourth case above. The two "greeting" calls before it differ in their
    // parameters, so they remain separate entries; reordering the cases changes what this index
    // finds.
    EXPECT_EQ(services->calls().Texts("publisher")[3],
              R"(publisher.LocalizedString("twice", "A") -> "A and A again")");
}

// The caller gets the key back as visible text, and the parameter "7" is dropped because there is
// no placeholder to take it.
TEST(StringsTest, AnUnknownKeyAnswersItsNameWithAWarning) {
    ScopedServices services(InLanguage("test-English"));
    LogCapture log;
    EXPECT_EQ(Publisher().LocalizedString("no_such_key", {"7"}), "no_such_key");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "no localized string 'no_such_key' in strings/test-English.json"));
}

TEST(StringsTest, BrokenTablesReportOnceAndServeWhatTheyCan) {
    {
        ScopedServices services(InLanguage("test-Broken"));
        LogCapture log;
        EXPECT_EQ(Publisher().LocalizedString("served", {}), "still served");
        // An entry of the wrong type is treated like a missing one, so the lookup answers the key.
        EXPECT_EQ(Publisher().LocalizedString("number", {}), "number");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "strings/test-Broken.json: 'number' must be"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "strings/test-Broken.json: 'list' must be"));
        // Two errors after two lookups means one for each bad entry, not one for each lookup.
        EXPECT_EQ(log.Count(LogLevel::Error), 2);  // the table loads once
    }
    // Here the whole table is unusable. The load fails once and is remembered, giving one error,
    // while both lookups miss and warn, giving two warnings.
    for (const std::string language : {"test-Malformed", "test-Absent"}) {
        ScopedServices services(InLanguage(language));
        LogCapture log;
        EXPECT_EQ(Publisher().LocalizedString("greeting", {}), "greeting");
        EXPECT_EQ(Publisher().LocalizedString("greeting", {}), "greeting");
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << language;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "strings/" + language + ".json")) << language;
        EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    }
}

TEST(StringsTest, TheLanguageIsScriptedAndFollowedAtOnce) {
    ScopedServices services;
    EXPECT_EQ(Publisher().CurrentLanguage(), "English");
    // Changes the configuration of the live publisher. The lookup below must use the new
    // language's table without the services being set up again.
    services->publisher().config().language = "test-English";
    EXPECT_EQ(Publisher().CurrentLanguage(), "test-English");
    EXPECT_EQ(Publisher().LocalizedString("greeting", {}), "Hello");
}

}  // namespace
}  // namespace engine::services
