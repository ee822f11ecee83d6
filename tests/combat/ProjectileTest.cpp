// Projectiles through the real physics: contact and blast delivery, what a projectile ignores,
// fuses, the missile's early detonation with its trail left behind, homing, the missile's own
// seeker and the bullet's two flight modes.

#include "CombatScene.h"

#include "platform/render/ParticleSystem.h"

namespace CombatTesting {
namespace {

// Fires bullets and missiles into a small scene, advances the simulation by a set number of steps
// or frames, and reads the outcome from the log each target keeps. Recipes come from Bullet,
// Explosive or Missile, whose extra callbacks adjust one projectile's settings as it is built;
// Fire then places it and hands out its owner before time moves on. Projectiles may destroy
// themselves during a step, so a test that looks at one afterwards holds an Engine::Ref, which
// turns false, instead of the raw pointer. Time advances 0.02 s per fixed step, and the distances
// and fuses in the tests are chosen around that.
struct Projectiles : CombatScene {
    GameObject* Fire(const Engine::ObjectTemplate& recipe, Vector3 at, Vector3 direction = Vector3::forward,
                     GameObject* owner = nullptr) {
        GameObject* p = w->Instantiate(recipe, at, Quaternion::LookRotation(direction));
        // Without an owner the damage components keep whatever the recipe gave them, while the
        // weapon components below are assigned even a null one.
        if (owner)
            for (auto* d : p->GetComponents<DamageBase>()) d->Owner = owner;
        for (auto* m : p->GetComponents<WeaponBase>()) m->Owner = owner;
        return p;
    }
    // Dereferences the DamageLog unchecked, so the object must carry one. The result is a
    // reference into the live log: later hits show up in it.
    static std::vector<DamagePackage>& Hits(GameObject* g) { return g->GetComponent<DamageLog>()->record->packages; }
};

// Builds a motionless bullet of 30 damage that explodes. The lambda captures by value because it
// runs only when the recipe is instantiated, after this function has returned.
static Engine::ObjectTemplate Explosive(float radius, float fuse, const std::function<void(GameObject&)>& extra = {}) {
    return CombatScene::Bullet(30, 0.0f, [=](GameObject& g) {
        auto* damage = g.GetComponent<Damage>();
        damage->Explosive = true;
        damage->ExplosionRadius = radius;
        damage->TimeActive = fuse;
        // Runs last so that a test can override the settings above. The check is needed because
        // calling an empty std::function throws.
        if (extra) extra(g);
    });
}

TEST_F(Projectiles, ShotsPassThroughTheirOwnAircraftButItsOwnBlastStillReachesIt) {
    GameObject* shooter = Target("shooter", {}, 100, "Player");
    GameObject* enemy = Target("enemy", {0, 0, 40});
    Fire(Bullet(20, 200.0f), {0, 0, 0}, Vector3::forward, shooter);
    // 30 steps are 0.6 s, so at 200 units a second the bullet has 120 units of travel available,
    // well past the enemy at 40.
    Steps(30);
    EXPECT_TRUE(Hits(shooter).empty());
    ASSERT_EQ(Hits(enemy).size(), 1u);
    EXPECT_EQ(Hits(enemy)[0].Damage, 20);
    EXPECT_EQ(Hits(enemy)[0].Owner.get(), shooter);
    EXPECT_TRUE(Tagged("Bullet").empty());

    // An explosive shot at a wall close ahead: its blast sphere holds the shooter too.
    Make("wall", {0, 0, 8}, [](GameObject& g) { g.AddComponent<Engine::BoxCollider>()->SetSize({20, 20, 1}); });
    enemy->transform().SetPosition({0, 0, 200});
    Fire(Explosive(20.0f, 0.0f, [](GameObject& g) { g.GetComponent<MoverBullet>()->Speed = 100.0f; }), {}, Vector3::forward,
         shooter);
    Steps(30);
    // The first shot left the shooter's log empty, so this one entry can only come from the blast.
    // The wall's near face is at 7.5, which puts the shooter well within the radius of 20.
    ASSERT_EQ(Hits(shooter).size(), 1u);
    EXPECT_EQ(Hits(shooter)[0].Owner.get(), shooter);
}

TEST_F(Projectiles, BlastDeliversOncePerColliderInsideTheSphereAtFullDamageAndPushesBodies) {
    // Two colliders on one object, 6 units from the blast: the damage is counted per collider, not
    // per object.
    GameObject* twin = Make("twin", {6, 0, 0}, [](GameObject& g) {
        g.SetTag("Enemy");
        g.AddComponent<Engine::SphereCollider>()->SetCenter({0, 1, 0});
        g.AddComponent<Engine::SphereCollider>()->SetCenter({0, -1, 0});
        g.AddComponent<DamageManager>()->HP = 100;
        g.AddComponent<DamageLog>();
    });
    GameObject* far = Target("far", {0, 0, 30});
    GameObject* crate = Make("crate", {-10, 0, 0}, [](GameObject& g) { Body(g, 0.5f); });
    Fire(Explosive(20.0f, 0.1f), {});
    // The fuse of 0.1 s takes 5 steps; the other 5 leave time for the push to show in the crate's
    // velocity.
    Steps(10);
    EXPECT_EQ(Hits(twin).size(), 2u);
    // Two hits of the full 30 leave 100 - 60 = 40. Any falloff with distance would leave more.
    EXPECT_EQ(twin->GetComponent<DamageManager>()->HP, 40);
    EXPECT_TRUE(Hits(far).empty());
    EXPECT_LT(crate->GetComponent<Engine::Rigidbody>()->velocity().x, -0.1f) << "thrown away from the centre";
}

struct PassCase {
    const char* name;
    std::string obstacleTag;
    bool ends;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
    // otherwise dump the struct's bytes.
    friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
};

class ProjectileContacts : public Projectiles, public ::testing::WithParamInterface<PassCase> {};

TEST_P(ProjectileContacts, ParticlesAndProjectilesOfTheSameKindAreIgnored) {
    const PassCase c = GetParam();
    GameObject* obstacle = Target("obstacle", {0, 0, 10}, 100, c.obstacleTag);
    // Converted to a Ref at once, since in the Enemy case the shot is destroyed during the steps
    // below.
    Engine::Ref<GameObject> shot = Fire(Bullet(20, 100.0f), {});
    Steps(10);   // 20 units of flight: well into the obstacle's sphere
    EXPECT_EQ(!shot, c.ends);
    if (shot) {
        EXPECT_FALSE(shot->GetComponent<Damage>()->ended());
    }
    EXPECT_EQ(Hits(obstacle).size(), c.ends ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectileContacts,
                         ::testing::Values(PassCase{"Particle", "Particle", false}, PassCase{"SameKind", "Bullet", false},
                                           PassCase{"Enemy", "Enemy", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Projectiles, WithoutHitActivationOnlyTheFuseEndsTheProjectile) {
    GameObject* obstacle = Target("obstacle", {0, 0, 1});
    // Starts at speed 0 so that the fuse's starting time can be read before the bullet moves into
    // the obstacle.
    GameObject* shot = Fire(Bullet(20, 0.0f, [](GameObject& g) {
        auto* damage = g.GetComponent<Damage>();
        damage->HitedActive = false;
        damage->TimeActive = 2.0f;
    }), {});
    Engine::Ref<GameObject> alive = shot;
    Steps(1);
    // The fuse is measured from this field, which is read after the first step, not from the
    // moment of firing.
    const float start = shot->GetComponent<Damage>()->timetemp;
    shot->GetComponent<MoverBullet>()->Speed = 50.0f;   // now into the obstacle
    // The small margin absorbs float rounding in the clock; without it, a time a hair short of 2 s
    // would demand that the shot survive one step too many.
    while (now() < start + 2.0f - 1e-4f) {
        ASSERT_TRUE(alive) << "ended early at " << now();
        Steps(1);
    }
    EXPECT_FALSE(alive);
    EXPECT_TRUE(Hits(obstacle).empty());
}

TEST_F(Projectiles, RandomFuseFallsBetweenHalfAndAllOfTheFuseTime) {
    std::vector<float> fuses;
    for (int i = 0; i < 20; ++i)
        Fire(Bullet(20, 0.0f, [](GameObject& g) {
            auto* damage = g.GetComponent<Damage>();
            damage->TimeActive = 2.0f;
            damage->RandomTimeActive = true;
        }), {static_cast<float>(i) * 3.0f, 50, 0});
    // The first step replaces TimeActive with the drawn value. The shortest possible fuse is 1 s,
    // so after 0.02 s all 20 bullets are still there to be read.
    Steps(1);
    for (GameObject* g : Tagged("Bullet")) fuses.push_back(g->GetComponent<Damage>()->TimeActive);
    ASSERT_EQ(fuses.size(), 20u);
    for (float f : fuses) {
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    // Equal extremes would mean that every bullet got the same fuse.
    EXPECT_NE(*std::min_element(fuses.begin(), fuses.end()), *std::max_element(fuses.begin(), fuses.end()));
}

Engine::ObjectTemplate Missile(const std::function<void(GameObject&)>& extra = {}) {
    return Engine::ObjectTemplate("missile", "Missile", [=](GameObject& g) {
        CombatScene::Body(g, 0.3f);
        auto* mover = g.AddComponent<MoverMissile>();
        mover->Speed = mover->SpeedMax = 2500.0f;   // 50 units a second with 0.02 s steps
        mover->Noise = {};
        mover->TargetTag = MakeTagList({"Enemy"});
        // The cast is needed because inside the class Damage its own name hides the base class's
        // field of that name.
        static_cast<DamageBase*>(g.AddComponent<Damage>())->Damage = 50;
        if (extra) extra(g);
    });
}

TEST_F(Projectiles, MissileDetonatesHalfASecondBeforeItsLifetimeAndLeavesItsTrailToFade) {
    const Engine::ObjectTemplate impact("impact", "Effect", [](GameObject&) {});
    // Capturing by reference is fine here: the recipe is instantiated within this statement, while
    // impact is still in scope.
    GameObject* missile = Fire(Missile([&](GameObject& g) {
        auto* damage = g.GetComponent<Damage>();
        damage->Effect = impact;
        damage->LifeTimeEffect = 1.0f;
        damage->Explosive = true;
        damage->ExplosionRadius = 10.0f;
        damage->DestryAfterDuration = 2.0f;
        GameObject* trail = g.world().CreateGameObject("trail", &g.transform());
        trail->AddComponent<Engine::ParticleSystem>();
        damage->DestroyAfterObject = trail;
    }), {0, 100, 0});
    Engine::Ref<GameObject> alive = missile;
    // Taken while the missile exists, because its component can't be asked for the trail after the
    // detonation.
    Engine::Ref<GameObject> trail = missile->GetComponent<Damage>()->DestroyAfterObject;
    Steps(1);
    const float start = missile->GetComponent<MoverMissile>()->timeCount;
    // 4.5 s is the lifetime less the half second, counted from the mover's own timeCount.
    while (now() < start + 4.5f - 1e-4f) {
        ASSERT_TRUE(alive) << "detonated early at " << now();
        ASSERT_TRUE(Tagged("Effect").empty());
        Steps(1);
    }
    EXPECT_FALSE(alive);
    EXPECT_EQ(Tagged("Effect").size(), 1u);
    ASSERT_TRUE(trail);
    // Detached from the missile, the trail outlives it; with its emission at zero, only particles
    // already in the air remain.
    EXPECT_EQ(trail->transform().parent(), nullptr);
    EXPECT_EQ(trail->GetComponent<Engine::ParticleSystem>()->emissionRateMultiplier, 0.0f);
    // Long enough for both the trail's 2 s and the effect's 1 s to run out.
    w.Step(2.1);
    EXPECT_FALSE(trail);
    EXPECT_TRUE(Tagged("Effect").empty());
}

TEST_F(Projectiles, MissileHomesOntoItsTargetAndDropsOneThatSlipsBehindIt) {
    // About 27 degrees off the line of fire, so a missile that didn't turn would pass far to the
    // side.
    GameObject* enemy = Target("enemy", {40, 0, 80});
    GameObject* missile = Fire(Missile(), {});
    missile->GetComponent<MoverMissile>()->Target = enemy;
    ASSERT_TRUE(StepUntil([&] { return !Hits(enemy).empty(); }, 200));
    EXPECT_EQ(Hits(enemy)[0].Damage, 50);

    GameObject* behind = Target("behind", {0, 0, -60});
    GameObject* second = Fire(Missile(), {0, 0, 0});
    auto* mover = second->GetComponent<MoverMissile>();
    mover->Target = behind;
    Steps(1);
    // The target lies directly opposite the nose, and a single step is enough to drop it.
    EXPECT_FALSE(mover->Target);
}

TEST_F(Projectiles, SeekerMissileWaitsOutItsFrameDelayThenLocksTheNearestEnemyInItsCone) {
    // 5 / 30.4 gives a cosine of about 0.16, so the closest enemy of all must be passed over.
    Target("near-but-aside", {30, 0, 5});        // cosine below 0.5
    Target("out-of-range", {0, 0, 90});
    GameObject* nearest = Target("nearest", {5, 0, 50});
    Target("second", {-5, 0, 60});
    GameObject* missile = Fire(Missile([](GameObject& g) {
        auto* mover = g.GetComponent<MoverMissile>();
        mover->Seeker = true;
        // The extra callback runs after the recipe's own settings, so this replaces the 2500 set
        // there.
        mover->Speed = 0.0f;   // stays put, so the geometry stays as set
    }), {});
    auto* mover = missile->GetComponent<MoverMissile>();
    int frames = 0;
    // Counted in frames, not fixed steps, because the delay is a number of frames. The limit of
    // 100 ends the loop if no lock ever comes.
    while (!mover->Target && frames < 100) {
        w.Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 42) << "no search during the first 41 frames";
    EXPECT_EQ(mover->Target.get(), nearest);
    EXPECT_TRUE(mover->locked);
}

TEST_F(Projectiles, BulletFlightModes) {
    GameObject* steady = Fire(CombatScene::Bullet(20, 80.0f), {0, 50, 0});
    Steps(5);
    EXPECT_NEAR(steady->GetComponent<Engine::Rigidbody>()->velocity().magnitude(), 80.0f, 1e-3f);

    // Keeping its launch momentum, the nose follows the velocity.
    GameObject* thrown = Fire(CombatScene::Bullet(20, 80.0f, [](GameObject& g) {
        g.GetComponent<MoverBullet>()->RigidbodyProjectile = true;
    }), {0, 50, 50});
    // The speed is sqrt(30² + 40²) = 50, unlike the mover's 80, so the check below shows which of
    // the two governs the flight.
    thrown->GetComponent<Engine::Rigidbody>()->SetVelocity({30, 0, 40});
    Steps(5);
    EXPECT_NEAR(thrown->GetComponent<Engine::Rigidbody>()->velocity().magnitude(), 50.0f, 1e-3f);
    // (0.6, 0, 0.8) is the velocity's direction. The bullet was fired facing +z, where this
    // product would be only 0.8.
    EXPECT_NEAR(Vector3::Dot(thrown->transform().forward(), Vector3(0.6f, 0, 0.8f)), 1.0f, 1e-4f);
}

} // namespace
} // namespace CombatTesting
