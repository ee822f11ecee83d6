// What a mission world costs: building one (its ground, collider, props and sky, as a scene load
// does three times), and a ground height look-up, as the mission's set-up checks spawn points and
// targets with it.

#include "platform/backends/null/HeadlessPlatform.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "scenes/MissionEnvironment.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BuildEnvironment(benchmark::State& state) {
    const int variant = static_cast<int>(state.range(0));
    Engine::WorldOptions options;
    options.seed = 1;
    Engine::World world(std::move(options));
    world.MakeCurrent();
    Engine::HeadlessPlatform::Install(world);
    for (auto _ : state) {
        Engine::GameObject* root = BuildMissionEnvironment(world, variant);
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        Engine::Object::Destroy(root);
        world.Frame(0.02);
        state.ResumeTiming();
    }
}
BENCHMARK(BuildEnvironment)->DenseRange(1, kMissionEnvironmentCount)->Unit(benchmark::kMillisecond);

void GroundHeight(benchmark::State& state) {
    const int variant = static_cast<int>(state.range(0));
    float x = -6000.0f, sum = 0.0f;
    for (auto _ : state) {
        sum += MissionGroundHeight(variant, x, 0.37f * x);
        x = x > 6000.0f ? -6000.0f : x + 13.7f;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(GroundHeight)->DenseRange(1, kMissionEnvironmentCount);

} // namespace

BENCHMARK_MAIN();
