// The free-flight range built in a test world: the player's jet as the templates make it, flown by
// its own controls, shooting down an enemy with its gun and with a homing missile, the stock paying
// for every shot.

#include "combat/DamageManager.h"
#include "combat/WeaponController.h"
#include "combat/WeaponLauncher.h"
#include "core/Preferences.h"
#include "flight/FlightView.h"
#include "combat/AIController.h"
#include "scenes/SandboxReferee.h"
#include "scenes/SandboxScene.h"
#include "platform/input/OnScreenControls.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using Engine::Vector3;

struct Sandbox : ::testing::Test {
    Engine::Testing::TestWorld w;
    GameObject* player = nullptr;
    SandboxReferee* referee = nullptr;

    void Build(JetTemplates::Kind kind) {
        SandboxScene::Options options;
        options.enemyCount = 0;   // the test brings its own
        options.playerJet = kind;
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
        GameObject* enemy = w->Instantiate(JetTemplates::EnemyJet(JetTemplates::Kind::Gun),
                                           player->transform().position() + offset, player->transform().rotation());
        enemy->GetComponent<AIController>()->SetEnabled(false);
        return enemy;
    }
    WeaponLauncher* Launcher(int index) {
        return player->GetComponent<WeaponController>()->WeaponLists[static_cast<size_t>(index)].get();
    }
};

TEST_F(Sandbox, HoldingFireTheGunShootsDownAnEnemyAheadAndTheStockPaysForEveryShot) {
    Build(JetTemplates::Kind::Gun);
    const int stock = Preferences::Instance()->Bullets();
    WeaponLauncher* gun = Launcher(0);
    ASSERT_EQ(gun->Ammo + gun->AmmoMax, stock);
    Engine::Ref<GameObject> enemy = SittingDuck({0, 0, 150});
    w.input().PressControl("Fire1");
    int shells = 0;
    for (int i = 0; i < 300 && enemy; ++i) {
        w.Frame();
        for (GameObject* g : w->FindGameObjectsWithTag("Particle")) shells += g->name() == "Shell" ? 1 : 0;
    }
    w.input().ReleaseControl("Fire1");
    EXPECT_FALSE(enemy) << "shot down";
    EXPECT_EQ(referee->kills, 1);
    const int fired = stock - Preferences::Instance()->Bullets();
    EXPECT_GE(fired, 6) << "60 hit points, 10 a bullet";
    EXPECT_EQ(gun->Ammo + gun->AmmoMax, stock - fired);
    EXPECT_GT(shells, 0) << "spent cases leave the gun";
}

TEST_F(Sandbox, TheMissileRackLocksAnEnemyAheadAndItsMissileHomesOntoIt) {
    Build(JetTemplates::Kind::Missile);
    WeaponLauncher* rack = Launcher(1);
    ASSERT_TRUE(rack->Seeker);
    GameObject* enemy = SittingDuck({40, 10, 300});
    auto* damage = enemy->GetComponent<DamageManager>();
    w.Step(2.2);   // the first lock waits out the lock delay
    ASSERT_EQ(rack->target.get(), enemy);

    const int missiles = Preferences::Instance()->Missiles();
    w.input().PressControl("Fire1");
    w.Frame();
    w.input().ReleaseControl("Fire1");
    EXPECT_EQ(Preferences::Instance()->Missiles(), missiles - 1);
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
    w.Step(3.1);
    GameObject* second = w->FindWithTag("Player");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(referee->View->Target.get(), second);
}

TEST_F(Sandbox, AmmunitionTextsMoveAboveTheStickOnTouchScreensOnly) {
    Build(JetTemplates::Kind::Gun);
    GameObject* text = w->Find("GunAmmo");
    ASSERT_NE(text, nullptr);
    auto* rect = text->GetComponent<Engine::RectTransform>();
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
