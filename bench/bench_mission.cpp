// A mission frame of the busiest mission (the one with the most enemy jets up at once and targets
// on the ground), headless: AI, flight models, weapons, waves, targets and their markers, counters,
// physics and the GUI pass. Each frame advances 1/60 s of game time, as a headless run does; the
// mission first runs for 30 s so its waves are in the air.
//
// WholeMission flies one mission from its start to its outcome (the jet left alone on its course,
// so usually to the time-out) and reports the headless speed: game seconds per wall-clock second.
// FoughtMission does the same with the bot pilot at the controls, as the game is played: rounds,
// missiles, wrecks and explosions included. Its figure counts the game only: the bot's own looking
// and deciding (between the frames) is timed apart and reported as bot_us_per_frame.

#include "app/bot/BotRunner.h"
#include "core/Preferences.h"
#include "level/GameManager.h"
#include "platform/backends/null/HeadlessPlatform.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GamePlayScene.h"
#include "BusiestMission.h"
#include "scenes/MissionData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSettle = 30.0;


std::unique_ptr<Engine::World> StartMission(int level) {
    Engine::WorldOptions options;
    options.seed = 1;
    auto world = std::make_unique<Engine::World>(std::move(options));
    world->MakeCurrent();
    Engine::HeadlessPlatform::Install(*world);
    world->preferences().SetInt("Level", level);
    world->RegisterScene(GamePlayScene::kName, [](Engine::World& w) { GamePlayScene::Build(w); });
    world->LoadSceneNow(GamePlayScene::kName);
    return world;
}

void MissionFrame(benchmark::State& state) {
    const int level = BusiestMission();
    auto world = StartMission(level);
    for (double t = 0; t < kSettle; t += kFrame) world->Frame(kFrame);
    const Engine::UiSystem& ui = Engine::UiSystem::Of(*world);
    const uint64_t passes = ui.layoutPasses();
    for (auto _ : state) world->Frame(kFrame);
    state.counters["layout_passes_per_frame"] =
        static_cast<double>(ui.layoutPasses() - passes) / static_cast<double>(state.iterations());
    state.counters["level"] = level;
    state.counters["jets"] = static_cast<double>(world->FindGameObjectsWithTag("Enemy").size());
    state.counters["targets"] = static_cast<double>(world->FindGameObjectsWithTag("Targets").size());
    state.counters["rounds"] = static_cast<double>(world->FindGameObjectsWithTag("Bullet").size());
}
BENCHMARK(MissionFrame)->Unit(benchmark::kMicrosecond);

void WholeMission(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        auto world = StartMission(level);
        const auto start = std::chrono::steady_clock::now();
        const double limit = 1000.0;
        while (world->time() < limit) {
            world->Frame(kFrame);
            const GameManager* flow = GameManager::Instance();
            if (flow && (flow->isCompleted || flow->isOver)) break;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += world->time();
    }
    state.counters["level"] = level;
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
}
BENCHMARK(WholeMission)->DenseRange(1, 24)->Unit(benchmark::kMillisecond)->Iterations(1);

void FoughtMission(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0.0, gameWall = 0.0, botWall = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        auto world = StartMission(level);
        BotRunner bot(*world, BotRunner::Options{});
        const double limit = 1000.0;
        while (world->time() < limit) {
            const auto t0 = Clock::now();
            bot.BeforeFrame();
            const auto t1 = Clock::now();
            world->Frame(kFrame);
            const auto t2 = Clock::now();
            bot.AfterFrame();
            botWall += std::chrono::duration<double>(t1 - t0).count();
            gameWall += std::chrono::duration<double>(t2 - t1).count();
            ++frames;
            const GameManager* flow = GameManager::Instance();
            if (flow && (flow->isCompleted || flow->isOver)) break;
        }
        gameSeconds += world->time();
    }
    state.counters["level"] = level;
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = gameSeconds / gameWall;
    state.counters["frame_us"] = gameWall / static_cast<double>(frames) * 1e6;
    state.counters["bot_us_per_frame"] = botWall / static_cast<double>(frames) * 1e6;
}
BENCHMARK(FoughtMission)->DenseRange(1, 24)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
