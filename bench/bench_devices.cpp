// Per-frame cost of the device models: latching input with several fingers on the screen, and
// advancing many playing sounds (spatial ones recompute their fall-off every frame).

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/GameObject.h"
#include "platform/input/Input.h"
#include "platform/backends/null/NullAudio.h"
#include "platform/backends/scripted/ScriptedInput.h"
#include "platform/runtime/World.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

// Only the loop is timed: the fingers go down and are latched by one frame beforehand, so each
// timed frame handles moves and a key tap, without new touches. The argument is the number of
// fingers held at once.
void BM_InputFrameWithMovingFingers(benchmark::State& state) {
    World world;
    ScriptedInput& script = *ScriptedInput::Install(world);
    const int fingers = static_cast<int>(state.range(0));
    for (int f = 0; f < fingers; ++f) script.TouchDown(f, {100.0f * f, 100.0f});
    world.Frame(1.0 / 60.0);
    float x = 0.0f;
    for (auto _ : state) {
        // The shared offset grows every frame, so no finger ever repeats its last position: finger
        // 3 starts at x 300 and is at 310 after ten frames.
        x += 1.0f;
        for (int f = 0; f < fingers; ++f) script.TouchMove(f, {100.0f * f + x, 100.0f});
        script.TapKey(KeyCode::Space);
        world.Frame(1.0 / 60.0);
        benchmark::DoNotOptimize(Input::GetTouch(0));
    }
}
BENCHMARK(BM_InputFrameWithMovingFingers)->Arg(1)->Arg(5)->Arg(10);

// The first argument is the number of sources, the second whether they are spatial. The two runs
// with 16 sources differ only in spatialBlend, so the gap between them is the price of the
// fall-off.
void BM_AudioFrameWithPlayingSources(benchmark::State& state) {
    World world;
    NullAudio::Install(world);
    const bool spatial = state.range(1) != 0;
    world.CreateGameObject("camera")->AddComponent<AudioListener>();
    auto clip = AudioClip::Tone("engine", 220.0f, 2.0f);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* g = world.CreateGameObject("jet");
        g->transform().SetPosition({float(i), 0.0f, 50.0f});
        auto* s = g->AddComponent<AudioSource>();
        s->clip = clip;
        // The clip is made 2 seconds long, which is 120 frames, so without looping the sources
        // would run out during the measurement.
        s->loop = true;
        s->spatialBlend = spatial ? 1.0f : 0.0f;
        s->Play();
        sources.push_back(s);
    }
    float z = 50.0f;
    for (auto _ : state) {
        z += 0.5f;   // everything moves, so every gain changes every frame
        for (AudioSource* s : sources) s->transform().SetPosition({0.0f, 0.0f, z});
        world.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_AudioFrameWithPlayingSources)->Args({16, 0})->Args({16, 1})->Args({64, 1});

} // namespace

BENCHMARK_MAIN();
