// Costs of the per-frame presentation work: projecting points for HUD markers, hit-testing the UI
// under a pointer, recording the GUI pass and stepping particles.

#include "platform/ui/Button.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/gui/GUI.h"
#include "platform/gui/GUIUtility.h"
#include "platform/runtime/GameObject.h"
#include "platform/gui/GuiModule.h"
#include "platform/ui/Image.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Presentation.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/TextureGenerator.h"
#include "platform/ui/UiSystem.h"
#include "platform/runtime/World.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Engine;

namespace {

Camera* MakeCamera(World& world) {
    GameObject* g = world.CreateGameObject("cam");
    g->transform().SetPositionAndRotation({10, 50, -30}, Quaternion::Euler(10, 30, 0));
    return g->AddComponent<Camera>();
}

void BM_WorldToScreenPoint(benchmark::State& state) {
    World world;
    Presentation::Install(world);
    Camera* cam = MakeCamera(world);
    Vector3 p{0, 40, 200};
    for (auto _ : state) {
        p.x += 0.01f;
        benchmark::DoNotOptimize(cam->WorldToScreenPoint(p));
    }
}
BENCHMARK(BM_WorldToScreenPoint);

// The same projection through the view and projection matrices, as a renderer would do it.
void BM_WorldToScreenPointByMatrices(benchmark::State& state) {
    World world;
    Presentation::Install(world);
    Camera* cam = MakeCamera(world);
    Vector3 p{0, 40, 200};
    for (auto _ : state) {
        p.x += 0.01f;
        const Vector4 clip = cam->projectionMatrix() * (cam->worldToCameraMatrix() * Vector4(p, 1.0f));
        const Rect r = cam->pixelRect();
        benchmark::DoNotOptimize(Vector3(r.x + (clip.x / clip.w * 0.5f + 0.5f) * r.width,
                                         r.y + (clip.y / clip.w * 0.5f + 0.5f) * r.height, clip.w));
    }
}
BENCHMARK(BM_WorldToScreenPointByMatrices);

// A menu screen of `count` buttons in a grid, each with a label child.
void BuildMenu(World& world, int count, int& clicks) {
    auto* canvas = world.CreateGameObject("canvas")->AddComponent<Canvas>();
    for (int i = 0; i < count; ++i) {
        GameObject* g = world.CreateGameObject("button", &canvas->transform());
        auto* rt = g->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2::zero;
        rt->sizeDelta = {60, 30};
        rt->SetAnchoredPosition({static_cast<float>(i % 16) * 80.0f, static_cast<float>(i / 16) * 40.0f});
        g->AddComponent<Image>();
        g->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
        GameObject* label = world.CreateGameObject("label", &g->transform());
        label->AddComponent<RectTransform>()->sizeDelta = {50, 20};
    }
}

// One click (down and up, each hit-testing the whole screen) per iteration.
// A world showing the menu screen of BuildMenu.
struct MenuWorld {
    explicit MenuWorld(int buttons) {
        Presentation::Install(world);
        BuildMenu(world, buttons, clicks);
        ui = &UiSystem::Of(world);
    }
    World world;
    int clicks = 0;
    UiSystem* ui = nullptr;
};

void BM_UiClick(benchmark::State& state) {
    MenuWorld menu(static_cast<int>(state.range(0)));
    for (auto _ : state) menu.ui->Click({30, 15});
    state.counters["clicks"] = menu.clicks;
}
BENCHMARK(BM_UiClick)->Arg(16)->Arg(128);

// The layout check that runs twice a frame, in a frame where nothing of the UI changed (it only
// checks that the canvas still covers the screen).
void BM_UiLayoutPass(benchmark::State& state) {
    MenuWorld menu(static_cast<int>(state.range(0)));
    UiSystem& ui = *menu.ui;
    ui.RefreshLayout();
    const uint64_t passes = ui.layoutPasses();
    for (auto _ : state) ui.RefreshLayout();
    state.counters["passes"] = static_cast<double>(ui.layoutPasses() - passes);
}
BENCHMARK(BM_UiLayoutPass)->Arg(16)->Arg(128);

// The whole pass, in frames where one button changes its size.
void BM_UiLayoutPassAfterAChange(benchmark::State& state) {
    MenuWorld menu(static_cast<int>(state.range(0)));
    UiSystem& ui = *menu.ui;
    auto* button = menu.world.FindObjectOfType<Button>()->GetComponent<RectTransform>();
    const uint64_t passes = ui.layoutPasses();
    float width = 60.0f;
    for (auto _ : state) {
        width = width == 60.0f ? 61.0f : 60.0f;
        button->sizeDelta = Vector2{width, 30.0f};
        ui.RefreshLayout();
    }
    state.counters["passes"] = static_cast<double>(ui.layoutPasses() - passes);
}
BENCHMARK(BM_UiLayoutPassAfterAChange)->Arg(16)->Arg(128);

struct HudDrawer : Component {
    std::shared_ptr<Texture2D> marker = TextureGenerator::Solid("marker", 32, 32, Color::white);
    int markers = 50;
    void OnGUI() override {
        GUI::SetColor(Color(1, 1, 1, 0.7f));
        for (int i = 0; i < markers; ++i) GUI::DrawTexture(Rect(static_cast<float>(i) * 20.0f, 100, 32, 32), marker);
        GUIUtility::RotateAroundPivot(30.0f, {640, 360});
        GUI::DrawTextureWithTexCoords(Rect(600, 160, 32, 400), marker, Rect(1, 0.5f, 1, 5));
        GUI::Label(Rect(470, 210, 400, 30), "412.5");
    }
};

// One whole frame of a HUD drawing 50 markers, a ladder and a label.
void BM_GuiFrame(benchmark::State& state) {
    World world;
    Presentation::Install(world);
    world.CreateGameObject("hud")->AddComponent<HudDrawer>();
    for (auto _ : state) world.Frame(1.0 / 60.0);
    state.counters["commands"] = static_cast<double>(world.GetModule<GuiModule>()->commands().size());
}
BENCHMARK(BM_GuiFrame);

void BM_ParticleStep(benchmark::State& state) {
    World world;
    auto* ps = world.CreateGameObject("smoke")->AddComponent<ParticleSystem>();
    ps->maxParticles = static_cast<int>(state.range(0));
    ps->startLifetime = 1e6f;
    ps->Emit(ps->maxParticles);
    ps->emissionRate = 0.0f;
    for (auto _ : state) ps->Simulate(1.0f / 60.0f);
    state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_ParticleStep)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
