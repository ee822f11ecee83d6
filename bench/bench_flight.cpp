// One frame (one fixed step) of a busy mission: 60 jets, half of them flown by hand with a wobbling
// stick and half on autopilot chasing moving points, each with a sphere collider, far enough apart not
// to touch. The same jets are stepped with a bare cruise component that only sets the velocity along
// the nose, in the same run, so the difference is what the flight model itself costs per step.

#include "core/Preferences.h"
#include "core/PropertyManager.h"
#include "flight/FlightSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/World.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kJets = 60;
constexpr double kStep = 0.02;

// The least a flight model can do: keep the body flying along its nose.
struct Cruise : Engine::Component {
    Engine::Rigidbody* body = nullptr;
    void Start() override { body = GetComponent<Engine::Rigidbody>(); }
    void FixedUpdate() override { body->SetVelocity(transform().forward() * 100.0f); }
};

// Moves the stick and the autopilot targets every frame, as the pilots do.
struct Pilots : Engine::Component {
    std::vector<FlightSystem*> jets;
    void Update() override {
        const float t = Engine::Time::time();
        for (size_t i = 0; i < jets.size(); ++i) {
            FlightSystem* f = jets[i];
            const float phase = t + static_cast<float>(i);
            if (f->AutoPilot)
                f->PositionTarget = f->transform().position() + Engine::Vector3(std::sin(phase) * 200.0f, 50.0f, 300.0f);
            else
                f->AxisControl({std::sin(phase), std::cos(phase)});
        }
    }
};

std::unique_ptr<Engine::World> MissionWorld(bool flightModel) {
    auto world = std::make_unique<Engine::World>();
    world->MakeCurrent();
    {
        Engine::World::BuildScope scope(*world);
        world->CreateGameObject("PropertyManager")->AddComponent<PropertyManager>();
        world->CreateGameObject("Preferences")->AddComponent<Preferences>();
    }
    world->Frame(kStep);
    Engine::World::BuildScope scope(*world);
    auto* pilots = world->CreateGameObject("pilots")->AddComponent<Pilots>();
    for (int i = 0; i < kJets; ++i) {
        Engine::GameObject* g = world->CreateGameObject("jet");
        g->transform().SetPosition({static_cast<float>(i % 8) * 400.0f, 500.0f, static_cast<float>(i / 8) * 400.0f});
        g->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
        g->AddComponent<Engine::SphereCollider>()->SetRadius(3.0f);
        if (!flightModel) {
            g->AddComponent<Cruise>();
            continue;
        }
        auto* f = g->AddComponent<FlightSystem>();
        f->AutoPilot = f->FollowTarget = (i % 2 == 1);
        pilots->jets.push_back(f);
    }
    return world;
}

void Run(benchmark::State& state, bool flightModel) {
    auto world = MissionWorld(flightModel);
    for (auto _ : state) world->Frame(kStep);
    state.SetItemsProcessed(state.iterations() * kJets);
}

void BM_MissionStep_FlightModel(benchmark::State& state) { Run(state, true); }
void BM_MissionStep_BareCruise(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_MissionStep_FlightModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissionStep_BareCruise)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
