// Damage reception through the named messages and the real physics: hits, fire, death and its
// bookkeeping, a kill booked once when two deliveries land in its last frame, crashes and
// runways, the player's health display and healing.

#include "CombatScene.h"

#include "combat/EnemyDead.h"
#include "combat/FlightOnHit.h"
#include "combat/HealActive.h"
#include "combat/PlayerDead.h"
#include "platform/ui/Image.h"
#include "platform/sdk/Minimap.h"
#include "platform/sdk/MinimapMarker.h"
#include "platform/render/ParticleSystem.h"

namespace CombatTesting {
namespace {

struct Damageable : CombatScene {
    static void Hit(GameObject* g, int damage, GameObject* owner = nullptr) {
        // The message reaches each component that listens for it, so one call both hurts the
        // DamageManager and adds an entry to the DamageLog where the object has one.
        g->SendMessage(kApplyDamageMessage, DamagePackage{damage, owner});
    }
    // The object must still exist when this is called. The returned pointer shares ownership, so
    // it stays readable afterwards.
    static std::shared_ptr<DamageRecord> Log(GameObject* g) { return g->GetComponent<DamageLog>()->record; }
};

// The wreck needs a body of its own to take over the velocity and spin of the aircraft it
// replaces. Tests find it through its tag.
const Engine::ObjectTemplate kWreck("wreck", "Wreck", [](GameObject& g) { CombatScene::Body(g, 1.0f); });

struct FireCase {
    const char* name;
    int hp, damage;
    int fireFromHit;   // the first hit after which the fire plays
    int deadAtHit;
    friend void PrintTo(const FireCase& c, std::ostream* os) { *os << c.name; }
};

class HitsAndFire : public Damageable, public ::testing::WithParamInterface<FireCase> {};

// The fire threshold is half the full hit points truncated toward zero: 37 for 75.
TEST_P(HitsAndFire, FireBelowHalfHealthAndDeathBookedAsAKill) {
    const FireCase c = GetParam();
    GameObject* shooter = Target("shooter", {0, 0, -50}, 100, "Player");
    GameObject* enemy = Make("enemy", {0, 20, 0}, [&](GameObject& g) {
        g.SetTag("Enemy");
        // The sideways speed is there to be handed on: the wreck is later expected to move at
        // exactly this velocity.
        Body(g, 2.0f)->SetVelocity({10, 0, 0});
        auto* damage = g.AddComponent<DamageManager>();
        damage->HP = c.hp;
        damage->Effect = kWreck;
        GameObject* fire = g.world().CreateGameObject("fire", &g.transform());
        damage->OnFireParticle = fire->AddComponent<Engine::ParticleSystem>();
        g.AddComponent<DamageLog>();
        g.AddComponent<EnemyDead>();
        g.AddComponent<Engine::MinimapMarker>();
    });
    // The reference turns false once the object is destroyed, which the raw pointer cannot show.
    Engine::Ref<GameObject> alive = enemy;
    auto* fire = enemy->GetComponent<DamageManager>()->OnFireParticle.get();
    Steps(1);
    ASSERT_FALSE(fire->isPlaying()) << "stopped when the component starts";
    EXPECT_EQ(Engine::Minimap::Markers().size(), 1u);

    for (int hit = 1; hit <= c.deadAtHit; ++hit) {
        Hit(enemy, c.damage, shooter);
        EXPECT_EQ(fire->isPlaying(), hit >= c.fireFromHit) << "after hit " << hit;
        // No step follows the killing hit. The enemy stays in place until the frame ends, so its
        // log and fire can still be read below, and the map, coin and kill checks prove that the
        // bookkeeping happens within the delivery itself.
        if (hit < c.deadAtHit) {
            Steps(1);
            ASSERT_TRUE(alive);
        }
    }
    EXPECT_EQ(Log(enemy)->deaths.size(), 1u);
    EXPECT_EQ(Log(enemy)->deaths[0].get(), shooter);
    EXPECT_TRUE(Engine::Minimap::Markers().empty()) << "taken off the map at once";
    EXPECT_EQ(mission->coinsPaid, 1);
    EXPECT_EQ(mission->enemiesDown, 1);
    EXPECT_EQ(mission->kills, 1);

    // The wreck carries on along the flight path, tumbling.
    const auto wrecks = Tagged("Wreck");
    ASSERT_EQ(wrecks.size(), 1u);
    EXPECT_EQ(wrecks[0]->GetComponent<Engine::Rigidbody>()->velocity(), Vector3(10, 0, 0));
    // One step removes the dead enemy and lets the wreck's spin show up in its angular velocity.
    Steps(1);
    EXPECT_FALSE(alive);
    EXPECT_GT(wrecks[0]->GetComponent<Engine::Rigidbody>()->angularVelocity().magnitude(), 0.0f);
}

// With 100 points and hits of 20, health goes 80, 60, 40, and 40 is the first value below 50, so
// fire starts at hit 3 and death comes at hit 5. With 75 and 38, the first hit leaves 37, which is
// not below the truncated threshold of 37. An untruncated 37.5 would have lit the fire one hit
// early.
INSTANTIATE_TEST_SUITE_P(Cases, HitsAndFire,
                         ::testing::Values(FireCase{"FiveBulletsOfTwenty", 100, 20, 3, 5},
                                           FireCase{"TruncatedThreshold", 75, 38, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Damageable, TwoDeliveriesInTheFrameOfDeathBookTheKillOnce) {
    // One blast, two colliders of the enemy inside it: the second delivery finds it dead.
    GameObject* enemy = Make("enemy", {4, 0, 0}, [](GameObject& g) {
        g.SetTag("Enemy");
        // Two separate colliders on one object make a single blast deliver its damage twice.
        // Either delivery alone is enough to use up the 30 points.
        g.AddComponent<Engine::SphereCollider>()->SetCenter({0, 1, 0});
        g.AddComponent<Engine::SphereCollider>()->SetCenter({0, -1, 0});
        auto* damage = g.AddComponent<DamageManager>();
        damage->HP = 30;
        damage->Effect = kWreck;
        g.AddComponent<DamageLog>();
    });
    // The projectile does not move and goes off by its 0.05 s timer, well within the five steps
    // (0.1 s) that follow.
    w->Instantiate(CombatScene::Bullet(30, 0.0f, [](GameObject& g) {
        auto* damage = g.GetComponent<Damage>();
        damage->Explosive = true;
        damage->TimeActive = 0.05f;
    }), {}, {});
    // And two direct hits in another enemy's last frame.
    GameObject* other = Target("other", {0, 0, 80}, 20);
    // Both logs are taken now because the objects are gone by the time the checks run.
    const auto enemyLog = Log(enemy), otherLog = Log(other);
    Steps(5);
    // There is no step between these hits, so the second one finds the object dead but not yet
    // removed.
    Hit(other, 20);
    Hit(other, 20);
    Steps(1);
    // Both packages arrived but only one death was announced, so the guard against double booking
    // lies in the death handling and not in the delivery.
    EXPECT_EQ(enemyLog->packages.size(), 2u);
    EXPECT_EQ(enemyLog->deaths.size(), 1u);
    EXPECT_EQ(otherLog->deaths.size(), 1u);
    EXPECT_EQ(mission->kills, 2);
    EXPECT_EQ(mission->coinsPaid, 2);
    EXPECT_EQ(mission->enemiesDown, 2);
    // Only the first enemy was given a wreck as its Effect, so two kills leave one wreck.
    EXPECT_EQ(Tagged("Wreck").size(), 1u);
}

struct CrashCase {
    const char* name;
    std::string groundTag;
    // These go to FlightOnHit as the tags that count as a crash, while groundTag is what the jet
    // really lands on.
    std::vector<std::string> hurtingTags;
    bool destroyed;
    friend void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }
};

class Crashes : public Damageable, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(Crashes, ScenerySpoilsTheFlightButARunwayNever) {
    const CrashCase c = GetParam();
    // A box one unit thick centred at -0.5 has its top at height 0. The jet's sphere of radius 1
    // starts at 10 and sinks 20 units a second without gravity, so it touches after 9 units, or
    // 0.45 s. The 40 steps cover 0.8 s.
    Make("hillside", {0, -0.5f, 0}, [&](GameObject& g) {
        g.SetTag(c.groundTag);
        g.AddComponent<Engine::BoxCollider>()->SetSize({400, 1, 400});
    });
    GameObject* jet = Make("jet", {0, 10, 0}, [&](GameObject& g) {
        g.SetTag("Player");
        Body(g, 1.0f)->SetVelocity({0, -20, 0});
        auto* damage = g.AddComponent<DamageManager>();
        damage->isPlayer = true;
        g.AddComponent<FlightOnHit>()->Tag = c.hurtingTags;
        g.AddComponent<PlayerDead>();
        g.AddComponent<DamageLog>();
    });
    Engine::Ref<GameObject> alive = jet;
    Steps(40);
    // This has to stop the test on a mismatch, because the branch below reads through the raw jet
    // pointer, which is valid only while the jet exists.
    ASSERT_EQ(!alive, c.destroyed);
    if (!c.destroyed) {
        EXPECT_TRUE(Log(jet)->packages.empty());
        EXPECT_FALSE(jet->GetComponent<FlightOnHit>()->hit);
        EXPECT_EQ(mission->gameOvers, 0);
        return;
    }
    EXPECT_EQ(mission->gameOvers, 1);
    EXPECT_EQ(mission->kills, 0) << "the player's death books no kill";
    EXPECT_EQ(mission->coinsPaid, 0);
    EXPECT_TRUE(w.log().Contains("Player down by hillside"));
}

// The third case lists the runway's tag among the hurting ones and still expects no damage, so the
// Airport tag takes precedence over the list.
INSTANTIATE_TEST_SUITE_P(Cases, Crashes,
                         ::testing::Values(CrashCase{"Scenery", "Scene", {"Scene"}, true},
                                           CrashCase{"Runway", "Airport", {"Scene"}, false},
                                           CrashCase{"RunwayAlsoListed", "Airport", {"Scene", "Airport"}, false},
                                           CrashCase{"UnlistedTag", "Untagged", {"Scene"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Damageable, PlayersHealthDisplayFollowsHitsAndHealingPastFull) {
    Engine::Image* bar = Make("healthbar", {}, [](GameObject& g) { g.AddComponent<Engine::Image>(); })
                             ->GetComponent<Engine::Image>();
    // The jet starts 20 units out, clear of the repair volume, which reaches only 5 units from its
    // centre.
    GameObject* jet = Make("jet", {0, 0, -20}, [&](GameObject& g) {
        g.SetTag("Player");
        Body(g, 1.0f);
        auto* damage = g.AddComponent<DamageManager>();
        damage->isPlayer = true;
        damage->healthbar = bar;
    });
    Make("repair", {0, 0, 0}, [](GameObject& g) {
        auto* volume = g.AddComponent<Engine::BoxCollider>();
        volume->SetSize({10, 10, 10});
        volume->SetIsTrigger(true);
        g.AddComponent<HealActive>();
    });
    auto* damage = jet->GetComponent<DamageManager>();
    Steps(1);
    // The jet starts with 100 points, so this leaves 35, shown as 0.35 on the bar and reported as
    // 35 percent.
    Hit(jet, 65);
    Steps(1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.35f);
    EXPECT_FLOAT_EQ(mission->health.back(), 35.0f);

    // Health is written directly, which leaves the full value at 100. The two entries then add 100
    // each, giving 180 and 280, and the last report is 280 percent.
    damage->HP = 80;
    for (int entry = 1; entry <= 2; ++entry) {   // every new entry heals again
        jet->transform().SetPosition({0, 0, 0});
        Steps(2);
        // The jet has to leave the volume before it can enter again, and the steps after each move
        // give the physics time to notice the change.
        jet->transform().SetPosition({0, 0, -20});
        Steps(2);
        EXPECT_EQ(damage->HP, 80 + 100 * entry);
    }
    EXPECT_FLOAT_EQ(mission->health.back(), 280.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f) << "the widget shows at most a full bar";
}

} // namespace
} // namespace CombatTesting
