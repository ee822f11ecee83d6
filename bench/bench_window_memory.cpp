// Memory of a windowed run over its length: the real binary (`contrail --scene NAME --frames N`) in a
// window on SDL's offscreen driver, where a swap never blocks, so nothing but the renderer's own bound
// on frames in flight keeps queued frames from piling up in the software rasterizer. Each run's peak
// resident set comes from the kernel's accounting of the finished child (wait4's ru_maxrss).
//
// The Resumed cases play the scene once before the measured run, in the same data folder: the start
// of a player who has flown before, where AUTO's render scale resumes where it stood.
//
// The counters `start_scale_pct` and `start_multisampled` say where AUTO started the measured run
// (read from the run's log): a resumed run's peak depends on where the earlier one left it.
//
// Goal: the peak flat in the frame count, under 200 MB at 3000 frames. The counter `peak_rss_MB` is
// the figure; the time is the whole run's, start-up and exit included.

#include "OffscreenChild.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct RunResult {
    bool ok = false;
    double seconds = 0.0;
    double peakMegabytes = 0.0;
};

RunResult RunWindowed(const std::string& scene, int frames, const std::filesystem::path& dataDir) {
    const std::string frameCount = std::to_string(frames);
    const std::string dir = dataDir.string();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        QuietOffscreenChild();
        execl(CONTRAIL_BINARY, CONTRAIL_BINARY, "--scene", scene.c_str(), "--frames", frameCount.c_str(),
              "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return {};
    RunResult result;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;   // reported in kilobytes
    return result;
}

// Where the last run's AUTO render scale started, from its log: {percent, multisampled}, or {0, 0}.
std::pair<int, int> AutoStart(const std::filesystem::path& dataDir) {
    std::ifstream log(dataDir / "contrail.log");
    const std::string marker = "Render scale: AUTO, from ";
    for (std::string line; std::getline(log, line);) {
        const size_t at = line.find(marker);
        if (at == std::string::npos) continue;
        const std::string rest = line.substr(at + marker.size());
        return {std::atoi(rest.c_str()), rest.find("multisampled") != std::string::npos ? 1 : 0};
    }
    return {0, 0};
}

void PeakMemory(benchmark::State& state, const std::string& scene, bool resumed = false) {
    const int frames = static_cast<int>(state.range(0));
    std::string pattern = (std::filesystem::temp_directory_path() / "contrail-memory-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no scratch folder for the game's data");
        return;
    }
    const std::filesystem::path dataDir(pattern);
    double peak = 0.0;
    if (resumed && !RunWindowed(scene, 300, dataDir).ok) {
        state.SkipWithError("the windowed run before the measured one failed");
        return;
    }
    for (auto _ : state) {
        const RunResult run = RunWindowed(scene, frames, dataDir);
        if (!run.ok) {
            state.SkipWithError("the windowed run failed (is the offscreen video driver available?)");
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMegabytes);
    }
    const auto [startPercent, startMultisampled] = AutoStart(dataDir);
    state.counters["peak_rss_MB"] = peak;
    state.counters["start_scale_pct"] = startPercent;
    state.counters["start_multisampled"] = startMultisampled;
    state.counters["frames"] = frames;
    std::error_code error;
    std::filesystem::remove_all(dataDir, error);
}

void SandboxWindow(benchmark::State& state) { PeakMemory(state, "Sandbox"); }
void MissionWindow(benchmark::State& state) { PeakMemory(state, "GamePlay"); }
void SandboxWindowResumed(benchmark::State& state) { PeakMemory(state, "Sandbox", true); }
void MissionWindowResumed(benchmark::State& state) { PeakMemory(state, "GamePlay", true); }

BENCHMARK(SandboxWindow)->Arg(30)->Arg(600)->Arg(3000)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(MissionWindow)->Arg(30)->Arg(600)->Arg(3000)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(SandboxWindowResumed)->Arg(600)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(MissionWindowResumed)->Arg(30)->Arg(600)->Arg(3000)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
