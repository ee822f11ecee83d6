// One physics step of a busy combat scene: 200 tumbling crates and balls and 2,000 small, fast
// bullets (continuous collision on) circling through a field of one-unit pillars. The same scene is
// stepped through the engine's components and through Bullet directly, in the same run, so the
// difference is what the engine's layer costs: pose mirroring, write-back and contact bookkeeping.

#include "platform/physics/BoxCollider.h"
#include "platform/runtime/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/World.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kCrates = 200;
constexpr int kBullets = 2000;
constexpr int kPillars = 40;
constexpr float kStep = 0.02f;
// At 0.02 s a step this is 3 units of travel, sixty times the bullet's radius and three times a
// pillar's width. Without continuous collision a bullet could pass a pillar between two steps.
constexpr float kBulletSpeed = 150.0f;
constexpr float kBulletRadius = 0.05f;
constexpr float kTurnRate = 3.0f;   // radians per second: each bullet flies a circle of radius 50

// The scene, decided once so both worlds get exactly the same one.
struct Layout {
    struct Bullet {
        float x, y, z, phase;
    };
    std::vector<Bullet> bullets;
    std::vector<std::array<float, 2>> pillars;

    // The seed is fixed, so every run gets the same field. Values are drawn in the order written,
    // x, y, z, phase for each bullet and then the pillars, so changing kBullets also moves every
    // pillar.
    Layout() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> across(-80.0f, 80.0f), height(1.0f, 10.0f), angle(0.0f, 6.2831853f);
        for (int i = 0; i < kBullets; ++i) bullets.push_back({across(rng), height(rng), across(rng), angle(rng)});
        for (int i = 0; i < kPillars; ++i) pillars.push_back({across(rng), across(rng)});
    }
    // Two layers of ten by ten, 1.5 apart, which leaves half a unit between neighbours of size
    // one. Crate 137, for example, sits in column 7, row 3 of the upper layer: x 3.5, y 2.5, z
    // -2.5.
    static float CrateX(int i) { return static_cast<float>(i % 10) * 1.5f - 7.0f; }
    static float CrateY(int i) { return 1.0f + static_cast<float>(i / 100) * 1.5f; }
    static float CrateZ(int i) { return static_cast<float>((i / 10) % 10) * 1.5f - 7.0f; }
    // The heading follows from the step number alone, 0.06 radians further each step, and not from
    // the body's present velocity. A bullet knocked aside by a contact is therefore back on its
    // planned heading at the next step, and both worlds ask for the same velocities.
    static void BulletVelocity(const Bullet& b, int step, float& vx, float& vz) {
        const float a = b.phase + kTurnRate * kStep * static_cast<float>(step);
        vx = kBulletSpeed * std::cos(a);
        vz = kBulletSpeed * std::sin(a);
    }
};

// Built on the first call and kept until the program ends. CircleMover holds pointers into its
// bullets, so the vector must not change once it is built.
const Layout& TheLayout() {
    static const Layout layout;
    return layout;
}

// --- through the engine ---------------------------------------------------------------------------

// A gun bullet's mover: sets the velocity every fixed step (the whole-frame variant uses it).
class CircleMover : public Engine::Component {
public:
    // Must be set before the first fixed step, since FixedUpdate reads it without a check.
    const Layout::Bullet* plan = nullptr;
    int step = 0;
    void FixedUpdate() override {
        float vx, vz;
        Layout::BulletVelocity(*plan, step++, vx, vz);
        GetComponent<Engine::Rigidbody>()->SetVelocity({vx, 0.0f, vz});
    }
};

// The same scene serves two benchmarks. With wholeFrames off, Step sets the velocities itself and
// runs only the physics step; with it on, each bullet carries a CircleMover and Step runs a
// complete world frame.
struct EngineScene {
    Engine::World world;
    Engine::PhysicsWorld* physics = nullptr;
    std::vector<Engine::Rigidbody*> bullets;
    int step = 0;
    bool wholeFrames = false;

    explicit EngineScene(bool frames = false) : wholeFrames(frames) {
        using namespace Engine;
        const Layout& layout = TheLayout();
        World::BuildScope scope(world);
        GameObject* ground = world.CreateGameObject("ground");
        // The slab is one unit thick, so a centre at -0.5 puts its top at y = 0. The pillars, 20
        // high and centred at 10, stand on it.
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});
        for (const auto& p : layout.pillars) {
            GameObject* pillar = world.CreateGameObject("pillar");
            pillar->transform().SetPosition({p[0], 10.0f, p[1]});
            pillar->AddComponent<BoxCollider>()->SetSize({1.0f, 20.0f, 1.0f});
        }
        for (int i = 0; i < kCrates; ++i) {
            GameObject* crate = world.CreateGameObject("crate");
            crate->transform().SetPosition({Layout::CrateX(i), Layout::CrateY(i), Layout::CrateZ(i)});
            // Odd crates are boxes and even ones balls; BulletScene makes the same split, and the
            // two must stay alike for the comparison to hold.
            if (i % 2)
                crate->AddComponent<BoxCollider>();
            else
                crate->AddComponent<SphereCollider>();
            crate->AddComponent<Rigidbody>();
        }
        for (const auto& b : layout.bullets) {
            GameObject* bullet = world.CreateGameObject("bullet");
            bullet->transform().SetPosition({b.x, b.y, b.z});
            bullet->AddComponent<SphereCollider>()->SetRadius(kBulletRadius);
            auto* body = bullet->AddComponent<Rigidbody>();
            body->SetMass(0.05f);
            body->SetUseGravity(false);
            // Kept in layout order, because Step pairs bullets[i] with layout.bullets[i].
            bullets.push_back(body);
            // b is a reference, so this is the address of the element in the shared layout and
            // outlives the loop.
            if (wholeFrames) bullet->AddComponent<CircleMover>()->plan = &b;
        }
    }
    // The first step is taken here, outside the timed loop, so setting up the bodies does not
    // count towards the step time.
    void Start() {
        physics = &Engine::PhysicsWorld::Of(world);
        Step();   // builds everything
    }
    void Step() {
        // The movers count their own steps, so this scene's step counter stays unused in this
        // mode.
        if (wholeFrames) {
            world.Frame(kStep);   // one fixed step: every FixedUpdate, the physics step, the frame's passes
            return;
        }
        const Layout& layout = TheLayout();
        for (size_t i = 0; i < bullets.size(); ++i) {
            float vx, vz;
            Layout::BulletVelocity(layout.bullets[i], step, vx, vz);
            bullets[i]->SetVelocity({vx, 0.0f, vz});
        }
        physics->PhysicsStep(kStep);
        ++step;
    }
};

// StepScene default-constructs its scene, so the whole-frame choice has to be a type of its own.
struct EngineFrameScene : EngineScene {
    EngineFrameScene() : EngineScene(true) {}
};

// --- Bullet alone -----------------------------------------------------------------------------

struct BulletScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Takes the addresses of the four members above, so it has to be declared after them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> bullets;
    int step = 0;

    // Bullet scales spin by (1 - damping) to the power of the time step. The damping is worked
    // back from that, so one 0.02 s step divides spin by 1.001, which gives a damping of about
    // 0.0487.
    btRigidBody* AddBody(btCollisionShape* shape, float mass, const btVector3& at, bool gravity) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        // There is no motion state, so the body takes its starting pose from here.
        info.m_startWorldTransform.setOrigin(at);
        info.m_friction = 0.6f;
        // The engine's default angular drag of 0.05 per second at 0.02 s steps.
        info.m_angularDamping = 1.0f - std::pow(1.0f / (1.0f + 0.05f * kStep), 1.0f / kStep);
        auto body = std::make_unique<btRigidBody>(info);
        btRigidBody* raw = body.get();
        // The flag has to be set before the body is added, because addRigidBody gives the world's
        // gravity to any dynamic body without it.
        if (!gravity) raw->setFlags(raw->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        world.addRigidBody(raw);
        if (!gravity) raw->setGravity(btVector3(0, 0, 0));
        objects.push_back(std::move(body));
        return raw;
    }
    void AddStatic(btCollisionShape* shape, const btVector3& at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object->setFriction(0.6f);
        // With setForceUpdateAllAabbs(false) the world refreshes bounds only for active objects,
        // so sleeping statics cost nothing there. Their bounds are computed when they are added,
        // which is why shape and pose are set first.
        object->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(object));
    }
    // Keeps the shape alive and hands back a plain pointer, which stays good as the vector grows
    // because only the owning pointers move.
    btCollisionShape* Shape(std::unique_ptr<btCollisionShape> shape) {
        shapes.push_back(std::move(shape));
        return shapes.back().get();
    }

    BulletScene() {
        const Layout& layout = TheLayout();
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -9.81f, 0));
        // btBoxShape takes half extents, so this is the same 400 by 1 by 400 ground as in
        // EngineScene.
        AddStatic(Shape(std::make_unique<btBoxShape>(btVector3(200, 0.5f, 200))), btVector3(0, -0.5f, 0));
        btCollisionShape* pillar = Shape(std::make_unique<btBoxShape>(btVector3(0.5f, 10, 0.5f)));
        for (const auto& p : layout.pillars) AddStatic(pillar, btVector3(p[0], 10, p[1]));
        btCollisionShape* box = Shape(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        for (int i = 0; i < kCrates; ++i) {
            btCollisionShape* shape = i % 2 ? box : Shape(std::make_unique<btSphereShape>(0.5f));
            AddBody(shape, 1.0f, btVector3(Layout::CrateX(i), Layout::CrateY(i), Layout::CrateZ(i)), true);
        }
        for (const auto& b : layout.bullets) {
            btRigidBody* body =
                AddBody(Shape(std::make_unique<btSphereShape>(kBulletRadius)), 0.05f, btVector3(b.x, b.y, b.z), false);
            // Motion beyond this distance in a step is swept; 3 units is far past 0.05. The swept
            // sphere is half the bullet's radius, so it fits inside the real shape.
            body->setCcdMotionThreshold(kBulletRadius);
            body->setCcdSweptSphereRadius(kBulletRadius * 0.5f);
            bullets.push_back(body);
        }
    }
    void Start() { Step(); }
    void Step() {
        const Layout& layout = TheLayout();
        for (size_t i = 0; i < bullets.size(); ++i) {
            float vx, vz;
            Layout::BulletVelocity(layout.bullets[i], step, vx, vz);
            bullets[i]->setLinearVelocity(btVector3(vx, 0, vz));
            // Setting a velocity does not wake a sleeping body in Bullet, so a bullet that had
            // come to rest would stay put without this.
            bullets[i]->activate(true);
        }
        // Zero substeps makes Bullet advance by exactly the time given, in one step, with no
        // left-over time carried or interpolated.
        world.stepSimulation(kStep, 0, kStep);
        ++step;
    }
};

// Each run steps a fresh scene the same number of times, so both see the same four seconds of it.
template <class Scene>
void StepScene(benchmark::State& state) {
    Scene scene;
    scene.Start();
    for (auto _ : state) scene.Step();
    state.counters["bodies"] = kCrates + kBullets;
}

void BM_StepThroughEngine(benchmark::State& state) { StepScene<EngineScene>(state); }
void BM_StepBulletDirectly(benchmark::State& state) { StepScene<BulletScene>(state); }
void BM_WholeFixedStepThroughEngine(benchmark::State& state) { StepScene<EngineFrameScene>(state); }

// What one ray costs in that scene (each query first brings moved objects up to date).
void BM_RaycastThroughEngine(benchmark::State& state) {
    EngineScene scene;
    scene.Start();
    // One second of simulated time, so the crates have dropped from their starting places. The
    // scene then stands still while the rays are timed.
    for (int i = 0; i < 50; ++i) scene.Step();
    Engine::RaycastHit hit;
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.01f;
        // From 5 units up, the ray sinks 1 in 20 and meets the ground about 100 units out if
        // nothing is nearer, well within the 300 allowed. The angle turns 0.01 a ray, about 628
        // rays to a full circle.
        benchmark::DoNotOptimize(Engine::Physics::Raycast({0.0f, 5.0f, 0.0f}, {std::cos(angle), -0.05f, std::sin(angle)},
                                                          &hit, 300.0f));
    }
}

// The iteration count is fixed because the scene changes as it runs: 200 steps of 0.02 s cover the
// same stretch in each variant, and each repetition starts a fresh scene. The ray benchmark does
// not advance its scene, so its count is left to the library.
BENCHMARK(BM_StepBulletDirectly)->Iterations(200)->Repetitions(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepThroughEngine)->Iterations(200)->Repetitions(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFixedStepThroughEngine)->Iterations(200)->Repetitions(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastThroughEngine)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
