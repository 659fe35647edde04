/*
 * Keeps integers and texts by key in one SQLite table. Opening falls back step by step: a damaged
 * file is moved aside and a fresh one tried once, and any other failure ends in an in-memory
 * store, so callers get an object either way. Open prepares one statement per operation and later
 * calls reuse them, so each use has to end with a reset and cleared bindings. While `_statements`
 * is null, reads answer their defaults and writes answer false.
 */
#include "engine/services/preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/log/log.h"

namespace engine::services {
namespace {

// A default-made string_view has null data, which SQLite would bind as NULL: it equals no key and
// the NOT NULL columns refuse it. Pointing at "" makes it an ordinary empty text.
const char* KeyData(std::string_view text) {
    return text.data() ? text.data() : "";
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // The size is passed because a view need not end in a zero byte. SQLITE_TRANSIENT makes SQLite
    // copy the bytes, so the view may go away before the statement runs.
    return sqlite3_bind_text64(statement, index, KeyData(text), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

bool IsCorruption(int code) {
    // Extended result codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Renames `file` (and its journal files) to the first free `<file>.corrupt-N`.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error) {
    std::filesystem::path aside;
    // Earlier damaged copies are kept: with `.corrupt-1` present the file becomes `.corrupt-2`. An
    // empty path returned means the move failed, with the reason in `error`.
    for (int n = 1;; ++n) {
        aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, error) && !error) break;
        if (error) return {};
    }
    std::filesystem::rename(file, aside, error);
    if (error) return {};
    // The journals belong to the moved database. Left behind, SQLite could take them for those of
    // the fresh file created under the same name, so one that cannot be renamed is deleted.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path journal = file;
        journal += suffix;
        std::error_code ignored;
        if (!std::filesystem::exists(journal, ignored)) continue;
        std::filesystem::path journalAside = aside;
        journalAside += suffix;
        std::filesystem::rename(journal, journalAside, ignored);
        if (ignored) std::filesystem::remove(journal, ignored);
    }
    return aside;
}

}  // namespace

// The prepared statements of one connection. Slots start null and finalizing null does nothing, so
// a set that was only partly prepared can be destroyed too.
struct Preferences::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Statements() {
        for (sqlite3_stmt* statement : {get, set, has, remove, removeAll}) {
            sqlite3_finalize(statement);
        }
    }
};

Preferences::Preferences() = default;

Preferences::~Preferences() {
    Close();
}

std::unique_ptr<Preferences> Preferences::InMemory() {
    std::unique_ptr<Preferences> prefs(new Preferences());
    std::string error;
    bool corrupt = false;
    // An empty path selects a private in-memory database, whose content is gone when the object
    // closes.
    if (!prefs->Open({}, error, corrupt)) {
        Log::Error("Preferences: no in-memory database: {}", error);
    }
    return prefs;
}

std::unique_ptr<Preferences> Preferences::OpenFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error(
            "Preferences: cannot create the data folder {}: {}; keeping preferences in "
            "memory for this run",
            folder.string(), error.message());
        return InMemory();
    }
    return OpenFile(folder / kFileName);
}

std::unique_ptr<Preferences> Preferences::OpenFile(const std::filesystem::path& file) {
    std::unique_ptr<Preferences> prefs(new Preferences());
    std::string error;
    bool corrupt = false;
    if (prefs->Open(file, error, corrupt)) return prefs;
    // Drops the connection and any statements before the file is renamed, and leaves the object
    // ready for a second Open.
    prefs->Close();
    if (corrupt) {
        std::error_code moveError;
        const std::filesystem::path aside = MoveAside(file, moveError);
        if (aside.empty()) {
            error += "; moving it aside failed: " + moveError.message();
        } else {
            Log::Warning("Preferences {} is damaged ({}); moved it to {} and started a fresh store",
                         file.string(), error, aside.string());
            // The path is free now, so this creates an empty database. There is no third try: a
            // second failure falls through to memory.
            if (prefs->Open(file, error, corrupt)) return prefs;
            prefs->Close();
        }
    }
    Log::Error("Preferences {}: {}; keeping preferences in memory for this run", file.string(),
               error);
    return InMemory();
}

// Succeeds only when the table exists, the check passed and all statements are prepared. On
// failure it may leave the connection open, so OpenFile calls Close before going on. `corrupt`
// tells damage, which moving the file can cure, from other failures such as missing access rights.
bool Preferences::Open(const std::filesystem::path& file, std::string& error, bool& corrupt) {
    corrupt = false;
    error.clear();
    const std::string name = file.empty() ? std::string(":memory:") : file.string();
    int code =
        sqlite3_open_v2(name.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // SQLite normally hands out a connection even when opening fails, and the message is read
        // from it; it is null when there was no memory for one.
        error = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
        corrupt = IsCorruption(code);
        return false;
    }
    sqlite3_extended_result_codes(_db, 1);
    // SQLite reads the file lazily, so a file that is no database often fails here and not at the
    // open. FULL syncs the log at each commit. The `value` column has no type, so integers and
    // texts keep the kind they were bound with, which the getters test. An in-memory database
    // keeps its own journal mode without an error.
    if (!Exec("PRAGMA journal_mode=WAL", error) || !Exec("PRAGMA synchronous=FULL", error) ||
        !Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)",
              error)) {
        corrupt = IsCorruption(sqlite3_extended_errcode(_db));
        return false;
    }

    sqlite3_stmt* check = nullptr;
    // Answers a single row "ok" for a sound database, otherwise one row per finding.
    code = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(check);
    if (code == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            // The check's first findings, on one line.
            error = "integrity check:";
            // At most three findings go into the message, starting with the row already fetched.
            for (int row = 0; row < 3 && code == SQLITE_ROW; ++row) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                error += std::string(" ") + (text ? text : "no answer");
                code = sqlite3_step(check);
            }
            std::replace(error.begin(), error.end(), '\n', ' ');
            corrupt = true;
        }
    } else {
        error = sqlite3_errmsg(_db);
        corrupt = IsCorruption(code);
    }
    sqlite3_finalize(check);
    // `error` was cleared at the start and is filled only on failure, so it serves as the flag
    // here, after the check statement is finalized on every path.
    if (!error.empty()) return false;

    _statements = std::make_unique<Statements>();
    // Pairs each slot with its SQL. The upsert for `set` keeps one row per key and replaces the
    // old value whatever its kind.
    const std::pair<sqlite3_stmt**, const char*> sql[] = {
        {&_statements->get, "SELECT value FROM prefs WHERE key = ?1"},
        {&_statements->set,
         "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&_statements->has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&_statements->remove, "DELETE FROM prefs WHERE key = ?1"},
        {&_statements->removeAll, "DELETE FROM prefs"},
    };
    for (const auto& [slot, text] : sql) {
        if (sqlite3_prepare_v2(_db, text, -1, slot, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(_db);
            corrupt = IsCorruption(sqlite3_extended_errcode(_db));
            return false;
        }
    }
    _file = file;
    return true;
}

void Preferences::Close() {
    // Statements go first: a connection closed while some are still open stays alive inside SQLite
    // until the last is finalized. Calling Close again is harmless.
    _statements.reset();
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
    _file.clear();
}

bool Preferences::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(_db);
    // The message is allocated by SQLite and must be freed by it; null is accepted.
    sqlite3_free(message);
    return false;
}

// Leaves the statement on its row so the caller can read the column; the caller then resets it and
// clears the bindings. SQLITE_DONE means there is no such key and is not logged.
int Preferences::Query(sqlite3_stmt* statement, std::string_view key) const {
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        Log::Error("Preferences: reading '{}' failed: {}", key, sqlite3_errmsg(_db));
    }
    return code;
}

bool Preferences::Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    const int code = sqlite3_step(statement);
    const bool done = code == SQLITE_DONE;
    // Logged before the reset, while the connection still holds this step's message.
    if (!done) Log::Error("Preferences: {} '{}' failed: {}", what, key, sqlite3_errmsg(_db));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    if (!_statements) return defaultValue;
    sqlite3_stmt* statement = _statements->get;
    int answer = defaultValue;
    // The kind is tested first because SQLite would convert a stored text "12" to 12. A text, or a
    // number outside int such as 3000000000, gives the default just like a missing key.
    if (Query(statement, key) == SQLITE_ROW &&
        sqlite3_column_type(statement, 0) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(statement, 0);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            answer = static_cast<int>(value);
        }
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return answer;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!_statements) return std::string(defaultValue);
    sqlite3_stmt* statement = _statements->get;
    std::string answer(defaultValue);
    if (Query(statement, key) == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // Copied before the reset below, which invalidates `text`. Taking the length from SQLite
        // keeps zero bytes inside the value.
        answer.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return answer;
}

// Overwrites a text stored under the same key, after which GetString answers its default for it.
bool Preferences::SetInt(std::string_view key, int value) {
    if (!_statements) return false;
    sqlite3_stmt* statement = _statements->set;
    BindText(statement, 1, key);
    sqlite3_bind_int(statement, 2, value);
    return Run(statement, "writing", key);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    if (!_statements) return false;
    sqlite3_stmt* statement = _statements->set;
    BindText(statement, 1, key);
    BindText(statement, 2, value);
    return Run(statement, "writing", key);
}

bool Preferences::HasKey(std::string_view key) const {
    if (!_statements) return false;
    sqlite3_stmt* statement = _statements->has;
    const bool found = Query(statement, key) == SQLITE_ROW;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return found;
}

bool Preferences::DeleteKey(std::string_view key) {
    if (!_statements) return false;
    BindText(_statements->remove, 1, key);
    // Deleting a key that is not there also ends in SQLITE_DONE, so it counts as success.
    return Run(_statements->remove, "deleting", key);
}

bool Preferences::DeleteAll() {
    if (!_statements) return false;
    return Run(_statements->removeAll, "deleting", "every key");
}

// Each write has already committed by itself; this only moves logged pages into the main file, as
// far as that goes without waiting for other connections. The count rises even for an in-memory
// store or a failed save.
void Preferences::Save() {
    ++_saveCount;
    std::string error;
    if (_db && IsPersistent() && !Exec("PRAGMA wal_checkpoint(PASSIVE)", error)) {
        Log::Error("Preferences {}: saving failed: {}", _file.string(), error);
    }
}

std::filesystem::path DefaultDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty or relative value is treated as unset. With HOME=/home/me the folder then lies
    // under /home/me/.local/share; without HOME it is relative to the working directory.
    if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "corvale";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "corvale";
    return "corvale-data";
}

}  // namespace engine::services
