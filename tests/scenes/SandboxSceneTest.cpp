// The free-flight range built in a test world: the player's jet as the templates make it, flown by
// its own controls, shooting down an enemy with its gun and with a homing missile, the stock paying
// for every shot.

#include "combat/DamageManager.h"
#include "combat/WeaponController.h"
#include "combat/WeaponLauncher.h"
#include "core/Preferences.h"
#include "flight/FlightView.h"
#include "combat/AIController.h"
#include "platform/runtime/GameObject.h"
#include "scenes/SandboxReferee.h"
#include "scenes/CombatTemplates.h"
#include "scenes/MissionData.h"
#include "scenes/SandboxScene.h"
#include "platform/input/OnScreenControls.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "effects/FlightFeedback.h"
#include "platform/runtime/Application.h"
#include "support/TestWorld.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using Engine::Vector3;

// The scene is built by Build rather than in SetUp because each test picks its own jet. The two
// pointers don't own what they point at: once the player's jet is destroyed, a test must find the
// new one by its tag before using player again.
struct Sandbox : ::testing::Test {
    Engine::Testing::TestWorld w;
    GameObject* player = nullptr;
    SandboxReferee* referee = nullptr;

    // Loads the range and runs one frame before looking anything up. It can be called again in the
    // same test, and then points player and referee at the objects of the newly loaded scene.
    void Build(JetTemplates::Kind kind) {
        SandboxScene::Options options;
        options.enemyCount = 0;   // the test brings its own
        options.playerJet = kind;
        // The options are captured by value because the world keeps this function after Build has
        // returned and its locals are gone.
        w->RegisterScene("Sandbox", [=](Engine::World& world) { SandboxScene::Build(world, options); });
        w->LoadSceneNow("Sandbox");
        w.Frame();
        player = w->FindWithTag("Player");
        referee = w->FindObjectOfType<SandboxReferee>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(referee, nullptr);
    }
    // An enemy jet flying straight ahead of the player, its pilot left out.
    GameObject* SittingDuck(const Vector3& offset) {
        // The offset is added along the world's axes and is not turned with the player, so {0, 0,
        // 150} lies ahead only while the player heads along +z. Taking the player's rotation puts
        // both jets on the same heading.
        GameObject* enemy = w->Instantiate(JetTemplates::EnemyJet(JetTemplates::Kind::Gun),
                                           player->transform().position() + offset, player->transform().rotation());
        enemy->GetComponent<AIController>()->SetEnabled(false);
        return enemy;
    }
    // The index isn't checked. A jet from the templates carries one weapon, so 0 is the index to
    // use, and the launcher has to be fetched again after the jet is replaced.
    WeaponLauncher* Launcher(int index) {
        return player->GetComponent<WeaponController>()->WeaponLists[static_cast<size_t>(index)].get();
    }
};

TEST_F(Sandbox, HoldingFireTheGunShootsDownAnEnemyAheadAndTheStockPaysForEveryShot) {
    Build(JetTemplates::Kind::Gun);
    const int stock = Preferences::Instance()->Bullets();
    WeaponLauncher* gun = Launcher(0);
    // Rounds loaded plus rounds in reserve make up the whole stock. The same sum is checked after
    // the firing, so the launcher and the preferences must count down together.
    ASSERT_EQ(gun->Ammo + gun->AmmoMax, stock);
    // A Ref turns false once its object is destroyed. The loop and the check after it rely on
    // that, where a plain pointer would be left dangling.
    Engine::Ref<GameObject> enemy = SittingDuck({0, 0, 150});
    w.input().PressControl("Fire1");
    int shells = 0;
    // The limit of 300 frames turns a gun that can't hit into a failed test instead of an endless
    // loop.
    for (int i = 0; i < 300 && enemy; ++i) {
        w.Frame();
        // A case is counted again in each frame it exists, so the total is not the number of cases
        // thrown out. It can only show that there were some.
        for (GameObject* g : w->FindGameObjectsWithTag("Particle")) shells += g->name() == "Shell" ? 1 : 0;
    }
    w.input().ReleaseControl("Fire1");
    EXPECT_FALSE(enemy) << "shot down";
    EXPECT_EQ(referee->kills, 1);
    w.Frame();
    // The whole list is compared, so a second pulse or any other vibration would fail here as
    // well.
    EXPECT_EQ(w->application().TakeVibrations(), std::vector<float>{FlightFeedback::kKillPulse}) << "the kill is felt";
    EXPECT_TRUE(w->application().screenAwakeRequested()) << "the range is flown from its start";
    // Six hits of 10 use up 60 hit points. Rounds that miss cost stock too, so six is a lower
    // bound and not an exact count.
    const int fired = stock - Preferences::Instance()->Bullets();
    EXPECT_GE(fired, 6) << "60 hit points, 10 a bullet";
    EXPECT_EQ(gun->Ammo + gun->AmmoMax, stock - fired);
    EXPECT_GT(shells, 0) << "spent cases leave the gun";
}

TEST_F(Sandbox, TheMissileRackLocksAnEnemyAheadAndItsMissileHomesOntoIt) {
    Build(JetTemplates::Kind::Missile);
    WeaponLauncher* rack = Launcher(0);
    ASSERT_TRUE(rack->Seeker);
    GameObject* enemy = SittingDuck({40, 10, 300});
    auto* damage = enemy->GetComponent<DamageManager>();
    w.Step(2.2);   // the first lock waits out the lock delay
    // The lock has to be there before the trigger is pulled, or the checks below would be judging
    // an unguided shot.
    ASSERT_EQ(rack->target.get(), enemy);

    const int missiles = Preferences::Instance()->Missiles();
    w.input().PressControl("Fire1");
    w.Frame();
    w.input().ReleaseControl("Fire1");
    EXPECT_EQ(Preferences::Instance()->Missiles(), missiles - 1);
    // Stops at the first change in hit points. One blast takes 40 of 60 and leaves 20, so the
    // enemy outlives it and the damage pointer stays good for the check that follows.
    for (int i = 0; i < 400 && damage->HP == JetTemplates::kEnemyHP; ++i) w.Frame();
    EXPECT_EQ(damage->HP, JetTemplates::kEnemyHP - 40) << "one blast";
}

TEST_F(Sandbox, APlayerShotDownIsBackInTheAirThreeSecondsLaterWithTheCameraOnTheNewJet) {
    Build(JetTemplates::Kind::Gun);
    Engine::Ref<GameObject> first = player;
    player->SendMessage(kApplyDamageMessage, DamagePackage{1000, nullptr});
    w.Frame();
    EXPECT_FALSE(first);
    EXPECT_EQ(referee->losses, 1);
    EXPECT_EQ(w->FindWithTag("Player"), nullptr);
    // Just over the three seconds of the delay. The checks above cover the gap, in which no object
    // is tagged as the player.
    w.Step(3.1);
    GameObject* second = w->FindWithTag("Player");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(referee->View->Target.get(), second);
}

// The range is practice: what the player fires comes back when the range puts a new jet in the air
// and when the scene ends, so a later mission finds the stock the player brought in.
TEST_F(Sandbox, TheRangeGivesBackTheAmmunitionFiredWhenTheJetIsReplacedAndWhenItEnds) {
    Build(JetTemplates::Kind::Gun);
    const int stock = Preferences::Instance()->Bullets();
    // Holds the trigger for the given number of frames, then runs one more with it released, so
    // the stock is read after firing has stopped.
    auto fire = [&](int frames) {
        w.input().PressControl("Fire1");
        for (int i = 0; i < frames; ++i) w.Frame();
        w.input().ReleaseControl("Fire1");
        w.Frame();
    };
    fire(60);
    // At least six rounds must be gone, otherwise finding the full stock later would prove
    // nothing.
    ASSERT_LT(Preferences::Instance()->Bullets(), stock - 5);
    player->SendMessage(kApplyDamageMessage, DamagePackage{1000, nullptr});
    w.Step(3.2);
    player = w->FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Preferences::Instance()->Bullets(), stock);
    WeaponLauncher* gun = Launcher(0);
    EXPECT_EQ(gun->Ammo + gun->AmmoMax, stock) << "the new jet starts on the whole stock";

    fire(30);
    // The missile count is read after this reward. A range that simply put back the numbers it
    // started with would wipe out the 10 extra missiles and fail the last check.
    Preferences::Instance()->SetMissiles(Preferences::Instance()->Missiles() + 10);   // a reward meanwhile
    const int missiles = Preferences::Instance()->Missiles();
    ASSERT_LT(Preferences::Instance()->Bullets(), stock);
    // The next scene is empty, so the refund can only come from the range being left.
    w->RegisterScene("Elsewhere", [](Engine::World&) {});
    w->LoadScene("Elsewhere");
    w.Frame();
    EXPECT_EQ(Preferences::Instance()->Bullets(), stock);
    EXPECT_EQ(Preferences::Instance()->Missiles(), missiles) << "ammunition earned on the range is kept";
}

// Each jet carries the one weapon its pilot can use, and the HUD shows that weapon's counter only,
// under its name.
TEST_F(Sandbox, TheJetCarriesOneWeaponAndTheHudCountsItUnderItsName) {
    // What the HUD must show for one kind of jet; absent names the other kind's counter, which
    // must not exist.
    struct Case {
        JetTemplates::Kind kind;
        const char* caption;
        const char* counter;
        const char* absent;
        bool seeker;
    };
    // Both cases run in the same world. The second Build replaces the gun's scene, so its check
    // for the absent counter also shows that the first HUD went away.
    for (const Case& c : {Case{JetTemplates::Kind::Gun, "GUN", "GunAmmo", "MissileAmmo", false},
                          Case{JetTemplates::Kind::Missile, "MSL", "MissileAmmo", "GunAmmo", true}}) {
        SCOPED_TRACE(c.caption);
        Build(c.kind);
        auto* weapons = player->GetComponent<WeaponController>();
        ASSERT_EQ(weapons->WeaponLists.size(), 1u);
        EXPECT_EQ(weapons->GetCurrentWeapon()->Seeker, c.seeker);
        ASSERT_NE(w->Find("AmmoCaption"), nullptr);
        EXPECT_EQ(w->Find("AmmoCaption")->GetComponent<Engine::Text>()->text, c.caption);
        ASSERT_NE(w->Find(c.counter), nullptr);
        const int stock = c.seeker ? Preferences::Instance()->Missiles() : Preferences::Instance()->Bullets();
        const WeaponLauncher* launcher = weapons->GetCurrentWeapon();
        // The counter reads loaded rounds, then reserve: with a stock of 100 and 20 loaded it
        // would be "Ammo :20/80".
        EXPECT_EQ(w->Find(c.counter)->GetComponent<Engine::Text>()->text,
                  fmt::format("Ammo :{}/{}", launcher->Ammo, stock - launcher->Ammo));
        EXPECT_EQ(w->Find(c.absent), nullptr);
    }
}

TEST(SandboxMissile, TheMissileJetLocksOneOfTheEnemiesAheadOnceTheLockDelayIsOver) {
    Engine::Testing::TestWorld w;
    w->RegisterScene(SandboxScene::kMissileName, SandboxScene::BuildMissileRange);
    w->LoadSceneNow(SandboxScene::kMissileName);
    w.Frame();
    GameObject* player = w->FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    WeaponLauncher* rack = player->GetComponent<WeaponController>()->GetCurrentWeapon();
    ASSERT_TRUE(rack && rack->Seeker);
    // Two enemies are in the range and either may be locked first, so the last check looks at the
    // target's tag and not at which jet it is.
    ASSERT_EQ(w->FindGameObjectsWithTag("Enemy").size(), 2u);
    w.Step(2.5);
    ASSERT_TRUE(rack->target);
    EXPECT_EQ(rack->target->tag(), "Enemy");
}

TEST_F(Sandbox, AfterANewJetTheViewKeyReachesItsCockpitInOnePress) {
    Build(JetTemplates::Kind::Gun);
    w.input().TapKey(Engine::KeyCode::C);
    w.Frame();
    auto* rig = w->FindObjectOfType<FlightView>();
    // The rig carries the chase camera and each jet carries its own cockpit camera, so the view is
    // told by which of them is enabled.
    ASSERT_FALSE(rig->GetComponent<Engine::Camera>()->enabled()) << "in the cockpit";
    player->SendMessage(kApplyDamageMessage, DamagePackage{1000, nullptr});
    w.Step(3.2);
    player = w->FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(rig->GetComponent<Engine::Camera>()->enabled()) << "back in chase view";
    w.input().TapKey(Engine::KeyCode::C);
    w.Frame();
    // Looked up from the new jet, since the old cockpit camera went with the old jet.
    Engine::Camera* cockpit = player->GetComponentInChildren<Engine::Camera>();
    ASSERT_NE(cockpit, nullptr);
    EXPECT_TRUE(cockpit->enabled());
    EXPECT_FALSE(rig->GetComponent<Engine::Camera>()->enabled());
}

TEST_F(Sandbox, AmmunitionTextsMoveAboveTheStickOnTouchScreensOnly) {
    Build(JetTemplates::Kind::Gun);
    GameObject* text = w->Find("GunAmmo");
    ASSERT_NE(text, nullptr);
    auto* rect = text->GetComponent<Engine::RectTransform>();
    // Taken before the switch to touch. Coming back to exactly this place shows that the shift of
    // 200 is undone and doesn't build up.
    const Engine::Vector2 home = rect->anchoredPosition();
    w.input().SetTouchScreen(true);
    w.Frame();
    EXPECT_EQ(rect->anchoredPosition(), home + Engine::Vector2(0, 200));
    EXPECT_NE(Engine::OnScreenControls::ActiveIn(w.world()), nullptr) << "the controls show there";
    w.input().SetTouchScreen(false);
    w.Frame();
    EXPECT_EQ(rect->anchoredPosition(), home);
    EXPECT_EQ(Engine::OnScreenControls::ActiveIn(w.world()), nullptr);
}

} // namespace

// The missions' missiles against pilots that fly their fight: launched with a lock inside the
// rack's range, from ahead, abeam, behind and head-on, most of them find their jet.
TEST(SandboxMissile, AMissileLaunchedWithALockInsideItsRangeHitsMostJetsTheirPilotsFly) {
    std::string error;
    // Loaded first so that a broken data file fails with its own message and not as missiles that
    // miss.
    ASSERT_NE(MissionData::Shipped(error), nullptr) << error;
    struct Geometry { Vector3 offset; float heading; };   // the enemy's place and its course, degrees off the player's
    // Offsets are in the player's own axes, with z ahead. {0, 0, 500} at 180 is an enemy 500 units
    // in front and coming head-on, while a heading of 0 makes it a chase from behind.
    const Geometry table[] = {
        {{0, 0, 250}, 0},    {{0, 20, 450}, 0},    {{60, 0, 350}, 30},  {{-60, 10, 300}, -30},
        {{0, 0, 500}, 180},  {{40, -10, 400}, 180}, {{150, 0, 350}, 90},  {{-150, 0, 350}, -90},
        {{80, 30, 200}, 45}, {{-80, -20, 550}, 0},  {{0, 40, 300}, 135}, {{100, 0, 450}, -135},
        {{20, 0, 300}, 90},  {{-20, 0, 350}, -90},  {{0, -20, 400}, 45}, {{30, 10, 500}, 180},
    };
    int launched = 0, hits = 0;
    // A new world for each geometry keeps one fight's missiles and wreckage out of the next.
    for (const Geometry& g : table) {
        SCOPED_TRACE(fmt::format("enemy at ({}, {}, {}) heading {}", g.offset.x, g.offset.y, g.offset.z, g.heading));
        Engine::Testing::TestWorld world;
        SandboxScene::Options options;
        options.enemyCount = 0;
        options.playerJet = JetTemplates::Kind::Missile;
        world->RegisterScene("Sandbox", [=](Engine::World& wd) { SandboxScene::Build(wd, options); });
        world->LoadSceneNow("Sandbox");
        world.Frame();
        GameObject* jet = world->FindWithTag("Player");
        ASSERT_NE(jet, nullptr);
        jet->GetComponent<DamageManager>()->HP = 1000000;   // the enemy's rounds leave the shooter flying
        WeaponLauncher* rack = jet->GetComponent<WeaponController>()->GetCurrentWeapon();
        ASSERT_TRUE(rack && rack->Seeker);
        // Replaces the rack's missile with one built from the missions' tuning, which has to
        // happen before the launch.
        rack->Missile = CombatTemplates::HomingMissile(MissionData::ShippedMissileTuning());
        const Engine::Quaternion course = jet->transform().rotation() * Engine::Quaternion::Euler(0, g.heading, 0);
        Engine::Ref<GameObject> enemy = world->Instantiate(JetTemplates::EnemyJet(JetTemplates::Kind::Gun),
                                                           jet->transform().TransformPoint(g.offset), course);
        auto* damage = enemy->GetComponent<DamageManager>();
        for (int i = 0; i < 250 && rack->target.get() != enemy.get(); ++i) world.Frame();
        // The enemy is tested first because an empty target and an empty enemy would compare equal
        // and pass for a lock.
        if (!enemy || rack->target.get() != enemy.get()) continue;   // never locked: no launch to judge
        if (Vector3::Distance(jet->transform().position(), enemy->transform().position()) > rack->DistanceLock) continue;
        world.input().PressControl("Fire1");
        world.Frame();
        world.input().ReleaseControl("Fire1");
        ++launched;
        // The enemy must be tested before its hit points are read: the damage pointer belongs to
        // the jet and dangles once that is destroyed. The next line keeps the same order.
        for (int i = 0; i < 500 && enemy && damage->HP == JetTemplates::kEnemyHP; ++i) world.Frame();
        hits += !enemy || damage->HP < JetTemplates::kEnemyHP ? 1 : 0;
    }
    // Without this floor, no launches at all would pass the next check, as 0 >= 0.
    EXPECT_GE(launched, 10) << "most of the geometries give a lock inside the range";
    // Seven hits in ten, in whole numbers: of 12 launches, 9 hits pass (90 against 84) and 8 fail
    // (80 against 84).
    EXPECT_GE(hits * 10, launched * 7) << hits << " hits of " << launched << " launches";
}
