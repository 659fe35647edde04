// The preferences store: durability across a killed process, damaged files,
// literal keys and values, kinds and deletion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <iterator>

#include "engine/log/log_capture.h"
#include "engine/services/preferences.h"
#include "engine/services/prefs.h"
#include "engine/services/services.h"
#include "temp_folder.h"

namespace engine::services {
namespace {

using engine::testing::TempFolder;

// Exercises the key-value store mostly through real files, reopening them to see what was kept.
// Each test on disk has its own TempFolder, and a store is closed, by leaving a block or by
// reset(), before its file is opened again. LogCapture has to exist before the open whose messages
// it should catch. ReadBytes and WriteBytes work beneath the store, on raw bytes, to cause damage
// and to compare files exactly.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes, long offset = -1) {
    // With a negative offset the file is created or emptied first, so the bytes become its whole
    // content. With an offset of 0 or more the file must already exist, and what lies outside the
    // written range stays as it was.
    std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out |
                                  (offset < 0 ? std::ios::trunc : std::ios::openmode{}));
    if (offset >= 0) stream.seekp(offset);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Kills the child when the test leaves early.
struct ChildGuard {
    pid_t pid;
    ~ChildGuard() {
        // The test sets pid to -1 once it has reaped the child. The check matters because kill
        // with -1 signals every process the caller may signal, and with 0 the caller's whole
        // group.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

TEST(PreferencesTest, AKilledWriterLosesNothingItReportedDone) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(reports[0]);
        // Opened after the fork, so the store belongs to the child alone and the parent shares no
        // open file of it.
        auto prefs = Preferences::OpenFile(file);
        for (int i = 0; i < 100000; ++i) {
            const bool done =
                prefs->SetInt("count_" + std::to_string(i), i) &&
                prefs->SetString("name_" + std::to_string(i), "value " + std::to_string(i));
            // The index goes into the pipe only after both writes have answered true, so each
            // number the parent reads stands for two values that must be found later. A write as
            // small as one int is not split in a pipe, so the parent reads whole numbers.
            if (!done || write(reports[1], &i, sizeof i) != sizeof i) _exit(1);
        }
        // _exit skips the exit handlers and buffered output that the child copied from the test
        // process.
        _exit(0);
    }
    ChildGuard guard{child};
    // While the parent kept the write end open, the draining loop after the kill would wait
    // forever instead of reaching the end of the pipe.
    close(reports[1]);
    int last = -1;
    int reported = 0;
    // Goes on until index 60 has been reported, which is 61 pairs of values. If the child stops
    // sooner the read returns 0 and the loop ends, leaving the asserts below to fail.
    while (last < 60 && read(reports[0], &reported, sizeof reported) == sizeof reported) {
        last = reported;
    }
    kill(child, SIGKILL);  // in the middle of its next writes
    int status = 0;
    waitpid(child, &status, 0);
    // The child has been reaped and its pid may be reused, so the guard must not signal it any
    // more.
    guard.pid = -1;
    // False when the child left through _exit, either after a failed write or after finishing all
    // its writes; the kill would then have interrupted nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped before it was killed";
    // Reports written just before the kill are still in the pipe.
    while (read(reports[0], &reported, sizeof reported) == sizeof reported) last = reported;
    close(reports[0]);
    ASSERT_GE(last, 60);

    LogCapture log;
    auto prefs = Preferences::OpenFile(file);
    ASSERT_TRUE(prefs->IsPersistent());
    int lost = 0;
    for (int i = 0; i <= last; ++i) {
        // A missing count answers -1, which no index equals, so an absent key is counted as lost
        // just like a wrong value. Pairs after the last reported one may or may not be there and
        // are not looked at.
        if (prefs->GetInt("count_" + std::to_string(i), -1) != i ||
            prefs->GetString("name_" + std::to_string(i)) != "value " + std::to_string(i)) {
            ++lost;
        }
    }
    EXPECT_EQ(lost, 0) << "of " << last + 1 << " reported writes";
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST(PreferencesTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";

    // A real store whose interior pages are then overwritten.
    {
        auto prefs = Preferences::OpenFile(file);
        // 24 values of 1500 characters make 36000 bytes, enough to spread over many pages; the
        // fill letters run from 'a' to 'x'.
        for (int i = 0; i < 24; ++i) {
            prefs->SetString("key_" + std::to_string(i), std::string(1500, 'a' + i));
        }
    }
    // The damage covers bytes 4096 to 16383, so the file has to be longer than 16384 for it to
    // fall inside. The first 4096 bytes are left alone, so the file still starts like a real
    // store.
    ASSERT_GT(std::filesystem::file_size(file), 4 * 4096u);
    WriteBytes(file, std::string(3 * 4096, '\xAB'), 4096);
    const std::string damaged = ReadBytes(file);

    struct Case {
        std::string name;
        std::string bytes;
    };
    const Case cases[] = {
        {"damaged pages", damaged},
        {"not a database", "these are the player's notes, not a database\n"},
    };
    int aside = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(file, c.bytes);
        LogCapture log;
        auto prefs = Preferences::OpenFile(file);
        // Files moved aside stay in the folder, so the second case is expected under the suffix 2
        // and not over the first.
        ++aside;
        const std::filesystem::path moved = folder / ("prefs.db.corrupt-" + std::to_string(aside));
        // The lambda lists everything logged, and runs only if the expectation fails.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "moved it to " + moved.string())) << [&] {
            std::string all;
            for (const auto& text : log.Texts()) all += text + "\n";
            return all;
        }();
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(ReadBytes(moved), c.bytes);
        ASSERT_TRUE(prefs->IsPersistent());
        // The store built above held key_1, so finding it here would mean that old content had
        // come through.
        EXPECT_FALSE(prefs->HasKey("key_1"));
        EXPECT_TRUE(prefs->SetInt("fresh", 7));
        // Closed so that the value below has to come from the file, and so that the next case can
        // overwrite the file with no store open on it.
        prefs.reset();
        EXPECT_EQ(Preferences::OpenFile(file)->GetInt("fresh"), 7);
    }
}

TEST(PreferencesTest, AnUnreachableFileKeepsTheStoreInMemory) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "prefs.db");  // a folder where the file goes
    LogCapture log;
    auto prefs = Preferences::OpenFolder(folder.path());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "keeping preferences in memory"));
    EXPECT_FALSE(prefs->IsPersistent());
    // The fallback still accepts and answers values; they just do not outlive the object.
    EXPECT_TRUE(prefs->SetInt("still", 1));
    EXPECT_EQ(prefs->GetInt("still"), 1);
}

TEST(PreferencesTest, KeysAndValuesAreStoredLiterally) {
    TempFolder folder;
    // Text that would do harm if pasted into a statement, read as a parameter or used as a format,
    // along with an empty string, control characters and bytes outside ASCII. The string with a
    // zero byte is given its length of 10, because otherwise it would end after "nul".
    const std::string tricky[] = {
        "x'); DROP TABLE prefs; --",
        "\"double\" and 'single' quotes",
        "?1 :key @value $x",
        "%s %d {0}",
        "",
        std::string("nul\0inside", 10),
        "line\nbreak\ttab",
        "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87 \xE2\x9C\x93",
    };
    {
        auto prefs = Preferences::OpenFolder(folder.path());
        prefs->SetInt("guard", 42);
        for (size_t i = 0; i < std::size(tricky); ++i) {
            // Every string is used once as a key and once as a value: key i holds string i + 1,
            // and the last key, 7, wraps round to string 0.
            EXPECT_TRUE(prefs->SetString(tricky[i], tricky[(i + 1) % std::size(tricky)]));
            // The prefix gives the numbers keys of their own; under the same key the number would
            // replace the text just stored.
            EXPECT_TRUE(prefs->SetInt("int " + tricky[i], static_cast<int>(i)));
        }
    }
    auto prefs = Preferences::OpenFolder(folder.path());
    EXPECT_EQ(prefs->GetInt("guard"), 42);  // the table survived
    for (size_t i = 0; i < std::size(tricky); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(prefs->HasKey(tricky[i]));
        EXPECT_EQ(prefs->GetString(tricky[i], "absent"), tricky[(i + 1) % std::size(tricky)]);
        EXPECT_EQ(prefs->GetInt("int " + tricky[i], -1), static_cast<int>(i));
    }
    EXPECT_FALSE(prefs->HasKey("nul"));                        // the key with a zero byte is whole
    EXPECT_FALSE(prefs->HasKey("X'); DROP TABLE PREFS; --"));  // keys are case-sensitive
}

TEST(PreferencesTest, AReadOfTheOtherKindAnswersTheDefault) {
    auto prefs = Preferences::InMemory();
    // Digits stored as text are still text: GetInt answers its default of 7 here, not 12.
    prefs->SetString("text", "12");
    prefs->SetInt("number", 5);
    prefs->SetInt("lowest", INT_MIN);
    prefs->SetInt("highest", INT_MAX);
    EXPECT_EQ(prefs->GetInt("text", 7), 7);
    EXPECT_EQ(prefs->GetString("number", "fallback"), "fallback");
    EXPECT_EQ(prefs->GetInt("absent", -1), -1);
    EXPECT_EQ(prefs->GetString("absent", "none"), "none");
    EXPECT_EQ(prefs->GetInt("lowest"), INT_MIN);
    EXPECT_EQ(prefs->GetInt("highest"), INT_MAX);

    prefs->SetInt("text", 3);  // a key holds one kind at a time
    EXPECT_EQ(prefs->GetInt("text"), 3);
    EXPECT_EQ(prefs->GetString("text", "gone"), "gone");
}

TEST(PreferencesTest, DeleteKeyDeleteAllAndHasKey) {
    TempFolder folder;
    auto prefs = Preferences::OpenFolder(folder.path());
    prefs->SetInt("a", 1);
    prefs->SetString("b", "two");
    prefs->SetInt("c", 3);
    EXPECT_TRUE(prefs->HasKey("a"));
    EXPECT_TRUE(prefs->HasKey("b"));
    EXPECT_TRUE(prefs->DeleteKey("a"));
    // Deleting a key that is not there counts as success.
    EXPECT_TRUE(prefs->DeleteKey("never there"));
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_EQ(prefs->GetInt("a", -1), -1);
    EXPECT_TRUE(prefs->HasKey("b"));
    EXPECT_TRUE(prefs->DeleteAll());
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_FALSE(prefs->HasKey("c"));
    prefs->SetInt("after", 1);
    // The counter shows that the call arrived. Values do not depend on Save to last: the killed
    // writer above never calls it.
    prefs->Save();
    EXPECT_EQ(prefs->SaveCount(), 1);
    prefs.reset();
    auto reopened = Preferences::OpenFolder(folder.path());
    EXPECT_TRUE(reopened->HasKey("after"));
    EXPECT_FALSE(reopened->HasKey("c"));
}

TEST(PreferencesTest, TheFacadeUsesTheInstalledServicesStore) {
    TempFolder folder;
    {
        ScopedServices inMemory;
        // Prefs names no store; its static calls go to the services in scope, which keep
        // preferences in memory when no folder is configured.
        Prefs::SetInt("level", 4);
        EXPECT_EQ(Prefs::GetInt("level"), 4);
        EXPECT_FALSE((*inMemory).prefs().IsPersistent());
    }
    ServicesConfig config;
    // Neither folder level exists yet, so opening the store has to create both.
    config.prefs.folder = folder / "nested" / "data";
    {
        ScopedServices services(config);
        EXPECT_EQ(Prefs::GetInt("level", -1), -1);  // a store of its own
        Prefs::SetString("last_version_played", "1.2.3");
        Prefs::Save();
        EXPECT_EQ(services->prefs().SaveCount(), 1);
    }
    // New services on the same folder: the version string can only come from the file written by
    // the block before.
    ScopedServices again(config);
    EXPECT_EQ(again->prefs().File(), folder / "nested" / "data" / "prefs.db");
    EXPECT_EQ(Prefs::GetString("last_version_played"), "1.2.3");
    EXPECT_TRUE(Prefs::HasKey("last_version_played"));
    Prefs::DeleteKey("last_version_played");
    EXPECT_FALSE(Prefs::HasKey("last_version_played"));
}

}  // namespace
}  // namespace engine::services
