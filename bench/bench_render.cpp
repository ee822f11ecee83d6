// CPU time of a rendered frame at 1280 x 720, for the Sandbox range and the render regression scene
// (the busier picture: ground tiles, buildings, clouds, jets, particles, UI): the world's frame
// (simulation, the camera pass with every GL call, the UI and GUI drawn through ImGui), against
// the same frame headless (simulation and GUI recording, no drawing). Runs on SDL's offscreen video
// driver unless SDL_VIDEODRIVER says otherwise. The CPU column is the main thread's time; Mesa's
// software rasterizer works on threads of its own, and presenting the frame is left out.
//
// MissionFrame is the busiest mission (the most enemy jets up at once and targets on the ground)
// fought by the bot pilot, 20 s in, with a missile blast and a jet's wreck set off in view every
// half second on top of the fight's own, so fire, smoke and debris are always on the screen; its CPU
// column includes the simulation and the GL submission (the bot's own thinking is left out).

#include "app/GameScenes.h"
#include "app/bot/BotRunner.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "scenes/CombatAssets.h"
#include "scenes/CombatTemplates.h"
#include "BusiestMission.h"
#include "scenes/MissionData.h"
#include "platform/backends/null/HeadlessPlatform.h"
#include "platform/runtime/World.h"
#include "platform/backends/gl/GlRenderModule.h"
#include "platform/backends/sdl/DesktopPlatform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

using namespace Engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 30;   // meshes and textures uploaded, particles under way

const char* const kScenes[] = {"Sandbox", "RenderTest"};

// A 1280 x 720 window without vsync for `world`; none (and the benchmark skipped) when none opens.
std::unique_ptr<DesktopPlatform> Window1280x720(World& world, benchmark::State& state) {
    WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    std::string error;
    auto platform = DesktopPlatform::Install(world, options, error);
    if (!platform) state.SkipWithError(("no window: " + error).c_str());
    return platform;
}

void BM_RenderedFrame(benchmark::State& state) {
    const char* scene = kScenes[state.range(0)];
    state.SetLabel(scene);
    World world;
    auto platform = Window1280x720(world, state);
    if (!platform) return;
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


// A blast and a wreck 70 units ahead of the camera, one to the left and one to the right.
void SetOffBlasts(int round) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Transform& view = camera->transform();
    const float side = round % 2 == 0 ? 1.0f : -1.0f;
    const Vector3 ahead = view.position() + view.forward() * 70.0f;
    Object::Instantiate(CombatTemplates::ExplosionEffect(), ahead + view.right() * (12.0f * side), Quaternion::identity);
    Object::Instantiate(CombatTemplates::Wreck(CombatAssets::Kill()), ahead - view.right() * (12.0f * side), view.rotation());
}

void BM_MissionFrame(benchmark::State& state) {
    constexpr double kSettle = 20.0;
    constexpr int kBlastEvery = 30;   // frames
    const int level = BusiestMission();
    WorldOptions worldOptions;
    worldOptions.seed = 1;
    World world(std::move(worldOptions));
    world.MakeCurrent();
    auto platform = Window1280x720(world, state);
    if (!platform) return;
    RegisterGameScenes(world);
    world.preferences().SetInt("Level", level);
    world.LoadSceneNow("GamePlay");
    BotRunner bot(world, BotRunner::Options{});
    int frame = 0;
    double drawCalls = 0.0, mostDrawCalls = 0.0;
    auto step = [&](bool timed) {
        if (timed) state.PauseTiming();
        bot.BeforeFrame();
        if (++frame % kBlastEvery == 0) SetOffBlasts(frame / kBlastEvery);
        if (timed) state.ResumeTiming();
        world.Frame(kFrame);
        if (timed) state.PauseTiming();
        bot.AfterFrame();
        platform->Present();
        if (timed) {
            const auto calls = static_cast<double>(platform->renderer().scene().drawCallsLastFrame());
            drawCalls += calls;
            mostDrawCalls = std::max(mostDrawCalls, calls);
            state.ResumeTiming();
        }
    };
    for (double t = 0; t < kSettle; t += kFrame) step(false);
    for (auto _ : state) step(true);
    state.counters["draw_calls"] = drawCalls / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["most_draw_calls"] = mostDrawCalls;
    state.counters["level"] = level;
    state.counters["jets"] = static_cast<double>(world.FindGameObjectsWithTag("Enemy").size());
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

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
