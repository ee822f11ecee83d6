/*
 * Forwards static calls to the one store pointer kept in an atomic. Reads fetch it through Store
 * and fall back to the caller's default; writes, deletions and Save go through StoreForWrite,
 * which reports a drop. The warning state beside it has two lifetimes: the dropped-write flag is
 * reset by every Bind, the set of warned keys only when the pointer changes.
 */
#include "platform/storage/PlayerPrefs.h"

#include "platform/runtime/Debug.h"

#include <atomic>
#include <mutex>
#include <set>
#include <string>

namespace Engine {

namespace {
std::atomic<PreferenceStore*> g_store{nullptr};
std::atomic<bool> g_droppedWriteLogged{false};
std::mutex g_warnedMutex;
std::set<std::string, std::less<>> g_warned;   // keys WarnOnce has spoken of since the last Bind
} // namespace

void PlayerPrefs::Bind(PreferenceStore* store) {
    // The world binds its store again every frame; what has been said holds until another store comes.
    if (g_store.exchange(store) != store) {
        std::lock_guard lock(g_warnedMutex);
        g_warned.clear();
    }
    g_droppedWriteLogged.store(false);
}

// The key alone decides: a second message for a key already in the set is dropped even if its text
// differs. The lock ends before the log call, so logging never runs with the mutex held.
void PlayerPrefs::WarnOnce(std::string_view key, std::string_view message) {
    {
        std::lock_guard lock(g_warnedMutex);
        if (!g_warned.emplace(key).second) return;
    }
    Debug::LogWarning(message);
}

PreferenceStore* PlayerPrefs::Store() { return g_store.load(); }

PreferenceStore* PlayerPrefs::StoreForWrite(std::string_view operation) {
    // Loaded once, so the pointer tested is the pointer returned even if Bind runs in between.
    PreferenceStore* store = g_store.load();
    // The exchange sets and reads the flag in one step, so of several threads dropping writes at
    // once only one logs.
    if (!store && !g_droppedWriteLogged.exchange(true))
        Debug::LogWarning(fmt::format("PlayerPrefs.{}: no preference store is bound; the write is dropped", operation));
    return store;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    PreferenceStore* store = Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    PreferenceStore* store = Store();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    PreferenceStore* store = Store();
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    PreferenceStore* store = Store();
    return store && store->HasKey(key);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    if (PreferenceStore* store = StoreForWrite("SetInt")) store->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (PreferenceStore* store = StoreForWrite("SetFloat")) store->SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (PreferenceStore* store = StoreForWrite("SetString")) store->SetString(key, value);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (PreferenceStore* store = StoreForWrite("DeleteKey")) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (PreferenceStore* store = StoreForWrite("DeleteAll")) store->DeleteAll();
}

bool PlayerPrefs::Save() {
    PreferenceStore* store = StoreForWrite("Save");
    return store && store->Save();
}

} // namespace Engine
