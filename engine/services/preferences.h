#pragma once
// Preferences: the player's saved key-value data (32-bit integers and texts by
// key) in SQLite: one file, prefs.db, per user data folder, or an in-memory
// database for tests.
// - Every write is its own committed transaction (WAL journal, full sync), so
//   killing the process loses nothing a write reported as done. Save() only
//   folds the journal into the main file.
// - Keys and values always go through bound parameters; no text is ever part
//   of the SQL. Keys are case-sensitive; any bytes may appear in them.
// - A key holds one kind at a time: SetInt over a text key replaces it. A read
//   of the other kind (GetInt of a text key) answers the caller's default, as
//   does an absent key or a failed read (which also logs an error line).
// - A file that is not a readable database (damaged, or something else) is
//   moved aside as prefs.db.corrupt-N with a warning line and a fresh store
//   starts. When no file can be opened at all, the store is kept in memory for
//   the run, with an error line.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::services {

class Preferences {
public:
    static constexpr std::string_view kFileName = "prefs.db";

    static std::unique_ptr<Preferences> InMemory();
    // <folder>/prefs.db, creating the folder and the file when needed.
    static std::unique_ptr<Preferences> OpenFolder(const std::filesystem::path& folder);
    static std::unique_ptr<Preferences> OpenFile(const std::filesystem::path& file);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // Each answers whether the write was committed.
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Checkpoints the journal into the main file; writes are durable without it.
    void Save();
    int SaveCount() const { return _saveCount; }

    // The database file; empty for an in-memory store.
    const std::filesystem::path& File() const { return _file; }
    bool IsPersistent() const { return !_file.empty(); }

private:
    struct Statements;
    Preferences();
    // Opens `file` (":memory:" when empty); false with `error` set on failure,
    // `corrupt` telling whether the file is damaged rather than unreachable.
    bool Open(const std::filesystem::path& file, std::string& error, bool& corrupt);
    void Close();
    bool Exec(const char* sql, std::string& error);
    bool Run(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    // Steps a key query; SQLITE_ROW, SQLITE_DONE or an error code (logged).
    int Query(sqlite3_stmt* statement, std::string_view key) const;

    sqlite3* _db = nullptr;
    std::unique_ptr<Statements> _statements;
    std::filesystem::path _file;
    int _saveCount = 0;
};

// The default user data folder: $XDG_DATA_HOME/corvale, else
// ~/.local/share/corvale, else ./corvale-data when neither is known.
std::filesystem::path DefaultDataFolder();

}  // namespace engine::services
