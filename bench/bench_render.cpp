// CPU time of a rendered frame at 1280 x 720, for the Sandbox range and the render regression scene
// (the busier picture: ground tiles, buildings, clouds, jets, particles, UI): the world's frame
// (simulation, the camera pass with every GL call, the UI and GUI drawn through ImGui), against
// the same frame headless (simulation and GUI recording, no drawing). Runs on SDL's offscreen video
// driver unless SDL_VIDEODRIVER says otherwise. The CPU column is the main thread's time; Mesa's
// software rasterizer works on threads of its own, and presenting the frame is left out.

#include "app/GameScenes.h"
#include "platform/backends/null/HeadlessPlatform.h"
#include "platform/runtime/World.h"
#include "platform/backends/gl/GlRenderModule.h"
#include "platform/backends/sdl/DesktopPlatform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace Engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 30;   // meshes and textures uploaded, particles under way

const char* const kScenes[] = {"Sandbox", "RenderTest"};

void BM_RenderedFrame(benchmark::State& state) {
    const char* scene = kScenes[state.range(0)];
    state.SetLabel(scene);
    World world;
    WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    std::string error;
    auto platform = DesktopPlatform::Install(world, options, error);
    if (!platform) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    RegisterGameScenes(world);
    world.LoadSceneNow(scene);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        world.Frame(kFrame);
        platform->Present();
    }
    for (auto _ : state) {
        world.Frame(kFrame);
        state.PauseTiming();
        platform->Present();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = static_cast<double>(platform->renderer().scene().drawCallsLastFrame());
    state.counters["mesh_gl_calls"] = static_cast<double>(platform->renderer().scene().meshGlCallsLastFrame());
}
BENCHMARK(BM_RenderedFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_HeadlessFrame(benchmark::State& state) {
    const char* scene = kScenes[state.range(0)];
    state.SetLabel(scene);
    World world;
    HeadlessPlatform::Install(world);
    RegisterGameScenes(world);
    world.LoadSceneNow(scene);
    for (int i = 0; i < kWarmUpFrames; ++i) world.Frame(kFrame);
    for (auto _ : state) world.Frame(kFrame);
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
