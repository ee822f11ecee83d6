// Start-up: from starting the game's process to its first frame, for every registered scene, in a
// headless run and in a window on SDL's offscreen driver. Each iteration launches the real binary
// (`contrail --scene NAME --frames 2 --log -`) and stops the clock when it logs its first frame
// ("First frame presented" after the window's first swap, "First frame done" headless); the run
// then finishes its second frame and exits, which is not timed (its log is read to the end). Every run uses one data folder
// whose save a first, untimed run has made, so they start as a returning player's game does.
//
// The window's runs inherit the environment (set SDL_AUDIODRIVER=dummy for a machine without
// sound, as the tests do). Goal: every scene's first frame within 150 ms offscreen.

#include "app/GameScenes.h"
#include "platform/runtime/World.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

enum class Mode { Headless, Offscreen };

const std::filesystem::path& DataDir() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "contrail-startup-XXXXXX").string();
        if (!mkdtemp(pattern.data())) pattern.resize(pattern.size() - 7);   // without the random part
        return std::filesystem::path(pattern);
    }();
    return dir;
}

std::vector<std::string> Environment(Mode mode) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("SDL_VIDEODRIVER=", 0) != 0) env.emplace_back(*e);
    if (mode == Mode::Offscreen) env.emplace_back("SDL_VIDEODRIVER=offscreen");
    return env;
}

// Seconds from spawning the game to its first-frame log line; negative when it never came.
double TimeToFirstFrame(const std::string& scene, Mode mode) {
    std::vector<std::string> args{CONTRAIL_BINARY, "--scene", scene, "--frames", "2", "--log", "-",
                                  "--data-dir", DataDir().string()};
    if (mode == Mode::Headless) args.emplace_back("--headless");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = Environment(mode);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1.0;
    }
    double seconds = -1.0;
    std::FILE* log = fdopen(out[0], "r");
    char line[4096];
    while (log && std::fgets(line, sizeof line, log))
        if (seconds < 0.0 && std::string_view(line).find("] First frame ") != std::string_view::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (log) std::fclose(log);
    else close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return seconds;
}

void FirstFrame(benchmark::State& state, const std::string& scene, Mode mode) {
    for (auto _ : state) {
        const double seconds = TimeToFirstFrame(scene, mode);
        if (seconds < 0.0) {
            state.SkipWithError("the game never logged its first frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// The scenes as the game registers them, each in both modes.
void RegisterAll() {
    Engine::World world;
    RegisterGameScenes(world);
    // The untimed first run makes the save every timed run then opens.
    TimeToFirstFrame("Boot", Mode::Headless);
    for (const std::string& scene : world.SceneNames())
        for (Mode mode : {Mode::Headless, Mode::Offscreen})
            benchmark::RegisterBenchmark(("FirstFrame/" + scene + (mode == Mode::Headless ? "/headless" : "/offscreen")).c_str(),
                                         [scene, mode](benchmark::State& s) { FirstFrame(s, scene, mode); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
}

} // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code error;
    std::filesystem::remove_all(DataDir(), error);
    return 0;
}
