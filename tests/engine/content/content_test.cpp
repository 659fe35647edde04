// Reading authored files from the content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content.h"
#include "engine/log/log_capture.h"

namespace engine {
namespace {

// Each test gets a temporary folder with its own name in it, so files left by one can't be read by
// another.
struct ContentTest : ::testing::Test {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("corvale-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Must stay below root, which it is built from. It is set up before the constructor body
    // creates the folder.
    ScopedContentRoot scope{root};
    LogCapture log;

    ContentTest() { std::filesystem::create_directories(root / "sub"); }
    ~ContentTest() override { std::filesystem::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed by the end of the statement
        // and can be read at once.
        std::ofstream(root / relative) << text;
    }
};

TEST_F(ContentTest, ReadsJsonKeepingFieldOrder) {
    Write("sub/a.json", R"({"z": 1, "a": [true, "x"]})");
    auto json = Content::ReadJson("sub/a.json");
    ASSERT_TRUE(json.has_value());
    // "z" stays before "a"; an object that sorted its keys would write them the other way round.
    EXPECT_EQ(json->dump(), R"({"z":1,"a":[true,"x"]})");
    EXPECT_TRUE(Content::Exists("sub/a.json"));
}

TEST_F(ContentTest, BadFilesGiveOneErrorLineAndNoValue) {
    Write("broken.json", "{\"a\": [1, 2");
    struct Case {
        const char* path;
        const char* message;
    };
    for (const Case& c : {Case{"missing.json", "missing.json: file not found"},
                          Case{"broken.json", "broken.json: malformed JSON"},
                          Case{"../outside.json", "leaves the content folder"},
                          Case{"/etc/passwd", "must be relative"}}) {
        // Cleared for each case, so the count of one below is that case's own error.
        log.Clear();
        EXPECT_FALSE(Content::ReadJson(c.path).has_value()) << c.path;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.path;
    }
    EXPECT_FALSE(Content::Exists("../outside.json"));
}

}  // namespace
}  // namespace engine
