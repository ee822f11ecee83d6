#include "platform/backends/sqlite/SqlitePreferenceStore.h"

#include "platform/runtime/Debug.h"
#include "platform/backends/sqlite/SqliteCheckpointer.h"
#include "platform/backends/sqlite/SqlitePrefsFile.h"
#include "platform/runtime/MainLoopTasks.h"
#include "platform/storage/PrivateFiles.h"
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

// Before each save that finds the log at least this long (frames of 4 KiB), the writer gives the
// checkpointer up to kShortWait to finish so that the log can start again from its beginning.
constexpr int kWaitFrames = 4 * SqliteCheckpointer::kCheckpointFrames;
constexpr auto kShortWait = std::chrono::microseconds(2000);
// Past this many frames (4 MiB) the checkpointer is falling behind (a slow disk): the writer gives it
// longer, but never so long that a save stalls the game. A checkpointer that is failing (the database
// file cannot be written) is not waited for at all.
constexpr int kForceFrames = 4 * kWaitFrames;
constexpr auto kLongWait = std::chrono::microseconds(20000);
// A restarted log is cut back to this size (bytes), so a burst of saves does not keep its space.
constexpr int kJournalSizeLimit = 4 * 1024 * 1024;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID";

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

bool QueryText(sqlite3* db, const char* sql, std::string& answer, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW;
    if (ok) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        answer = text ? text : "";
    } else {
        error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return ok;
}

// Steps a statement that returns no rows and makes it ready for the next use.
int StepOnce(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

} // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenStore(const std::filesystem::path& file,
                                                                        const PrefOpenOptions& options,
                                                                        PrefOpenResult& result) {
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(file, options));
    result.status = options.mode == PrefOpenMode::ReadOnly ? store->AttachReadOnly(result.message)
                                                           : store->Attach(result.message);
    return store;
}

PrefOpenResult SqlitePreferenceStore::Open(const std::filesystem::path& file, const PrefOpenOptions& options) {
    PrefOpenResult result;
    std::unique_ptr<SqlitePreferenceStore> store = OpenStore(file, options, result);
    switch (result.status) {
    case PrefOpenStatus::Locked:
    case PrefOpenStatus::Unreadable:
    case PrefOpenStatus::Damaged: break;
    default: result.store = std::move(store);
    }
    return result;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, PrefOpenOptions options)
    : _file(std::move(file)), _options(std::move(options)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

SqlitePrefsFile::Loaded SqlitePreferenceStore::Load(const std::string& name, int flags, MemoryPreferenceStore& into) {
    SqlitePrefsFile::Loaded loaded = SqlitePrefsFile::OpenAndLoad(name, flags, _options.vfs, _options.busyTimeoutMs, into);
    for (const std::string& line : loaded.skipped)
        Debug::LogWarning(fmt::format("preference store {}: {}; that entry is skipped, the others are loaded",
                                      _file.string(), line));
    return loaded;
}

PrefOpenStatus SqlitePreferenceStore::Attach(std::string& message) {
    namespace fs = std::filesystem;
    using Problem = SqlitePrefsFile::Problem;
    std::error_code ec;
    std::string folderError;   // a folder that cannot be made shows as the file that cannot be created
    if (_file.has_parent_path()) CreatePrivateFolders(_file.parent_path(), folderError);
    const bool existed = fs::exists(_file, ec) || fs::is_symlink(_file, ec);
    if (fs::is_directory(_file, ec)) {
        _savesFailing = true;
        message = fmt::format("preference store {} cannot be opened: it is a folder, not a file", _file.string());
        return PrefOpenStatus::Unreadable;
    }
    const int readWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    SqlitePrefsFile::Loaded loaded = Load(_file.string(), readWrite, _values);
    if (loaded.db) {
        std::string error;
        if (Configure(loaded.db, error)) {
            StartCheckpointer();
            return PrefOpenStatus::Opened;
        }
        Close();
        return NotSaving(fmt::format("cannot be written ({})", error), message);
    }
    if (loaded.problem == Problem::Locked) return LockedBy(loaded.reason, message);
    if (loaded.problem == Problem::Damaged) return MoveAsideAndStart(loaded.reason, message);
    // Unreadable or failing for now: never a reason to give up what the file holds.
    if (!existed) return NotSaving(fmt::format("cannot be created ({})", loaded.reason), message);
    for (const auto& [name, flags] : {std::pair{_file.string(), SQLITE_OPEN_READONLY},
                                      std::pair{SqlitePrefsFile::ImmutableUri(_file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}}) {
        SqlitePrefsFile::Loaded read = Load(name, flags, _values);
        if (read.db) {
            sqlite3_close(read.db);
            return NotSaving(fmt::format("cannot be written ({}); what it holds is loaded", loaded.reason), message);
        }
        if (read.problem == Problem::Locked) return LockedBy(read.reason, message);
        if (read.problem == Problem::Damaged) return MoveAsideAndStart(read.reason, message);
    }
    if (loaded.problem == Problem::Unreadable) {
        _savesFailing = true;
        message = fmt::format("preference store {} cannot be opened: {}", _file.string(), loaded.reason);
        return PrefOpenStatus::Unreadable;
    }
    _savesFailing = true;
    message = fmt::format("preference store {} cannot be read ({}); it is kept as it is, the game plays from "
                          "memory and nothing will be saved",
                          _file.string(), loaded.reason);
    Debug::LogWarning(message);
    return PrefOpenStatus::MemoryOnly;
}

PrefOpenStatus SqlitePreferenceStore::AttachReadOnly(std::string& message) {
    namespace fs = std::filesystem;
    using Problem = SqlitePrefsFile::Problem;
    _reopen = false;
    _savesFailing = true;
    std::error_code ec;
    if (!fs::exists(_file, ec) && !fs::is_symlink(_file, ec)) return PrefOpenStatus::Missing;
    if (fs::is_directory(_file, ec)) {
        message = fmt::format("preference store {} cannot be read: it is a folder, not a file", _file.string());
        return PrefOpenStatus::Unreadable;
    }
    // With no log, index or journal beside it, no connection has the file open, and the database
    // file holds every commit: it is read as it stands, for SQLite would otherwise make
    // both companions to read it and, unable to fold them away read-only, leave them behind.
    bool alone = true;
    for (const char* companion : {"-wal", "-shm", "-journal"})
        alone = alone && !fs::exists(fs::symlink_status(_file.string() + companion, ec));
    SqlitePrefsFile::Loaded loaded =
        alone ? Load(SqlitePrefsFile::ImmutableUri(_file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, _values)
              : Load(_file.string(), SQLITE_OPEN_READONLY, _values);
    if (!loaded.db && !alone && (loaded.problem == Problem::Unreadable || loaded.problem == Problem::Failing))
        loaded = Load(SqlitePrefsFile::ImmutableUri(_file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, _values);
    if (loaded.db) {
        sqlite3_close(loaded.db);
        return PrefOpenStatus::Opened;
    }
    switch (loaded.problem) {
    case Problem::Locked: return LockedBy(loaded.reason, message);
    case Problem::Damaged:
        message = fmt::format("preference store {} is damaged: {}", _file.string(), loaded.reason);
        return PrefOpenStatus::Damaged;
    default:
        message = fmt::format("preference store {} cannot be read: {}", _file.string(), loaded.reason);
        return PrefOpenStatus::Unreadable;
    }
}

PrefOpenStatus SqlitePreferenceStore::LockedBy(const std::string& reason, std::string& message) {
    _savesFailing = true;
    _reopen = false;
    message = fmt::format("preference store {} is locked by another process, most likely another copy of the "
                          "game ({})",
                          _file.string(), reason);
    return PrefOpenStatus::Locked;
}

PrefOpenStatus SqlitePreferenceStore::NotSaving(const std::string& why, std::string& message) {
    _savesFailing = true;
    _reopen = true;
    message = fmt::format("preference store {} {}; progress will not be kept until it can be saved",
                          _file.string(), why);
    Debug::LogWarning(message);
    return PrefOpenStatus::NotSaving;
}

PrefOpenStatus SqlitePreferenceStore::MoveAsideAndStart(const std::string& problem, std::string& message) {
    std::string moveError;
    const auto kept = SqlitePrefsFile::MoveAside(_file, moveError, _options.rename);
    if (!kept) {
        _values.DeleteAll();
        _savesFailing = true;
        message = fmt::format("preference store {} is damaged ({}) and cannot be moved aside ({}); it is left "
                              "untouched, the game plays from memory and nothing will be saved",
                              _file.string(), problem, moveError);
        Debug::LogWarning(message);
        return PrefOpenStatus::MemoryOnly;
    }
    SqlitePrefsFile::Loaded fresh = Load(_file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, _values);
    std::string error = fresh.reason;
    if (fresh.db && Configure(fresh.db, error)) {
        StartCheckpointer();
        message = fmt::format("preference store {} was damaged ({}); kept it as {} and started empty", _file.string(),
                              problem, kept->string());
        Debug::LogWarning(message);
        return PrefOpenStatus::MovedAside;
    }
    Close();
    return NotSaving(fmt::format("was damaged ({}); kept it as {}, but a new one cannot be created ({})", problem,
                                 kept->string(), error),
                     message);
}

void SqlitePreferenceStore::Reattach() {
    const auto now = std::chrono::steady_clock::now();
    if (_lastReopen && now - *_lastReopen < std::chrono::milliseconds(_options.retryIntervalMs)) return;
    _lastReopen = now;
    MemoryPreferenceStore discarded;   // the values in memory are newer than the file's
    SqlitePrefsFile::Loaded loaded =
        SqlitePrefsFile::OpenAndLoad(_file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, _options.vfs,
                                     _options.busyTimeoutMs, discarded);
    std::string error;
    if (loaded.db && Configure(loaded.db, error)) {
        StartCheckpointer();
        return;
    }
    Close();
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
    // The file takes its table's pages now, while the disk has room: on a disk that fills up later,
    // folding the log in then rewrites pages the file has instead of growing it, and so still works.
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // SQLite makes its files 0644 less the umask; the save is the player's alone. Its log and index,
    // made again later, take the main file's permissions.
    for (const char* suffix : {"", "-wal", "-shm"}) MakePrivate(_file.string() + suffix);
    return true;
}

void SqlitePreferenceStore::StartCheckpointer() {
#ifdef CONTRAIL_NO_THREADS
    sqlite3_wal_autocheckpoint(_db, 1000);
    return;
#endif
    _checkpointer = std::make_unique<SqliteCheckpointer>();
    if (_checkpointer->Start(_file, _options.vfs)) {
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
    if (!_db && _reopen) Reattach();
    std::string error = "the file is not open";
    if (_db) {
        WaitForLogRoom();
        bool committed = Commit(batch, error);
        // On a nearly full disk the log itself may hold most of the space left: fold it into the
        // file, cut it back to nothing and try once more.
        if (!committed && _commitCode == SQLITE_FULL && TruncateLog()) committed = Commit(batch, error);
        if (committed) {
            if (_savesFailing.exchange(false))
                Debug::Log(fmt::format("preference store {}: saves work again", _file.string()));
#ifdef __EMSCRIPTEN__
            BrowserStorage::Persist();
#endif
            return true;
        }
    }
    Restore(std::move(batch));
    if (!_savesFailing.exchange(true))
        Debug::LogError(fmt::format("preference store {}: save failed ({}); the changes stay pending and "
                                    "progress will not be kept until a save works",
                                    _file.string(), error));
    return false;
}

void SqlitePreferenceStore::WaitForLogRoom() {
    if (!_checkpointer || _checkpointer->Failing()) return;
    const int frames = _checkpointer->WalFrames();
    if (frames >= kWaitFrames) _checkpointer->WaitUntilCaughtUp(frames >= kForceFrames ? kLongWait : kShortWait);
}

bool SqlitePreferenceStore::TruncateLog() {
    const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    Debug::Log(fmt::format("preference store {}: out of space; the write-ahead log {}", _file.string(),
                           rc == SQLITE_OK ? "is folded into the file and cut back, saving again"
                                           : fmt::format("cannot be folded in ({})", sqlite3_errmsg(_db))));
    return rc == SQLITE_OK;
}

bool SqlitePreferenceStore::Commit(const Batch& batch, std::string& error) {
    _commitCode = SQLITE_OK;
    auto fail = [&] {
        _commitCode = sqlite3_errcode(_db) & 0xff;   // before the rollback answers for itself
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

PrefOpenResult OpenSqlitePreferences(const std::filesystem::path& file, const PrefOpenOptions& options) {
    return SqlitePreferenceStore::Open(file, options);
}

std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::filesystem::path& file) {
    PrefOpenResult opened;
    std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::OpenStore(file, {}, opened);
    if (opened.status == PrefOpenStatus::Locked || opened.status == PrefOpenStatus::Unreadable)
        Debug::LogWarning(opened.message + "; the game plays from memory and nothing will be saved");
    return store;
}

} // namespace Engine
