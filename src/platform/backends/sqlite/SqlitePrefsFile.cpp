#include "platform/backends/sqlite/SqlitePrefsFile.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <cstdlib>
#include <string_view>
#include <ctime>
#include <limits>

namespace Engine {

namespace {

// The `type` column holds the PrefType as a number; these values are part of the file format.
constexpr int kTypeInt = static_cast<int>(PrefType::Int);
constexpr int kTypeFloat = static_cast<int>(PrefType::Float);
constexpr int kTypeString = static_cast<int>(PrefType::String);

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { _rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int PrepareResult() const { return _rc; }
    int Step() { return sqlite3_step(_stmt); }
    sqlite3_stmt* Get() const { return _stmt; }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(_stmt, column))) : std::string();
    }
private:
    sqlite3_stmt* _stmt = nullptr;
    int _rc = SQLITE_ERROR;
};

// A failed step or prepare: what it means for the file, and SQLite's words for it.
SqlitePrefsFile::Loaded Failure(sqlite3* db, int rc) {
    SqlitePrefsFile::Loaded result;
    result.problem = SqlitePrefsFile::Classify(rc);
    result.reason = sqlite3_errmsg(db);
    return result;
}

SqlitePrefsFile::Loaded NotOurs(std::string reason) {
    SqlitePrefsFile::Loaded result;
    result.problem = SqlitePrefsFile::Problem::Damaged;
    result.reason = std::move(reason);
    return result;
}

std::optional<SqlitePrefsFile::Loaded> QuickCheck(sqlite3* db) {
    Statement check(db, "PRAGMA quick_check");
    if (check.PrepareResult() != SQLITE_OK) return Failure(db, check.PrepareResult());
    const int rc = check.Step();
    if (rc != SQLITE_ROW) return Failure(db, rc);
    const std::string answer = check.Text(0);
    if (answer == "ok") return std::nullopt;
    // A page the check could not read for an I/O error (a failing disk, not a damaged file) is
    // reported in its answer, as "error code=N", rather than as a failed step.
    constexpr std::string_view kCode = "error code=";
    for (size_t at = answer.find(kCode); at != std::string::npos; at = answer.find(kCode, at + 1)) {
        const int code = std::atoi(answer.c_str() + at + kCode.size());
        if (SqlitePrefsFile::Classify(code) != SqlitePrefsFile::Problem::Damaged) {
            SqlitePrefsFile::Loaded result;
            result.problem = SqlitePrefsFile::Classify(code);
            result.reason = fmt::format("the check could not read the file ({})", sqlite3_errstr(code));
            return result;
        }
    }
    return NotOurs("quick check: " + answer);
}

// Accepts our table, or a database with no tables at all (a new file); anything else is not ours.
std::optional<SqlitePrefsFile::Loaded> CheckSchema(sqlite3* db, bool& hasTable) {
    // The tables as SQLite itself reads the schema: a record's own "type" column may hold the kind
    // in a form that compares unequal to 'table' (a blob after a flipped bit), which SQLite ignores.
    Statement tables(db, "SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table' "
                         "AND name <> 'sqlite_schema'");
    if (tables.PrepareResult() != SQLITE_OK) return Failure(db, tables.PrepareResult());
    bool hasPrefs = false;
    int others = 0;
    int rc;
    while ((rc = tables.Step()) == SQLITE_ROW) {
        if (tables.Text(0) == "prefs") hasPrefs = true;
        else ++others;
    }
    if (rc != SQLITE_DONE) return Failure(db, rc);
    hasTable = hasPrefs;
    if (!hasPrefs) {
        if (others == 0) return std::nullopt;
        return NotOurs("it holds other tables and no preference table");
    }
    Statement columns(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
    if (columns.PrepareResult() != SQLITE_OK) return Failure(db, columns.PrepareResult());
    const std::array<const char*, 3> expected{"key", "type", "value"};
    size_t count = 0;
    bool matches = true;
    while (matches && (rc = columns.Step()) == SQLITE_ROW) {
        const bool primary = sqlite3_column_int(columns.Get(), 1) == 1;
        matches = count < expected.size() && columns.Text(0) == expected[count] && primary == (count == 0);
        ++count;
    }
    if (matches && rc != SQLITE_DONE) return Failure(db, rc);
    if (matches && count == expected.size()) return std::nullopt;
    return NotOurs("its preference table has an unexpected layout");
}

// Reads one row into `values`; a value that does not fit its type is described in `skipped`.
void LoadRow(const Statement& rows, MemoryPreferenceStore& values, std::vector<std::string>& skipped) {
    const std::string key = rows.Text(0);
    const int type = sqlite3_column_int(rows.Get(), 1);
    const int storage = sqlite3_column_type(rows.Get(), 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(rows.Get(), 2);
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
            values.SetInt(key, static_cast<int32_t>(value));
            return;
        }
        skipped.push_back(fmt::format("entry '{}' holds {}, out of range for an int", key, value));
        return;
    }
    if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        values.SetFloat(key, static_cast<float>(sqlite3_column_double(rows.Get(), 2)));
        return;
    }
    if (type == kTypeFloat && storage == SQLITE_NULL) {   // SQLite stores a NaN as NULL
        values.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
        return;
    }
    if (type == kTypeString && storage == SQLITE_TEXT) {
        values.SetString(key, rows.Text(2));
        return;
    }
    static constexpr std::array<const char*, 6> kStorage{"", "integer", "float", "text", "blob", "null"};
    const char* held = storage >= 1 && storage <= 5 ? kStorage[static_cast<size_t>(storage)] : "unknown";
    skipped.push_back(fmt::format("entry '{}' has type code {} and holds a {} value", key, type, held));
}

std::optional<SqlitePrefsFile::Loaded> LoadRows(sqlite3* db, MemoryPreferenceStore& values,
                                                std::vector<std::string>& skipped) {
    Statement rows(db, "SELECT key, type, value FROM prefs");
    if (rows.PrepareResult() != SQLITE_OK) return Failure(db, rows.PrepareResult());
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) LoadRow(rows, values, skipped);
    if (rc == SQLITE_DONE) return std::nullopt;
    return Failure(db, rc);
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

} // namespace

SqlitePrefsFile::Problem SqlitePrefsFile::Classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_OK: return Problem::None;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return Problem::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Problem::Locked;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY: return Problem::Unreadable;
    default: return Problem::Failing;
    }
}

SqlitePrefsFile::Loaded SqlitePrefsFile::OpenAndLoad(const std::string& name, int flags, const std::string& vfs,
                                                     int busyTimeoutMs, MemoryPreferenceStore& values) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, vfs.empty() ? nullptr : vfs.c_str());
    if (rc != SQLITE_OK) {
        Loaded result;
        result.problem = db ? Classify(rc) : Problem::Failing;
        result.reason = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return result;
    }
    // A last connection folds the log into the database file when it closes; for a damaged file that
    // would rewrite the very bytes we are about to keep aside.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    std::vector<std::string> skipped;
    bool hasTable = false;
    std::optional<Loaded> failed = QuickCheck(db);
    if (!failed) failed = CheckSchema(db, hasTable);
    if (!failed && hasTable) failed = LoadRows(db, values, skipped);
    if (failed) {
        sqlite3_close(db);
        values.DeleteAll();
        return std::move(*failed);
    }
    Loaded result;
    result.db = db;
    result.skipped = std::move(skipped);
    return result;
}

std::string SqlitePrefsFile::ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else uri += c;
    }
    return uri + "?immutable=1";
}

std::optional<std::filesystem::path> SqlitePrefsFile::MoveAside(const std::filesystem::path& file,
                                                                std::string& error, const Rename& rename) {
    namespace fs = std::filesystem;
    const Rename move = rename ? rename : [](const fs::path& from, const fs::path& to, std::error_code& ec) {
        fs::rename(from, to, ec);
    };
    constexpr std::array<std::string_view, 3> companions{"-wal", "-journal", "-shm"};
    const fs::path base = WithSuffix(file, ".damaged-" + TimeStamp());
    fs::path kept = base;
    std::error_code ec;
    for (int n = 2; fs::exists(kept, ec) || fs::exists(WithSuffix(kept, "-wal"), ec); ++n)
        kept = WithSuffix(base, fmt::format("-{}", n));
    move(file, kept, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (std::string_view suffix : companions) {
        const fs::path from = WithSuffix(file, suffix);
        if (!fs::exists(from, ec)) continue;
        move(from, WithSuffix(kept, suffix), ec);
        // A log left behind would be replayed into the new file: undo rather than start on it.
        // The shared-memory index is rebuilt by the next opener, so it may stay.
        if (ec && suffix != "-shm") {
            error = fmt::format("{}: {}", from.string(), ec.message());
            for (std::string_view done : companions) {
                if (done == suffix) break;
                move(WithSuffix(kept, done), WithSuffix(file, done), ec);
            }
            move(kept, file, ec);
            return std::nullopt;
        }
    }
    return kept;
}

} // namespace Engine
