// What one property-store write costs: a Set saves the whole store at once, and the game writes on
// every shot fired, so a Set has to fit well inside a 16 ms frame. Compared with the engine store's
// own SetInt + Save to show what the typed layer adds.

#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "services/property/PrefsPropertyService.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Services::Property::DateTime;
using Key = Services::Property::IPropertyService::Key;

// A SQLite store in a fresh temporary folder, bound to PlayerPrefs while it lives.
class BoundSqliteStore {
public:
    BoundSqliteStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "contrail-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) _folder = pattern;
        _store = Engine::OpenSqlitePreferenceStore(_folder / "prefs.sqlite3");
        Engine::PlayerPrefs::Bind(_store.get());
    }
    ~BoundSqliteStore() {
        Engine::PlayerPrefs::Bind(nullptr);
        _store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    Engine::PreferenceStore& store() { return *_store; }

private:
    std::filesystem::path _folder;
    std::unique_ptr<Engine::PreferenceStore> _store;
};

void BM_PropertySetIntSqlite(benchmark::State& state) {
    BoundSqliteStore bound;
    Services::Property::PrefsPropertyService service;
    int32_t bullets = 1000;
    for (auto _ : state) service.Set(Key::Bullets, --bullets);
}
BENCHMARK(BM_PropertySetIntSqlite)->Unit(benchmark::kMicrosecond);

void BM_EngineSetIntSaveSqlite(benchmark::State& state) {
    BoundSqliteStore bound;
    int32_t bullets = 1000;
    for (auto _ : state) {
        bound.store().SetInt("Bullets", --bullets);
        bound.store().Save();
    }
}
BENCHMARK(BM_EngineSetIntSaveSqlite)->Unit(benchmark::kMicrosecond);

void BM_PropertySetDateTimeSqlite(benchmark::State& state) {
    BoundSqliteStore bound;
    Services::Property::PrefsPropertyService service;
    const DateTime now = DateTime::Now();
    int64_t tick = 0;
    for (auto _ : state) service.Set(Key::NextShowingAdsDateTime, now.AddTicks(++tick));
}
BENCHMARK(BM_PropertySetDateTimeSqlite)->Unit(benchmark::kMicrosecond);

void BM_PropertyGetDateTime(benchmark::State& state) {
    BoundSqliteStore bound;
    Services::Property::PrefsPropertyService service;
    service.Set(Key::NextShowingAdsDateTime, DateTime::Now());
    for (auto _ : state) benchmark::DoNotOptimize(service.GetDateTime(Key::NextShowingAdsDateTime, std::nullopt));
}
BENCHMARK(BM_PropertyGetDateTime);

} // namespace

BENCHMARK_MAIN();
