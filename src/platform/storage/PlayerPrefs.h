#pragma once
// The game's view of the preference store: static calls that go to the store the runtime has bound
// (the world's store). With no store bound, reads return their defaults and writes are dropped; the
// first dropped write after each Bind logs one warning, so a missing store is seen without flooding
// the log every frame.

#include "platform/storage/PreferenceStore.h"

namespace Engine {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // The store does not pass to PlayerPrefs: its owner keeps it alive until it binds another (or nullptr).
    static void Bind(PreferenceStore* store);
    static PreferenceStore* Store();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // False when no store is bound or the store's save failed.
    static bool Save();

    // Logs `message` as a warning the first time it is given for `key` since another store was bound:
    // a stored value that has to be corrected is said once, however often it is read.
    static void WarnOnce(std::string_view key, std::string_view message);

private:
    static PreferenceStore* StoreForWrite(std::string_view operation);
};

} // namespace Engine
