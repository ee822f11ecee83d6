// One frame of the free-flight range with 10, 50, 200 and 800 enemy jets in the air, all put behind the
// player's jet at the start and hunting it: AI, flight models, weapons, bullets and missiles in
// flight, hits, deaths and respawns, physics and contacts, the GUI pass. Each frame is one fixed step
// long (0.02 s), so every measured frame includes a physics step. The range first runs for 20 s of
// game time so the fight, and the number of rounds in the air, has settled.
//
// The spawner refills the range at once, so the count holds however many are shot down (the AI
// knows no friend: jets in line behind others hit them too).
//
// Counters: the frame time per jet (per_jet: flat means combat scales linearly), jets alive and
// rounds in the air at the end, gun and missile shots and hits on jets per second of game time
// during the measured frames.
//
// SandboxFight flies the same range for a fixed 10 s of game time after the settling, so its
// counters come from the same frames in every run: with the same seed, the same shots and hits
// per second mean the AI and the weapons behave as before, whatever got faster. A single fight is
// chaotic (one changed step sends it elsewhere), so compare averages over several seeds:
// `bench_sandbox --seed=N` flies the range with the game's generator seeded with N (default 1).

#include "platform/backends/null/HeadlessPlatform.h"
#include "platform/backends/null/NullAudio.h"
#include "platform/runtime/World.h"
#include "scenes/SandboxScene.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <system_error>

namespace {

constexpr double kFrame = 0.02;
constexpr double kSettle = 20.0;
uint64_t gSeed = 1;

struct Range {
    std::unique_ptr<Engine::World> world;
    Engine::NullAudio* audio = nullptr;
    int Shots() const {
        using Kind = Engine::NullAudio::Record::Kind;
        return audio->Count(Kind::Start, "gun") + audio->Count(Kind::Start, "missile");
    }
    // Every hit on a jet rings its damage sound once.
    int Hits() const { return audio->Count(Engine::NullAudio::Record::Kind::Start, "hit"); }
};

Range MakeRange(int jets) {
    Engine::WorldOptions options;
    options.seed = gSeed;
    auto world = std::make_unique<Engine::World>(std::move(options));
    world->MakeCurrent();
    Engine::NullAudio* audio = Engine::HeadlessPlatform::Install(*world).audio;
    SandboxScene::Options range;
    range.enemyCount = jets;
    range.enemiesAtStart = jets;
    range.spawnInterval = 0.0f;
    world->RegisterScene(SandboxScene::kName, [range](Engine::World& w) { SandboxScene::Build(w, range); });
    world->LoadSceneNow(SandboxScene::kName);
    for (double t = 0; t < kSettle; t += kFrame) world->Frame(kFrame);
    return {std::move(world), audio};
}

void SandboxFrame(benchmark::State& state) {
    const int jets = static_cast<int>(state.range(0));
    Range range = MakeRange(jets);
    Engine::World& world = *range.world;
    const int shotsBefore = range.Shots();
    const int hitsBefore = range.Hits();
    for (auto _ : state) world.Frame(kFrame);
    const double gameSeconds = static_cast<double>(state.iterations()) * kFrame;
    state.counters["jets"] = static_cast<double>(world.FindGameObjectsWithTag("Enemy").size());
    state.counters["rounds"] = static_cast<double>(world.FindGameObjectsWithTag("Bullet").size());
    state.counters["shots_per_s"] = (range.Shots() - shotsBefore) / gameSeconds;
    state.counters["hits_per_s"] = (range.Hits() - hitsBefore) / gameSeconds;
    state.SetItemsProcessed(state.iterations() * jets);
    state.counters["per_jet"] = benchmark::Counter(static_cast<double>(state.iterations()) * jets,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(SandboxFrame)->Arg(10)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

constexpr int kFightFrames = 500;   // 10 s of game time

void SandboxFight(benchmark::State& state) {
    const int jets = static_cast<int>(state.range(0));
    Range range = MakeRange(jets);
    const int shotsBefore = range.Shots();
    const int hitsBefore = range.Hits();
    for (auto _ : state)
        for (int frame = 0; frame < kFightFrames; ++frame) range.world->Frame(kFrame);
    const double gameSeconds = kFightFrames * kFrame;
    state.counters["shots_per_s"] = (range.Shots() - shotsBefore) / gameSeconds;
    state.counters["hits_per_s"] = (range.Hits() - hitsBefore) / gameSeconds;
}

BENCHMARK(SandboxFight)->Arg(10)->Arg(50)->Arg(200)->Arg(800)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Takes out --seed=N before Google Benchmark sees the arguments.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!arg.starts_with("--seed=")) {
            argv[kept++] = argv[i];
            continue;
        }
        const std::string_view digits = arg.substr(7);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), gSeed);
        if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
            std::fprintf(stderr, "bench_sandbox: --seed wants a whole number from 0 to %llu, not '%.*s'\n",
                         static_cast<unsigned long long>(UINT64_MAX), static_cast<int>(digits.size()), digits.data());
            return 1;
        }
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
