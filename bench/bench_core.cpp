// The cost of the world's per-frame component calls next to plain loops over the same number of
// heap objects, in the same run.
//
//   BM_WorldFrame/...        one frame (Update, LateUpdate and OnGUI passes; time scale 0, so no
//                            fixed steps) of a world of 100,000 components, one or ten to an
//                            object, without and with the headless game's engine modules
//   BM_PlainVirtualLoop/...  the same three calls on 100,000 plain objects through a base pointer:
//                            real indirect calls. The classes have external linkage and two
//                            implementers, interleaved, so the compiler cannot turn the call into a
//                            direct one (with a single implementer in an anonymous namespace GCC
//                            devirtualises and inlines it, and the loop becomes an add).
//   BM_InlinedLoop/...       the same three calls made directly on a final class, which the compiler
//                            inlines: the floor, what a loop costs with no call at all
//
// Compare the "per_call" counters: nanoseconds per component callback.

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Presentation.h"
#include "platform/runtime/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// Outside the anonymous namespace on purpose: see the note at the top.
namespace core_bench {
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
    virtual void OnGUI() = 0;
};
struct PlainTicker : PlainBase {
    int ticks = 0;
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
    void OnGUI() override { ++ticks; }
};
struct PlainCounter : PlainBase {
    long count = 0;
    void Update() override { count += 1; }
    void LateUpdate() override { count += 2; }
    void OnGUI() override { count += 3; }
};
} // namespace core_bench

namespace {

using core_bench::PlainBase;

struct InlinedTicker final {
    int ticks = 0;
    void Update() { ++ticks; }
    void LateUpdate() { ++ticks; }
    void OnGUI() { ++ticks; }
};

class Ticker : public Engine::Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
    void OnGUI() override { ++ticks; }
};

constexpr int kCallsPerFrame = 3;

void BM_WorldFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::World world;
    if (state.range(2)) Engine::Presentation::Install(world);   // the headless game's modules
    const int perObject = static_cast<int>(state.range(1));
    for (int i = 0; i < count / perObject; ++i) {
        auto* object = world.CreateGameObject("ticker");
        for (int k = 0; k < perObject; ++k) object->AddComponent<Ticker>();
    }
    world.Frame(1.0 / 60.0);   // everything starts
    world.SetTimeScale(0.0);
    for (auto _ : state) world.Frame(1.0 / 60.0);
    const double calls = static_cast<double>(count) * kCallsPerFrame;
    state.counters["per_call"] =
        benchmark::Counter(calls * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorldFrame)->ArgNames({"components", "per_object", "modules"})
    ->Args({100000, 1, 0})->Args({100000, 10, 0})->Args({100000, 1, 1})->Unit(benchmark::kMillisecond);

// The three calls a frame on every object, timed; `objects` holds pointers of any kind.
template <class Objects>
void RunPlainLoop(benchmark::State& state, Objects& objects) {
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        for (auto& o : objects) o->LateUpdate();
        for (auto& o : objects) o->OnGUI();
        benchmark::ClobberMemory();
    }
    const double calls = static_cast<double>(objects.size()) * kCallsPerFrame;
    state.counters["per_call"] =
        benchmark::Counter(calls * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PlainBase>> objects;
    objects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (i % 2) objects.push_back(std::make_unique<core_bench::PlainCounter>());
        else objects.push_back(std::make_unique<core_bench::PlainTicker>());
    }
    RunPlainLoop(state, objects);
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_InlinedLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<InlinedTicker>> objects;
    objects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) objects.push_back(std::make_unique<InlinedTicker>());
    RunPlainLoop(state, objects);
}
BENCHMARK(BM_InlinedLoop)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
