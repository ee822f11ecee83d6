#pragma once
// The key-value preference store: typed entries (integer, float, text) under text keys.
// Writes are held in memory until Save(), which commits every pending write in one transaction
// and returns once it is durable. Reads always see the latest write, saved or not.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

namespace Engine {

enum class PrefType { Int, Float, String };

struct PrefEntry {
    std::string key;
    std::variant<int32_t, float, std::string> value;
    PrefType Type() const { return static_cast<PrefType>(value.index()); }
};

const char* PrefTypeName(PrefType type);

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // A read of a missing key, or of a key that holds another type, returns the default.
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

    // A write replaces whatever the key held, of any type.
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Commits pending writes and deletions. Returns false when the write failed; the pending changes
    // stay pending so a later Save can retry them. The first failure after a working save logs one line.
    virtual bool Save() = 0;

    // True while saves are not reaching durable storage (the game plays on from memory).
    virtual bool SavesFailing() const { return false; }

    // Every entry, sorted by key.
    virtual std::vector<PrefEntry> Entries() const = 0;
};

// A store that lives only in memory (tests).
std::unique_ptr<PreferenceStore> CreateMemoryPreferenceStore();

enum class PrefOpenMode {
    ReadWrite,   // the game's save: created when missing, a damaged file moved aside
    ReadOnly,    // inspection: nothing is created, renamed or written
};

struct PrefOpenOptions {
    PrefOpenMode mode = PrefOpenMode::ReadWrite;
    // How long to wait for another process that holds the file locked, per attempt (ms).
    int busyTimeoutMs = 250;
    // The SQLite VFS to open the file through (empty: the default one).
    std::string vfs;
    // While the file cannot be written, saves try to open it again at most this often (ms).
    int retryIntervalMs = 1000;
    // How a damaged file and its companions are renamed aside (empty: std::filesystem::rename); a
    // test gives one that fails where a real folder would.
    std::function<void(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec)>
        rename;
};

enum class PrefOpenStatus {
    Opened,       // read and writable (or, read-only mode, read); a missing file in read-write mode is created
    Missing,      // read-only mode: there is no such file; the store is empty
    MovedAside,   // the file was damaged: kept beside it under a new name, the store starts empty
    NotSaving,    // what the file holds is loaded, but saves cannot be written now; every Save retries
    MemoryOnly,   // the file could not be read (an I/O error): it is kept untouched and never written
    Locked,       // another process holds the file locked; no store
    Unreadable,   // the file cannot be opened (permissions, not a file); no store
    Damaged,      // read-only mode: the file is damaged; no store
};

struct PrefOpenResult {
    std::unique_ptr<PreferenceStore> store;   // null for Locked, Unreadable and Damaged
    PrefOpenStatus status = PrefOpenStatus::Opened;
    std::string message;   // one line naming the file and what happened; empty for Opened and Missing
};

// Opens the SQLite store at `file`. Only a file that SQLite reports as corrupt or not a database, or
// whose tables are not ours, counts as damaged; a locked, unreadable or failing file is never renamed.
// A row that cannot be read as its type is skipped with one warning naming its key.
PrefOpenResult OpenSqlitePreferences(const std::filesystem::path& file, const PrefOpenOptions& options = {});

// The game's store at `file` (read-write), for callers that only need a store: the outcomes without
// one give a store that lives in memory and never writes the file. Logs the result's message.
std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::filesystem::path& file);

} // namespace Engine
