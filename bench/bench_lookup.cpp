// The cost of finding a component by type, asked of a component (the out-of-line look-up component
// code uses, which keeps GameObject.h out of its headers) and of its object (the inline template),
// in the same run.
//
//   BM_SiblingFromComponent/N   a component asks for the last of N components on its object
//   BM_SiblingFromObject/N      the object is asked the same
//   BM_ParentFromComponent/D    a component D levels down asks for a component on the root
//   BM_ParentFromObject/D       its object is asked the same
//
// Compare the "per_lookup" counters: nanoseconds per look-up.

#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

#include <benchmark/benchmark.h>

namespace {

class Filler : public Engine::Component {};
class Wanted : public Engine::Component {};
class Asker : public Engine::Component {};

struct Siblings {
    Engine::World world;
    Engine::GameObject* object = world.CreateGameObject("object");
    Asker* asker = object->AddComponent<Asker>();
    explicit Siblings(int count) {
        world.MakeCurrent();
        for (int i = 2; i < count; ++i) object->AddComponent<Filler>();
        object->AddComponent<Wanted>();
    }
};

struct Chain {
    Engine::World world;
    Engine::GameObject* leaf = nullptr;
    Asker* asker = nullptr;
    explicit Chain(int depth) {
        world.MakeCurrent();
        Engine::GameObject* at = world.CreateGameObject("root");
        at->AddComponent<Wanted>();
        for (int i = 0; i < depth; ++i) {
            at = world.CreateGameObject("level", &at->transform());
            at->AddComponent<Filler>();
        }
        leaf = at;
        asker = leaf->AddComponent<Asker>();
    }
};

void Report(benchmark::State& state) {
    state.counters["per_lookup"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SiblingFromComponent(benchmark::State& state) {
    Siblings s(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(s.asker->GetComponent<Wanted>());
    Report(state);
}

void BM_SiblingFromObject(benchmark::State& state) {
    Siblings s(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(s.object->GetComponent<Wanted>());
    Report(state);
}

void BM_ParentFromComponent(benchmark::State& state) {
    Chain c(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(c.asker->GetComponentInParent<Wanted>());
    Report(state);
}

void BM_ParentFromObject(benchmark::State& state) {
    Chain c(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(c.leaf->GetComponentInParent<Wanted>());
    Report(state);
}

} // namespace

BENCHMARK(BM_SiblingFromComponent)->Arg(2)->Arg(8);
BENCHMARK(BM_SiblingFromObject)->Arg(2)->Arg(8);
BENCHMARK(BM_ParentFromComponent)->Arg(4);
BENCHMARK(BM_ParentFromObject)->Arg(4);

BENCHMARK_MAIN();
