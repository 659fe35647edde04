/*
 * Checks level filtering, line capture and the muting of stderr. The minimum level and the stderr
 * switch are process-wide, so the tests put them back through objects whose destructors restore
 * them. Captures can be nested, and each one records lines for as long as it lives.
 */
#include "engine/log/log.h"
#include "engine/log/log_capture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Saves the level when created and puts it back on scope exit, even when a failed assertion leaves
// the test early.
struct LevelRestore {
    LogLevel saved = Log::MinimumLevel();
    ~LevelRestore() { Log::SetMinimumLevel(saved); }
};

TEST(Log, FilterDropsLinesBelowTheMinimumLevel) {
    LevelRestore restore;
    struct Case {
        LogLevel minimum;
        int info, warning, error;
    };
    for (const Case& c : {Case{LogLevel::Info, 1, 1, 1}, Case{LogLevel::Warning, 0, 1, 1},
                          Case{LogLevel::Error, 0, 0, 1}}) {
        // A fresh capture per case makes the counts start at zero.
        LogCapture capture;
        Log::SetMinimumLevel(c.minimum);
        Log::Info("i {}", 1);
        Log::Warning("w {}", 2);
        Log::Error("e {}", 3);
        EXPECT_EQ(capture.Count(LogLevel::Info), c.info);
        EXPECT_EQ(capture.Count(LogLevel::Warning), c.warning);
        EXPECT_EQ(capture.Count(LogLevel::Error), c.error);
    }
}

TEST(Log, CaptureKeepsFormattedLinesInOrderAndStopsWhenGone) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("Scene Loaded: {}", "Level_01");
        // Write takes finished text, so braces pass through unformatted.
        Log::Write(LogLevel::Warning, "raw {text} with braces");
        EXPECT_EQ(inner.Texts(),
                  (std::vector<std::string>{"Scene Loaded: Level_01", "raw {text} with braces"}));
        EXPECT_EQ(inner.IndexOf("raw {text} with braces"), 1);
        EXPECT_TRUE(inner.Contains(LogLevel::Warning, "braces"));
        EXPECT_FALSE(inner.Contains(LogLevel::Error, "braces"));
    }
    Log::Info("after");
    EXPECT_EQ(outer.Texts().back(), "after");
    // The outer capture also got both lines written while the inner one was alive: 2 + 1 = 3.
    EXPECT_EQ(outer.Lines().size(), 3u);
}

TEST(Log, CaptureMutesAndRestoresStderr) {
    ASSERT_TRUE(Log::StderrEnabled());
    {
        LogCapture capture;
        EXPECT_FALSE(Log::StderrEnabled());
    }
    EXPECT_TRUE(Log::StderrEnabled());
}

}  // namespace
}  // namespace engine
