#pragma once
// The key-value preference store: typed entries (integer, float, text) under text keys.
// Writes are held in memory until Save(), which commits every pending write in one transaction
// and returns once it is durable. Reads always see the latest write, saved or not.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

    // Commits pending writes and deletions. Returns false (and logs) when the write failed;
    // the pending changes stay pending so a later Save can retry them.
    virtual bool Save() = 0;

    // Every entry, sorted by key.
    virtual std::vector<PrefEntry> Entries() const = 0;
};

// A store that lives only in memory (tests).
std::unique_ptr<PreferenceStore> CreateMemoryPreferenceStore();

// The SQLite store at `file`. A damaged or unreadable file never stops the game: it is moved aside
// (kept beside the original under a new name), a warning line says so, and the store starts empty.
std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::filesystem::path& file);

} // namespace Engine
