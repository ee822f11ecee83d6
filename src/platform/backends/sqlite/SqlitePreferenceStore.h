#pragma once
// The preference store kept in one SQLite file (WAL mode). Reads come from a copy in memory loaded at
// open; writes go to that copy and to a pending batch that Save() commits in one transaction, synced
// to disk before it returns. Safe to use from several threads.
//
// A file that cannot be written for now (a read-only folder, a full disk) leaves a store that keeps
// what it could read, plays on from memory and tries to reopen the file at the next saves.

#include "platform/storage/PreferenceStore.h"
#include "platform/backends/memory/MemoryPreferenceStore.h"
#include "platform/backends/sqlite/SqlitePrefsFile.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqliteCheckpointer;

class SqlitePreferenceStore final : public PreferenceStore {
public:
    // See OpenSqlitePreferences.
    static PrefOpenResult Open(const std::filesystem::path& file, const PrefOpenOptions& options);
    // Always a store, whatever the outcome in `result`; one without a file never writes.
    static std::unique_ptr<SqlitePreferenceStore> OpenStore(const std::filesystem::path& file,
                                                            const PrefOpenOptions& options, PrefOpenResult& result);

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;
    ~SqlitePreferenceStore() override;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    bool Save() override;
    bool SavesFailing() const override { return _savesFailing.load(); }

    std::vector<PrefEntry> Entries() const override;

private:
    using Value = MemoryPreferenceStore::Value;

    // What the next Save has to do: wipe the table first if asked, then these writes (nullopt = delete).
    struct Batch {
        bool clearAll = false;
        std::map<std::string, std::optional<Value>, std::less<>> writes;
        bool Empty() const { return !clearAll && writes.empty(); }
    };

    SqlitePreferenceStore(std::filesystem::path file, PrefOpenOptions options);

    PrefOpenStatus Attach(std::string& message);
    PrefOpenStatus AttachReadOnly(std::string& message);
    PrefOpenStatus LockedBy(const std::string& reason, std::string& message);
    PrefOpenStatus NotSaving(const std::string& why, std::string& message);
    PrefOpenStatus MoveAsideAndStart(const std::string& problem, std::string& message);
    SqlitePrefsFile::Loaded Load(const std::string& name, int flags, MemoryPreferenceStore& into);
    void Reattach();
    bool Configure(sqlite3* db, std::string& error);
    void StartCheckpointer();
    void Write(std::string_view key, std::optional<Value> value);
    bool Commit(const Batch& batch, std::string& error);
    // Checkpoints the whole log into the file and truncates it; false when that cannot be done.
    bool TruncateLog();
    void Restore(Batch failed);
    void WaitForLogRoom();
    void Close();

    static int OnWalCommit(void* self, sqlite3* db, const char* schema, int walFrames);

    const std::filesystem::path _file;
    const PrefOpenOptions _options;
    std::atomic<bool> _savesFailing{false};

    // Save() holds _saveMutex for the whole commit; _stateMutex only guards the pending batch against
    // writers on other threads, so a save syncing to disk never holds up a Set or a Get.
    std::mutex _saveMutex;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _rollback = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _clear = nullptr;
    std::unique_ptr<SqliteCheckpointer> _checkpointer;
    int _commitCode = 0;    // the primary SQLite result of the last failed Commit
    bool _reopen = false;   // the file could be read but not written: saves try to open it again
    std::optional<std::chrono::steady_clock::time_point> _lastReopen;

    std::mutex _stateMutex;
    MemoryPreferenceStore _values;
    Batch _pending;
};

} // namespace Engine
