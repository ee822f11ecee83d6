#pragma once
// The preference store kept in one SQLite file (WAL mode). Reads come from a copy in memory loaded at
// open; writes go to that copy and to a pending batch that Save() commits in one transaction, synced
// to disk before it returns. Safe to use from several threads.

#include "platform/storage/PreferenceStore.h"
#include "platform/backends/memory/MemoryPreferenceStore.h"

#include <map>
#include <mutex>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqliteCheckpointer;

class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Always returns a store. A damaged or unreadable file is moved aside and the store starts empty;
    // a file that cannot be written at all leaves a store that works from memory and fails every Save.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file);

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

    std::vector<PrefEntry> Entries() const override;

private:
    using Value = MemoryPreferenceStore::Value;

    // What the next Save has to do: wipe the table first if asked, then these writes (nullopt = delete).
    struct Batch {
        bool clearAll = false;
        std::map<std::string, std::optional<Value>, std::less<>> writes;
        bool Empty() const { return !clearAll && writes.empty(); }
    };

    explicit SqlitePreferenceStore(std::filesystem::path file);

    void Attach();
    bool Configure(sqlite3* db, std::string& error);
    void StartCheckpointer();
    void Write(std::string_view key, std::optional<Value> value);
    bool Commit(const Batch& batch, std::string& error);
    void Restore(Batch failed);
    void WaitForLogRoom();
    void Close();

    static int OnWalCommit(void* self, sqlite3* db, const char* schema, int walFrames);

    const std::filesystem::path _file;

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

    std::mutex _stateMutex;
    MemoryPreferenceStore _values;
    Batch _pending;
};

} // namespace Engine
