// Flares against homing missiles, through the real runtime: the count and the cooldown, the chance
// of a decoy falling with the missile's distance, a decoyed missile chasing the flare and searching
// no more, and an enemy pilot answering a missile on its own.

#include "CombatScene.h"

#include "combat/FlareDispenser.h"
#include "platform/math/Random.h"

namespace CombatTesting {
namespace {

struct Flares : CombatScene {
    // A jet with a dispenser; `configure` sets it up before it wakes.
    GameObject* Jet(const std::string& name, Vector3 at, const std::function<void(FlareDispenser&)>& configure = {}) {
        return Make(name, at, [&](GameObject& g) {
            g.SetTag("Player");
            Body(g, 2.0f)->SetIsKinematic(true);
            auto* flares = g.AddComponent<FlareDispenser>();
            flares->Flare = Engine::ObjectTemplate("Flare", "Particle", [](GameObject&) {});
            if (configure) configure(*flares);
        });
    }
    // A slow homing missile at `at`, nose toward `target`, chasing it.
    MoverMissile* Missile(Vector3 at, GameObject& target) {
        MoverMissile* mover = nullptr;
        Make("missile", at, [&](GameObject& g) {
            Body(g, 0.3f);
            mover = g.AddComponent<MoverMissile>();
            mover->Speed = mover->SpeedMax = 2500.0f;   // 50 units a second in 0.02 s steps
            mover->Noise = {};
            mover->Seeker = true;
            mover->LifeTime = 60.0f;
            mover->Target = &target;
        }, Quaternion::LookRotation(target.transform().position() - at));
        return mover;
    }
};

TEST_F(Flares, TheChanceOfADecoyFallsWithTheMissilesDistance) {
    FlareDispenser* flares = Jet("jet", {})->GetComponent<FlareDispenser>();
    flares->DecoyNear = 0.9f;
    flares->DecoyFar = 0.1f;
    flares->DecoyRange = 800.0f;
    struct Case {
        float distance, chance;
    };
    for (const Case c : {Case{0, 0.9f}, Case{200, 0.7f}, Case{400, 0.5f}, Case{800, 0.1f}, Case{2000, 0.1f}})
        EXPECT_NEAR(flares->DecoyChance(c.distance), c.chance, 1e-5f) << c.distance;
}

TEST_F(Flares, EachReleaseSpendsOneAfterTheCooldownAndADecoyedMissileChasesTheFlare) {
    GameObject* jet = Jet("jet", {0, 500, 0}, [](FlareDispenser& f) {
        f.Flares = 2;
        f.DecoyNear = f.DecoyFar = 1.0f;   // every missile is taken in
    });
    auto* flares = jet->GetComponent<FlareDispenser>();
    MoverMissile* missile = Missile({0, 500, -200}, *jet);
    w.Frame(kStep);
    ASSERT_EQ(FlareDispenser::Chasing(*jet).size(), 1u);

    Engine::SendMessageTo(*jet, "ReleaseFlare");   // as the FLARES button and the F key do
    EXPECT_EQ(flares->Flares, 1);
    EXPECT_TRUE(missile->decoyed);
    EXPECT_FALSE(missile->Seeker) << "a decoyed missile searches no more";
    ASSERT_TRUE(missile->Target);
    EXPECT_EQ(missile->Target->name(), "Flare");
    EXPECT_TRUE(FlareDispenser::Chasing(*jet).empty());
    EXPECT_TRUE(w.log().Contains("Flares: jet released one (1 left), 1 missile decoyed"));

    EXPECT_FALSE(flares->ReleaseFlare()) << "within the cooldown";
    w.Step(1.1);
    EXPECT_TRUE(flares->ReleaseFlare());
    EXPECT_EQ(flares->Flares, 0);
    w.Step(1.1);
    EXPECT_FALSE(flares->ReleaseFlare()) << "none left";
    EXPECT_EQ(flares->Flares, 0);
}

TEST_F(Flares, AMissFromAFarMissileLeavesItChasingTheJet) {
    GameObject* jet = Jet("jet", {0, 500, 0}, [](FlareDispenser& f) {
        f.Flares = 1;
        f.DecoyNear = f.DecoyFar = 0.0f;   // no missile is taken in
    });
    MoverMissile* missile = Missile({0, 500, -300}, *jet);
    w.Frame(kStep);
    EXPECT_TRUE(jet->GetComponent<FlareDispenser>()->ReleaseFlare());
    EXPECT_EQ(missile->Target.get(), jet);
    EXPECT_FALSE(missile->decoyed);
}

TEST_F(Flares, AnEnemyPilotAnswersAMissileOnceItIsNearAndItsReactionTimeHasPassed) {
    GameObject* enemy = Jet("enemy", {0, 500, 0}, [](FlareDispenser& f) {
        f.Flares = 3;
        f.AutoRelease = true;
        f.AutoReleaseDistance = 150.0f;
        f.ReactionTime = 0.5f;
        f.DecoyNear = f.DecoyFar = 1.0f;
    });
    auto* flares = enemy->GetComponent<FlareDispenser>();
    MoverMissile* missile = Missile({0, 500, -300}, *enemy);   // 50 units a second toward it
    w.Step(2.0);
    EXPECT_EQ(flares->Flares, 3) << "still far off";
    ASSERT_TRUE(StepUntil([&] { return flares->Flares < 3; }, 400));
    const float distance = Vector3::Distance(missile->transform().position(), enemy->transform().position());
    EXPECT_LE(distance, 150.0f);
    EXPECT_GT(distance, 140.0f) << "released as soon as it was near";
    EXPECT_TRUE(missile->decoyed);
    w.Step(3.0);
    EXPECT_EQ(flares->Flares, 2) << "nothing chases it any more";

    // With no flares (a wave that hands out none) the pilot has nothing to answer with.
    GameObject* bare = Jet("bare", {500, 500, 0}, [](FlareDispenser& f) { f.AutoRelease = true; });
    MoverMissile* second = Missile({500, 500, -120}, *bare);
    w.Step(1.0);
    EXPECT_FALSE(second->decoyed);
}

} // namespace
} // namespace CombatTesting
