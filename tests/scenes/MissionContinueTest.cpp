// The diamond continue on MISSION FAILED: offered when an enemy shot the jet down, taken for one
// diamond (stored and logged), once per mission, flying on at full health where the jet went down;
// never offered for a crash into the ground, and not taken without a diamond.

#include "combat/DamageManager.h"
#include "combat/DamagePackage.h"
#include "core/Preferences.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "level/MissionContinue.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "scenes/GamePlayScene.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::GameObject;
using Engine::Vector3;

struct Continue : ::testing::Test {
    Engine::Testing::TestWorld w;
    LevelManager* levels = nullptr;
    GameManager* flow = nullptr;
    MissionContinue* flyOn = nullptr;

    void Play(int level, int diamonds) {
        if (Preferences* profile = Preferences::Instance()) {   // the profile of an earlier load
            profile->SetLevel(level);
            profile->SetDiamonds(diamonds);
        } else {
            w->preferences().SetInt("Level", level);
            w->preferences().SetInt("Diamonds", diamonds);
        }
        w->RegisterScene("GamePlay", [](Engine::World& world) { GamePlayScene::Build(world); });
        w->LoadSceneNow("GamePlay");
        w.Frame();
        levels = w->FindObjectOfType<LevelManager>();
        flow = GameManager::Instance();
        flyOn = w->FindObjectOfType<MissionContinue>();
        ASSERT_TRUE(levels && flow && flyOn);
        ASSERT_TRUE(levels->Player.get());
        w.Step(1.0);
    }
    // Brings the player's jet down, by `killer`'s hand.
    Vector3 Down(GameObject* killer) {
        GameObject* jet = levels->Player.get();
        const Vector3 at = jet->transform().position();
        jet->SendMessage(kApplyDamageMessage, DamagePackage{100000, killer});
        w.Frames(3);
        return at;
    }
    GameObject* Named(const char* name, const char* tag) {
        GameObject* g = w.Create(name);
        g->SetTag(tag);
        return g;
    }
    bool Offered() { return flyOn->offer.get() && flyOn->offer.get()->activeInHierarchy(); }
};

TEST_F(Continue, ShotDownByAnEnemyOneDiamondFliesOnFromThereAtFullHealthOnce) {
    Play(2, 3);
    GameObject* raider = Named("Raider", "Enemy");
    const Vector3 at = Down(raider);
    ASSERT_TRUE(flow->isOver);
    ASSERT_TRUE(Offered());
    EXPECT_TRUE(flyOn->offerButton.get()->interactable);
    flyOn->offerButton.get()->Press();
    w.Frame();
    EXPECT_EQ(Preferences::Instance()->Diamonds(), 2) << "one diamond spent";
    EXPECT_EQ(w->preferences().GetInt("Diamonds", -1), 2) << "and stored";
    EXPECT_FALSE(flow->isOver);
    EXPECT_FALSE(flow->pnGameOver.get()->activeInHierarchy());
    EXPECT_TRUE(flow->pnGamePlay.get()->activeInHierarchy());
    GameObject* jet = levels->Player.get();
    ASSERT_NE(jet, nullptr);
    EXPECT_TRUE(jet->activeInHierarchy());
    EXPECT_LT(Vector3::Distance(jet->transform().position(), at), 60.0f) << "flies on where it went down";
    const auto* health = jet->GetComponent<DamageManager>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->HP, health->HPmax);
    EXPECT_FALSE(Offered());

    // Down again: the mission is lost for good.
    Down(raider);
    EXPECT_TRUE(flow->isOver);
    EXPECT_FALSE(Offered());
    EXPECT_EQ(Preferences::Instance()->Diamonds(), 2);

    // The continue is an analytics event like the other rewards.
    EXPECT_EQ(w.log().Count("GameManager_Continue_2"), 1);
}

TEST_F(Continue, ACrashIsNotOfferedAndWithoutADiamondTheOfferCannotBeTaken) {
    Play(2, 1);
    Down(Named("Hillside", "Scene"));
    ASSERT_TRUE(flow->isOver);
    EXPECT_FALSE(Offered()) << "a crash into the ground";

    Play(9, 0);
    Down(Named("Raider", "Enemy"));
    ASSERT_TRUE(flow->isOver);
    ASSERT_TRUE(Offered());
    EXPECT_FALSE(flyOn->offerButton.get()->interactable);
    flyOn->btn_Continue();
    EXPECT_TRUE(flow->isOver) << "nothing to pay with";
    EXPECT_EQ(Preferences::Instance()->Diamonds(), 0);
}

} // namespace
