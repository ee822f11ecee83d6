#pragma once
// A small mission-like world for the combat tests: the persistent profile, store and ads policy
// already started, a recorder standing where the mission's counters go, and builders for the
// aircraft, weapons and projectiles the tests fire, all over the real physics.

#include "combat/Damage.h"
#include "combat/DamageManager.h"
#include "combat/ICoinPayer.h"
#include "combat/IEnemyCounter.h"
#include "combat/IGameOver.h"
#include "combat/IHudCounters.h"
#include "combat/MoverBullet.h"
#include "combat/MoverMissile.h"
#include "combat/WeaponController.h"
#include "combat/WeaponLauncher.h"
#include "core/Preferences.h"
#include "core/PropertyManager.h"
#include "monetization/AdsController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CombatTesting {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

// One fixed step per frame, so a test can reason step by step.
inline constexpr double kStep = 0.02;

// Stands where the mission's HUD hub, coin payer, enemy counter and game flow go.
struct MissionRecorder : Engine::Component, IHudCounters, ICoinPayer, IEnemyCounter, IGameOver {
    int bulletsCount = 0, missilesCount = 0, kills = 0, coinsPaid = 0, enemiesDown = 0, gameOvers = 0;
    std::vector<float> health;
    void BulletsCount() override { ++bulletsCount; }
    void MissilesCount() override { ++missilesCount; }
    void killingEnemies() override { ++kills; }
    void Healthh(float percent) override { health.push_back(percent); }
    void NewRandomObject() override { ++coinsPaid; }
    void EnemyDestroyed() override { ++enemiesDown; }
    void GameOver() override { ++gameOvers; }
};

// Records every "ApplyDamage" and "OnDead" its object receives; a test keeps the record past the
// object's destruction.
struct DamageRecord {
    std::vector<DamagePackage> packages;
    std::vector<Engine::Ref<GameObject>> deaths;
};
struct DamageLog : Engine::Component {
    std::shared_ptr<DamageRecord> record = std::make_shared<DamageRecord>();
    DamageLog() {
        Receive(kApplyDamageMessage, &DamageLog::Apply);
        Receive(kOnDeadMessage, &DamageLog::Dead);
    }
    void Apply(DamagePackage p) { record->packages.push_back(p); }
    void Dead(Engine::Ref<GameObject> killer) { record->deaths.push_back(killer); }
};

struct CombatScene : ::testing::Test {
    Engine::Testing::TestWorld w;
    MissionRecorder* mission = nullptr;

    void SetUp() override {
        {
            Engine::World::BuildScope scope(w.world());
            w.Create("PropertyManager")->AddComponent<PropertyManager>();
            w.Create("Preferences")->AddComponent<Preferences>();
            w.Create("AdsController")->AddComponent<AdsController>();
            mission = w.Create("Mission")->AddComponent<MissionRecorder>();
        }
        w.Frame(kStep);
        ASSERT_NE(AdsController::Instance()->propertyService(), nullptr);
    }

    Preferences& profile() { return *Preferences::Instance(); }
    float now() { return static_cast<float>(w->time()); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) w.Frame(kStep);
    }
    // Steps until `done` holds (at most `limit` steps); false when it never did.
    bool StepUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            w.Frame(kStep);
        }
        return done();
    }

    // An object built and woken together, after `configure` has set its values.
    GameObject* Make(const std::string& name, Vector3 at, const std::function<void(GameObject&)>& configure,
                     Quaternion rotation = {}) {
        Engine::World::BuildScope scope(w.world());
        GameObject* g = w.Create(name);
        g->transform().SetPositionAndRotation(at, rotation);
        configure(*g);
        return g;
    }

    // A gravity-free body with a sphere collider.
    static Engine::Rigidbody* Body(GameObject& g, float radius = 1.0f) {
        g.AddComponent<Engine::SphereCollider>()->SetRadius(radius);
        auto* body = g.AddComponent<Engine::Rigidbody>();
        body->SetUseGravity(false);
        return body;
    }

    // A target that takes damage: a body, a DamageManager of `hp` and a log of what reached it.
    GameObject* Target(const std::string& name, Vector3 at, int hp = 100, const std::string& tag = "Enemy") {
        return Make(name, at, [&](GameObject& g) {
            g.SetTag(tag);
            Body(g, 2.0f)->SetIsKinematic(true);
            g.AddComponent<DamageManager>()->HP = hp;
            g.AddComponent<DamageLog>();
        });
    }

    // A projectile template: a small gravity-free body flying at `speed` with a Damage of `damage`.
    static Engine::ObjectTemplate Bullet(int damage = 20, float speed = 200.0f,
                                         const std::function<void(GameObject&)>& extra = {}) {
        return Engine::ObjectTemplate("bullet", "Bullet", [=](GameObject& g) {
            Body(g, 0.2f);
            auto* mover = g.AddComponent<MoverBullet>();
            mover->Lifetime = 5;
            mover->Speed = mover->SpeedMax = speed;
            static_cast<DamageBase*>(g.AddComponent<Damage>())->Damage = damage;
            if (extra) extra(g);
        });
    }

    // A launcher on its own object (the root of its hierarchy unless `parent` is given).
    WeaponLauncher* Launcher(const std::string& name, Vector3 at, const std::function<void(WeaponLauncher&)>& configure,
                             Engine::Transform* parent = nullptr) {
        Engine::World::BuildScope scope(w.world());
        GameObject* g = w.Create(name, parent);
        g->transform().SetPosition(at);
        auto* launcher = g->AddComponent<WeaponLauncher>();
        configure(*launcher);
        return launcher;
    }

    std::vector<GameObject*> Tagged(const std::string& tag) { return w->FindGameObjectsWithTag(tag); }

    // A camera looking along +Z; an enabled one is tagged as the main camera, as the chase rig is.
    Engine::Camera* Camera(const std::string& name, Vector3 at, bool on = true) {
        return Make(name, at, [on](GameObject& g) {
            if (on) g.SetTag("MainCamera");
            g.AddComponent<Engine::Camera>()->SetEnabled(on);
        })->GetComponent<Engine::Camera>();
    }
};

} // namespace CombatTesting
