/*
 * Holds typed preference values in a sorted map behind one mutex. The typed getters and setters
 * are thin wrappers over one shared lookup and one shared store, which take the lock themselves.
 * The mutex is not recursive, so code already holding it must not call another locking method.
 */
#include "platform/backends/memory/MemoryPreferenceStore.h"

namespace Engine {

template <class T>
T MemoryPreferenceStore::Get(std::string_view key, T defaultValue) const {
    std::lock_guard lock(_mutex);
    const auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    // Types are matched exactly, with no conversion: a key stored as int 3 and read through
    // GetFloat returns the caller's default.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return Get<int32_t>(key, defaultValue);
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}

// Overwriting may change a key's type, since the whole variant is replaced. The lookup works on
// the view directly, so a key string is built only for a new entry.
void MemoryPreferenceStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(_mutex);
    const auto found = _values.find(key);
    if (found != _values.end()) found->second = std::move(value);
    else _values.emplace(std::string(key), std::move(value));
}

void MemoryPreferenceStore::SetInt(std::string_view key, int32_t value) { Set(key, Value(value)); }
void MemoryPreferenceStore::SetFloat(std::string_view key, float value) { Set(key, Value(value)); }
void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, Value(std::string(value)));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    const auto found = _values.find(key);
    if (found != _values.end()) _values.erase(found);
}

void MemoryPreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
}

// Returns copies in key order, taken under one lock, so the caller gets a consistent snapshot that
// later writes do not alter.
std::vector<PrefEntry> MemoryPreferenceStore::Entries() const {
    std::lock_guard lock(_mutex);
    std::vector<PrefEntry> entries;
    entries.reserve(_values.size());
    for (const auto& [key, value] : _values) entries.push_back(PrefEntry{key, value});
    return entries;
}

std::unique_ptr<PreferenceStore> CreateMemoryPreferenceStore() {
    return std::make_unique<MemoryPreferenceStore>();
}

} // namespace Engine
