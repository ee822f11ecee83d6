// One frame of a mission's flight HUD: the chase-view indicator and the radar on the player's jet,
// with a given number of tagged enemies spread ahead of it (all in marking range, most on the radar),
// against the same world without the HUD components, in the same run. The difference is what the
// HUD's tag searches, projections and recorded draw commands cost per frame.

#include "hud/HudTextures.h"
#include "hud/Indicator.h"
#include "hud/RadarSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Presentation.h"
#include "platform/runtime/World.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<Engine::World> HudWorld(int enemies, bool hud) {
    auto world = std::make_unique<Engine::World>();
    world->MakeCurrent();
    Engine::Presentation::Install(*world, 1280, 720, /*rendersCameras=*/true);
    Engine::World::BuildScope scope(*world);
    Engine::GameObject* camera = world->CreateGameObject("chase camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Engine::Camera>();
    Engine::GameObject* jet = world->CreateGameObject("jet");
    if (hud) {
        auto* indicator = jet->AddComponent<Indicator>();
        indicator->TargetTag = {"Enemy", "Targets"};
        indicator->NavTexture = {HudTextures::Get(HudTextures::EnemyMarker),
                                 HudTextures::Get(HudTextures::TargetMarker)};
        indicator->Crosshair = HudTextures::Get(HudTextures::Crosshair);
        auto* radar = jet->AddComponent<RadarSystem>();
        radar->EnemyTag = indicator->TargetTag;
        radar->Navtexture = {HudTextures::Get(HudTextures::EnemyBlip), HudTextures::Get(HudTextures::TargetBlip)};
        radar->NavBG = HudTextures::Get(HudTextures::RadarBackground);
        radar->NavCompass = HudTextures::Get(HudTextures::Compass);
        radar->Size = 256;
        radar->Scale = 4;
        radar->MapRotation = true;
    }
    for (int i = 0; i < enemies; ++i) {
        Engine::GameObject* enemy = world->CreateGameObject("enemy");
        enemy->SetTag(i % 4 == 3 ? "Targets" : "Enemy");
        const float spread = static_cast<float>(i % 10) - 4.5f;
        const float ahead = 100.0f + static_cast<float>(i) * 5.0f;
        enemy->transform().SetPosition({spread * 30.0f, static_cast<float>(i % 3) * 20.0f, ahead});
    }
    return world;
}

void Run(benchmark::State& state, bool hud) {
    const int enemies = static_cast<int>(state.range(0));
    auto world = HudWorld(enemies, hud);
    world->Frame(1.0 / 60.0);
    for (auto _ : state) world->Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * enemies);
}

void BM_HudFrame_IndicatorAndRadar(benchmark::State& state) { Run(state, true); }
void BM_HudFrame_NoHud(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_HudFrame_IndicatorAndRadar)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrame_NoHud)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
