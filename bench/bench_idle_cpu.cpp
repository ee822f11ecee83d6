// CPU time the game takes in a window on the mission's pause panel against flying the mission: the
// real binary (`contrail --realtime --script FILE --scene GamePlay`) on SDL's offscreen driver, its
// frames paced to the wall clock as a player's run is, the briefing closed by the script and then
// either the pause button pressed or not. Each state is run for two lengths; the difference of their
// CPU times (user and system, from wait4) over the difference of their wall times leaves out the
// start-up, and gives CPU seconds per minute of wall time.
//
// Goal: the pause panel at 25% or less of flying. The counters `cpu_s_per_min` are the figures;
// `pause_vs_flying` (on the Paused run) the ratio, measured in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Usage {
    bool ok = false;
    double wall = 0.0, cpu = 0.0;
};

Usage RunScript(const std::filesystem::path& script, const std::filesystem::path& dataDir) {
    const std::string file = script.string(), dir = dataDir.string();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(CONTRAIL_BINARY, CONTRAIL_BINARY, "--realtime", "--offline", "--scene", "GamePlay", "--script",
              file.c_str(), "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return {};
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    Usage result;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return result;
}

// CPU seconds per minute of wall time in the state, or a negative number when a run failed.
double CpuPerMinute(bool paused, const std::filesystem::path& folder) {
    Usage runs[2];
    const int lengths[2] = {3, 13};   // seconds in the state
    for (int i = 0; i < 2; ++i) {
        const std::filesystem::path script = folder / "idle.script";
        std::ofstream(script) << "wait 1\nclick btnCloseBriefing\nwait 1\n" << (paused ? "click btn_pause\n" : "")
                              << "wait " << lengths[i] << "\n";
        std::filesystem::remove_all(folder / "data");
        runs[i] = RunScript(script, folder / "data");
        if (!runs[i].ok) return -1.0;
    }
    return (runs[1].cpu - runs[0].cpu) * 60.0 / (runs[1].wall - runs[0].wall);
}

double g_flying = 0.0;

void Measure(benchmark::State& state, bool paused) {
    std::string pattern = (std::filesystem::temp_directory_path() / "contrail-idle-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::filesystem::path folder(pattern);
    double figure = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        figure = CpuPerMinute(paused, folder);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (figure < 0.0) {
            state.SkipWithError("a windowed run failed (is the offscreen video driver available?)");
            break;
        }
    }
    state.counters["cpu_s_per_min"] = figure;
    if (!paused) g_flying = figure;
    if (paused && g_flying > 0.0) state.counters["pause_vs_flying"] = figure / g_flying;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void Flying(benchmark::State& state) { Measure(state, false); }
void Paused(benchmark::State& state) { Measure(state, true); }

// Flying first: the pause panel's figure is set against it.
BENCHMARK(Flying)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Paused)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
