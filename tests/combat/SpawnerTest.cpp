// Keeping enemies alive (cap, timing, placement), the placement marker, and the simple gunner.

#include "CombatScene.h"

#include "combat/AILook.h"
#include "combat/EnemySpawner.h"
#include "combat/Spawner.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"

namespace CombatTesting {
namespace {

using Spawning = CombatScene;

// The spawner tops up the number of tagged objects, not the number of its own spawns: with a cap
// of 4 and one stray present, it may add only three. The empty recipes set no tag, so the Enemy
// tag on the new objects comes from the spawner.
TEST_F(Spawning, KeepsUpToTheCapAliveOneSpawnPerIntervalCountingEveryTaggedObject) {
    Make("stray", {0, 0, -500}, [](GameObject& g) { g.SetTag("Enemy"); });   // not the spawner's, still counts
    const Engine::ObjectTemplate a("a", [](GameObject&) {}), b("b", [](GameObject&) {});
    auto* spawner = Make("spawner", {100, 50, 0}, [&](GameObject& g) {
        auto* s = g.AddComponent<EnemySpawner>();
        s->Objectman = {a, b};
        s->enemyCount = 4;
        s->radius = 10;
    })->GetComponent<EnemySpawner>();
    Steps(1);
    // The interval counts from the value stored on the first step, so the first spawn waits its
    // full 3 s as well.
    const float start = spawner->timetemp;
    ASSERT_GT(start, 0.0f);

    std::vector<float> spawnTimes;
    size_t alive = 1;
    // Three spawns are done after a little over 9 s. The remaining time, and a limit of 5 rather
    // than 3, let a spawn beyond the cap show up.
    for (int i = 0; i < 700 && spawnTimes.size() < 5; ++i) {   // 14 s
        Steps(1);
        const auto tagged = Tagged("Enemy");
        if (tagged.size() > alive) {
            spawnTimes.push_back(now());
            // Relies on Tagged listing the newest object last.
            GameObject* fresh = tagged.back();
            const Vector3 offset = fresh->transform().position() - Vector3(100, 50, 0);
            EXPECT_EQ(offset.y, 0.0f);
            EXPECT_GE(offset.x, -10.0f);
            // The offsets reach from -10 to 9, not 10: the upper end of the radius is left out.
            EXPECT_LE(offset.x, 9.0f);
            EXPECT_GE(offset.z, -10.0f);
            EXPECT_LE(offset.z, 9.0f);
            EXPECT_EQ(fresh->transform().rotation(), Quaternion::identity);
            EXPECT_TRUE(fresh->name() == "a" || fresh->name() == "b");
        }
        alive = tagged.size();
    }
    ASSERT_EQ(spawnTimes.size(), 3u) << "three spawns fill the cap of four";
    for (size_t i = 0; i < spawnTimes.size(); ++i) {
        const float previous = i == 0 ? start : spawnTimes[i - 1];
        EXPECT_GT(spawnTimes[i], previous + 3.0f);
        // 0.021 is one step of 0.02 s plus a little room for rounding.
        EXPECT_LE(spawnTimes[i], previous + 3.0f + 0.021f) << "the first step past the interval";
    }

    // One dies long after the last spawn: the next comes at once, then the cap holds again.
    w->Destroy(Tagged("Enemy").front());
    // By now more than 3 s have passed since the last spawn, so the replacement needs no further
    // wait.
    Steps(2);
    EXPECT_EQ(Tagged("Enemy").size(), 4u);
    // The replacement restarts the interval at its own spawn time, here the latest step.
    EXPECT_FLOAT_EQ(spawner->timetemp, now());
    w.Step(5.0);
    EXPECT_EQ(Tagged("Enemy").size(), 4u);
}

TEST_F(Spawning, APlacementMarkerHidesItsRenderer) {
    GameObject* marker = Make("marker", {}, [](GameObject& g) {
        g.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMeshes::Box());
        g.AddComponent<Spawner>();
    });
    Steps(1);
    EXPECT_FALSE(marker->GetComponent<Engine::MeshRenderer>()->enabled());
}

TEST_F(Spawning, GunnerTurnsToTheNearestTargetFiresWhenLinedUpAndRetargetsEveryThreeSeconds) {
    GameObject* gunner = Make("gunner", {}, [](GameObject& g) {
        // The launcher is created on a child before the controller is added, so it is already
        // there to be collected.
        auto* launcher = g.world().CreateGameObject("gun", &g.transform())->AddComponent<WeaponLauncher>();
        // Plenty of rounds and almost no fire-rate gate, so neither a reload nor the gate hides
        // whether the gunner fires.
        launcher->Ammo = 100000;
        launcher->FireRate = 0.0001f;
        g.AddComponent<WeaponController>();
        g.AddComponent<AILook>();
    });
    // Exactly 90 degrees to the right of the gunner's starting direction, so it must turn before
    // it may shoot.
    GameObject* near = Make("near", {100, 0, 0}, [](GameObject& g) { g.SetTag("Enemy"); });
    Make("far", {0, 0, 300}, [](GameObject& g) { g.SetTag("Enemy"); });
    auto* look = gunner->GetComponent<AILook>();
    auto* gun = gunner->GetComponentInChildren<WeaponLauncher>();
    Steps(1);
    EXPECT_EQ(look->target.get(), near);
    EXPECT_EQ(gun->Ammo, 100000) << "not lined up yet";
    w.Step(2.0);
    // A product above 0.9 means the nose is within about 26 degrees of the target.
    EXPECT_GT(Vector3::Dot(gunner->transform().forward(), Vector3::right), 0.9f);
    EXPECT_LT(gun->Ammo, 100000);

    // The nearest is picked again after 3 s: now the other one, once the first has gone away.
    near->transform().SetPosition({0, 0, -1000});
    // Together with the 2.02 s already run this makes 3.22 s, just past the retarget time. The
    // first target is then 1000 units away, the other 300.
    w.Step(1.2);
    EXPECT_EQ(look->target->name(), "far");
}

} // namespace
} // namespace CombatTesting
