#pragma once
// A preference store held only in memory: nothing survives the process. The headless runtime and the
// tests use it; the SQLite store also keeps its read copy in one. Safe to use from several threads.

#include "platform/storage/PreferenceStore.h"

#include <map>
#include <mutex>

namespace Engine {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    using Value = std::variant<int32_t, float, std::string>;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // Nothing to commit: always succeeds.
    bool Save() override { return true; }

    std::vector<PrefEntry> Entries() const override;

    void Set(std::string_view key, Value value);

private:
    template <class T>
    T Get(std::string_view key, T defaultValue) const;

    mutable std::mutex _mutex;
    std::map<std::string, Value, std::less<>> _values;
};

} // namespace Engine
