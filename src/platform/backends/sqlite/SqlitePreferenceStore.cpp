#include "platform/backends/sqlite/SqlitePreferenceStore.h"

#include "platform/runtime/Debug.h"
#include "platform/backends/sqlite/SqliteCheckpointer.h"
#include "platform/runtime/MainLoopTasks.h"
#ifdef __EMSCRIPTEN__
#include "platform/backends/web/BrowserStorage.h"
#endif

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace Engine {

namespace {

// The `type` column holds the PrefType as a number; these values are part of the file format.
constexpr int kTypeInt = static_cast<int>(PrefType::Int);
constexpr int kTypeFloat = static_cast<int>(PrefType::Float);
constexpr int kTypeString = static_cast<int>(PrefType::String);

// Before each save that finds the log at least this long (frames of 4 KiB), the writer gives the
// checkpointer up to kShortWait to finish so that the log can start again from its beginning.
constexpr int kWaitFrames = 4 * SqliteCheckpointer::kCheckpointFrames;
constexpr auto kShortWait = std::chrono::microseconds(2000);
// Past this many frames (4 MiB) the checkpointer is falling behind for good (a slow disk): the writer
// waits as long as it takes, which is what keeps the log bounded then.
constexpr int kForceFrames = 4 * kWaitFrames;
constexpr auto kLongWait = std::chrono::microseconds(500000);
// A restarted log is cut back to this size (bytes), so a burst of saves does not keep its space.
constexpr int kJournalSizeLimit = 4 * 1024 * 1024;
// Another process (a second copy of the game, `prefs dump`) may hold the write lock for a moment (ms).
constexpr int kBusyTimeoutMs = 250;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID";

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { _rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return _rc == SQLITE_OK; }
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

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// Runs a statement that answers with one text value in its first row.
bool QueryText(sqlite3* db, const char* sql, std::string& answer, std::string& error) {
    Statement statement(db, sql);
    if (!statement.Ok() || statement.Step() != SQLITE_ROW) {
        error = sqlite3_errmsg(db);
        return false;
    }
    answer = statement.Text(0);
    return true;
}

bool PassesQuickCheck(sqlite3* db, std::string& problem) {
    std::string answer;
    if (!QueryText(db, "PRAGMA quick_check", answer, problem)) return false;
    if (answer == "ok") return true;
    problem = "quick check: " + answer;
    return false;
}

// Accepts our table, or a database with no tables at all (a new file); anything else is not ours.
bool HasExpectedSchema(sqlite3* db, bool& hasTable, std::string& problem) {
    Statement tables(db, "SELECT name FROM sqlite_schema WHERE type = 'table'");
    if (!tables.Ok()) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    bool hasPrefs = false;
    int others = 0;
    int rc;
    while ((rc = tables.Step()) == SQLITE_ROW) {
        if (tables.Text(0) == "prefs") hasPrefs = true;
        else ++others;
    }
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    hasTable = hasPrefs;
    if (!hasPrefs) {
        if (others == 0) return true;
        problem = "it holds other tables and no preference table";
        return false;
    }
    Statement columns(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
    const std::array<const char*, 3> expected{"key", "type", "value"};
    size_t count = 0;
    bool matches = columns.Ok();
    while (matches && columns.Step() == SQLITE_ROW) {
        const bool primary = sqlite3_column_int(columns.Get(), 1) == 1;
        matches = count < expected.size() && columns.Text(0) == expected[count] && primary == (count == 0);
        ++count;
    }
    if (matches && count == expected.size()) return true;
    problem = "its preference table has an unexpected layout";
    return false;
}

// Reads every row into `values`; a row whose value does not fit its type makes the file not ours.
bool LoadRows(sqlite3* db, MemoryPreferenceStore& values, std::string& problem) {
    Statement rows(db, "SELECT key, type, value FROM prefs");
    if (!rows.Ok()) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        const std::string key = rows.Text(0);
        const int type = sqlite3_column_int(rows.Get(), 1);
        const int storage = sqlite3_column_type(rows.Get(), 2);
        if (type == kTypeInt && storage == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(rows.Get(), 2);
            if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
                problem = fmt::format("entry '{}' holds {}, out of range for an int", key, value);
                return false;
            }
            values.SetInt(key, static_cast<int32_t>(value));
        } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            values.SetFloat(key, static_cast<float>(sqlite3_column_double(rows.Get(), 2)));
        } else if (type == kTypeFloat && storage == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            values.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
        } else if (type == kTypeString && storage == SQLITE_TEXT) {
            values.SetString(key, rows.Text(2));
        } else {
            problem = fmt::format("entry '{}' has type {} and a value of storage class {}", key, type, storage);
            return false;
        }
    }
    if (rc == SQLITE_DONE) return true;
    problem = sqlite3_errmsg(db);
    return false;
}

// Opens `file` and reads it whole, writing nothing to it. Returns nullptr and says why when the file
// cannot be used as it is.
sqlite3* OpenAndLoad(const std::filesystem::path& file, MemoryPreferenceStore& values, std::string& problem) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        problem = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    // A last connection folds the log into the database file when it closes; for a damaged file that
    // would rewrite the very bytes we are about to keep aside.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    bool hasTable = false;
    if (PassesQuickCheck(db, problem) && HasExpectedSchema(db, hasTable, problem) &&
        (!hasTable || LoadRows(db, values, problem)))
        return db;
    sqlite3_close(db);
    values.DeleteAll();
    return nullptr;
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

// Renames `file` (and its -wal, -shm and -journal companions) to a name beside it that is not taken.
// Returns the new name of the main file, or nullopt with everything left where it was.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    constexpr std::array<std::string_view, 3> companions{"-wal", "-journal", "-shm"};
    const fs::path base = WithSuffix(file, ".damaged-" + TimeStamp());
    fs::path kept = base;
    std::error_code ec;
    for (int n = 2; fs::exists(kept, ec) || fs::exists(WithSuffix(kept, "-wal"), ec); ++n)
        kept = WithSuffix(base, fmt::format("-{}", n));
    fs::rename(file, kept, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (std::string_view suffix : companions) {
        const fs::path from = WithSuffix(file, suffix);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(kept, suffix), ec);
        // A log left behind would be replayed into the new file: undo rather than start on it.
        // The shared-memory index is rebuilt by the next opener, so it may stay.
        if (ec && suffix != "-shm") {
            error = fmt::format("{}: {}", from.string(), ec.message());
            for (std::string_view done : companions) {
                if (done == suffix) break;
                fs::rename(WithSuffix(kept, done), WithSuffix(file, done), ec);
            }
            fs::rename(kept, file, ec);
            return std::nullopt;
        }
    }
    return kept;
}

// Steps a statement that returns no rows and makes it ready for the next use.
int StepOnce(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

} // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(file));
    store->Attach();
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file) : _file(std::move(file)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

void SqlitePreferenceStore::Attach() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (_file.has_parent_path()) fs::create_directories(_file.parent_path(), ec);
    const bool existed = fs::exists(_file, ec) || fs::is_symlink(_file, ec);
    std::string problem;
    sqlite3* db = OpenAndLoad(_file, _values, problem);
    if (!db && !existed) {
        Debug::LogWarning(fmt::format("preference store {} cannot be created ({}); preferences will not be saved",
                                      _file.string(), problem));
        return;
    }
    if (!db) {
        std::string moveError;
        const auto kept = MoveAside(_file, moveError);
        if (!kept) {
            Debug::LogWarning(fmt::format("preference store {} is unusable ({}) and cannot be moved aside ({}); "
                                          "it is left untouched and preferences will not be saved",
                                          _file.string(), problem, moveError));
            return;
        }
        std::string retryProblem;
        db = OpenAndLoad(_file, _values, retryProblem);
        if (!db) {
            Debug::LogWarning(fmt::format("preference store {} was damaged ({}); kept it as {}, but a new one "
                                          "cannot be created ({}); preferences will not be saved",
                                          _file.string(), problem, kept->string(), retryProblem));
            return;
        }
        Debug::LogWarning(fmt::format("preference store {} was damaged ({}); kept it as {} and started empty",
                                      _file.string(), problem, kept->string()));
    }
    std::string error;
    if (!Configure(db, error)) {
        Debug::LogWarning(fmt::format("preference store {} cannot be written ({}); preferences will not be saved",
                                      _file.string(), error));
        _db = db;
        Close();
        return;
    }
    StartCheckpointer();
}

bool SqlitePreferenceStore::Configure(sqlite3* db, std::string& error) {
    _db = db;
    std::string mode;
#ifdef CONTRAIL_NO_THREADS
    // No second connection here (no checkpoint thread), and the browser's file system has no shared
    // memory for the WAL index: one connection that holds the file keeps that index in its own heap.
    if (!QueryText(db, "PRAGMA locking_mode = EXCLUSIVE", mode, error)) return false;
#endif
    if (!QueryText(db, "PRAGMA journal_mode = WAL", mode, error)) return false;
    if (mode != "wal") {
        error = "journal mode stays " + mode;
        return false;
    }
    const std::string limit = fmt::format("PRAGMA journal_size_limit = {}", kJournalSizeLimit);
    // FULL makes every commit sync the log, so a save that returned survives a power cut.
    if (!Exec(db, "PRAGMA synchronous = FULL", error) || !Exec(db, "PRAGMA wal_autocheckpoint = 0", error) ||
        !Exec(db, limit.c_str(), error) || !Exec(db, kCreateTable, error))
        return false;
    const std::array<std::pair<sqlite3_stmt**, const char*>, 6> statements{{
        {&_begin, "BEGIN IMMEDIATE"},
        {&_commit, "COMMIT"},
        {&_rollback, "ROLLBACK"},
        {&_upsert, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&_clear, "DELETE FROM prefs"},
    }};
    for (const auto& [target, sql] : statements) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

void SqlitePreferenceStore::StartCheckpointer() {
#ifdef CONTRAIL_NO_THREADS
    sqlite3_wal_autocheckpoint(_db, 1000);
    return;
#endif
    _checkpointer = std::make_unique<SqliteCheckpointer>();
    if (_checkpointer->Start(_file)) {
        // Replaces SQLite's own checkpoint-on-commit hook, which the pragma above already switched off.
        sqlite3_wal_hook(_db, &SqlitePreferenceStore::OnWalCommit, this);
        return;
    }
    // Without a second connection the commits checkpoint for themselves: slower, but the log stays bounded.
    _checkpointer.reset();
    sqlite3_wal_autocheckpoint(_db, 1000);
}

int SqlitePreferenceStore::OnWalCommit(void* self, sqlite3*, const char*, int walFrames) {
    static_cast<SqlitePreferenceStore*>(self)->_checkpointer->NoteCommit(walFrames);
    return SQLITE_OK;
}

void SqlitePreferenceStore::Close() {
    if (_db) sqlite3_wal_hook(_db, nullptr, nullptr);
    _checkpointer.reset();
    for (sqlite3_stmt** statement : {&_begin, &_commit, &_rollback, &_upsert, &_delete, &_clear}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

int32_t SqlitePreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return _values.GetInt(key, defaultValue);
}
float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return _values.GetFloat(key, defaultValue);
}
std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return _values.GetString(key, defaultValue);
}
bool SqlitePreferenceStore::HasKey(std::string_view key) const { return _values.HasKey(key); }
std::vector<PrefEntry> SqlitePreferenceStore::Entries() const { return _values.Entries(); }

void SqlitePreferenceStore::SetInt(std::string_view key, int32_t value) { Write(key, Value(value)); }
void SqlitePreferenceStore::SetFloat(std::string_view key, float value) { Write(key, Value(value)); }
void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Value(std::string(value)));
}
void SqlitePreferenceStore::DeleteKey(std::string_view key) { Write(key, std::nullopt); }

void SqlitePreferenceStore::Write(std::string_view key, std::optional<Value> value) {
    std::lock_guard lock(_stateMutex);
    if (value) _values.Set(key, *value);
    else _values.DeleteKey(key);
    const auto found = _pending.writes.find(key);
    if (found != _pending.writes.end()) found->second = std::move(value);
    else _pending.writes.emplace(std::string(key), std::move(value));
}

void SqlitePreferenceStore::DeleteAll() {
    std::lock_guard lock(_stateMutex);
    _values.DeleteAll();
    _pending = Batch{true, {}};
}

bool SqlitePreferenceStore::Save() {
    std::lock_guard saveLock(_saveMutex);
    Batch batch;
    {
        std::lock_guard lock(_stateMutex);
        if (_pending.Empty()) return true;
        std::swap(batch, _pending);
    }
    std::string error = "the file is not open";
    if (_db) {
        WaitForLogRoom();
        if (Commit(batch, error)) {
#ifdef __EMSCRIPTEN__
            BrowserStorage::Persist();
#endif
            return true;
        }
    }
    Restore(std::move(batch));
    Debug::LogError(fmt::format("preference store {}: save failed ({}); the changes stay pending",
                                _file.string(), error));
    return false;
}

void SqlitePreferenceStore::WaitForLogRoom() {
    if (!_checkpointer) return;
    const int frames = _checkpointer->WalFrames();
    if (frames >= kWaitFrames) _checkpointer->WaitUntilCaughtUp(frames >= kForceFrames ? kLongWait : kShortWait);
}

bool SqlitePreferenceStore::Commit(const Batch& batch, std::string& error) {
    auto fail = [&] {
        error = sqlite3_errmsg(_db);
        if (!sqlite3_get_autocommit(_db)) StepOnce(_rollback);
        return false;
    };
    if (StepOnce(_begin) != SQLITE_DONE) return fail();
    if (batch.clearAll && StepOnce(_clear) != SQLITE_DONE) return fail();
    for (const auto& [key, value] : batch.writes) {
        sqlite3_stmt* statement = value ? _upsert : _delete;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            // The variant lists its types in PrefType order.
            sqlite3_bind_int(statement, 2, static_cast<int>(value->index()));
            if (const auto* number = std::get_if<int32_t>(&*value)) {
                sqlite3_bind_int(statement, 3, *number);
            } else if (const auto* real = std::get_if<float>(&*value)) {
                // float -> double -> float is exact; SQLite would turn a NaN into NULL anyway.
                if (std::isnan(*real)) sqlite3_bind_null(statement, 3);
                else sqlite3_bind_double(statement, 3, static_cast<double>(*real));
            } else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        if (StepOnce(statement) != SQLITE_DONE) return fail();
    }
    if (StepOnce(_commit) != SQLITE_DONE) return fail();
    return true;
}

void SqlitePreferenceStore::Restore(Batch failed) {
    std::lock_guard lock(_stateMutex);
    // A DeleteAll made since the failed save supersedes everything in it.
    if (_pending.clearAll) return;
    _pending.clearAll = failed.clearAll;
    for (auto& [key, value] : failed.writes) _pending.writes.try_emplace(key, std::move(value));
}

std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::filesystem::path& file) {
    return SqlitePreferenceStore::Open(file);
}

} // namespace Engine
