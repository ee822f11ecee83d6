// What one save costs: Set + Save on the SQLite preference store, next to the usual alternative of
// rewriting a small file, syncing it and renaming it over the old one, with the same content.
// Each benchmark times every iteration itself and reports the median, the 99th percentile and the
// slowest one (microseconds) and how many took over 4 ms; the 20,000-iteration runs show what the
// checkpoints do over time.
// The files go to a new folder under $TMPDIR (or /tmp), on the same disk as a player's data folder.

#include "platform/storage/PreferenceStore.h"
#include "platform/storage/PrefsJson.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class BenchFolder {
public:
    BenchFolder() {
        std::random_device random;
        _path = fs::temp_directory_path() / ("contrail-bench-prefs-" + std::to_string(random()));
        fs::create_directories(_path);
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    fs::path operator/(const char* name) const { return _path / name; }
private:
    fs::path _path;
};

// About what a player profile and the settings hold.
void FillProfile(Engine::PreferenceStore& store) {
    for (const char* key : {"Coins", "Diamonds", "Missiles", "Bullets", "CurrentLevel", "UnlockedLevel",
                            "SelectedJet", "Gyro", "Sound", "Music", "Vibration", "RemoveAds"})
        store.SetInt(key, 1000);
    for (const char* key : {"Sensitivity", "FlightSpeed", "MusicVolume", "EffectsVolume"}) store.SetFloat(key, 0.75f);
    for (int level = 1; level <= 24; ++level) store.SetInt("Level" + std::to_string(level) + "Stars", 3);
    store.SetString("LastDailyReward", "2024-06-01T10:15:00Z");
    store.SetString("PlayerName", "Pilot");
}

class Latencies {
public:
    explicit Latencies(benchmark::State& state) { _micros.reserve(static_cast<size_t>(state.max_iterations)); }
    void Add(Clock::duration elapsed) { _micros.push_back(std::chrono::duration<double, std::micro>(elapsed).count()); }
    void Report(benchmark::State& state) {
        if (_micros.empty()) return;
        std::sort(_micros.begin(), _micros.end());
        auto at = [&](double fraction) {
            return _micros[static_cast<size_t>(fraction * static_cast<double>(_micros.size() - 1))];
        };
        state.counters["median_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["max_us"] = _micros.back();
        const auto slow = std::upper_bound(_micros.begin(), _micros.end(), 4000.0);
        state.counters["over_4ms"] = static_cast<double>(_micros.end() - slow);
    }
private:
    std::vector<double> _micros;
};

void BM_SqliteSetSave(benchmark::State& state) {
    BenchFolder folder;
    const fs::path file = folder / "prefs.sqlite3";
    auto store = Engine::OpenSqlitePreferenceStore(file);
    FillProfile(*store);
    store->Save();
    Latencies latencies(state);
    std::uintmax_t largestLog = 0;
    int32_t coins = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        store->SetInt("Coins", ++coins);
        if (!store->Save()) {
            state.SkipWithError("save failed");
            break;
        }
        latencies.Add(Clock::now() - start);
        state.PauseTiming();
        std::error_code ec;
        const std::uintmax_t log = fs::file_size(fs::path(file).concat("-wal"), ec);
        if (!ec) largestLog = std::max(largestLog, log);
        state.ResumeTiming();
    }
    latencies.Report(state);
    state.counters["wal_max_kib"] = static_cast<double>(largestLog) / 1024.0;
}

void BM_FileRewriteFsyncRename(benchmark::State& state) {
    BenchFolder folder;
    const fs::path file = folder / "prefs.json";
    const fs::path temporary = folder / "prefs.json.tmp";
    auto profile = Engine::CreateMemoryPreferenceStore();
    FillProfile(*profile);
    Latencies latencies(state);
    int32_t coins = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        profile->SetInt("Coins", ++coins);
        const std::string payload = Engine::DumpPreferencesJson(*profile);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const auto size = static_cast<ssize_t>(payload.size());
        const bool written = fd >= 0 && ::write(fd, payload.data(), payload.size()) == size && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
            state.SkipWithError("rewrite failed");
            break;
        }
        latencies.Add(Clock::now() - start);
    }
    latencies.Report(state);
    state.counters["payload_bytes"] = static_cast<double>(Engine::DumpPreferencesJson(*profile).size());
}

// The disk's own floor: one 4 KiB page overwritten in place and synced, which every durable commit
// pays at least once. Its slowest iterations are stalls of the disk, not of any code above it.
void BM_PageOverwriteFdatasync(benchmark::State& state) {
    BenchFolder folder;
    const fs::path file = folder / "page.bin";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const std::string page(4096, 'p');
    Latencies latencies(state);
    off_t slot = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool written = ::pwrite(fd, page.data(), page.size(), slot * 4096) == static_cast<ssize_t>(page.size());
        if (!written || ::fdatasync(fd) != 0) {
            state.SkipWithError("write failed");
            break;
        }
        latencies.Add(Clock::now() - start);
        slot = (slot + 1) % 256;
    }
    if (fd >= 0) ::close(fd);
    latencies.Report(state);
}

BENCHMARK(BM_SqliteSetSave)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FileRewriteFsyncRename)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteSetSave)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FileRewriteFsyncRename)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageOverwriteFdatasync)->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
