/*
 * Start takes the current HP as full health, ApplyDamage subtracts from it, and Update reports
 * what is left to the bar and the HUD. ApplyDamage calls Dead once HP reaches zero, but the object
 * stays in the world until the frame ends, so its opening HP test is what keeps Dead from running
 * twice. Code that rescales HP for a fresh object has to do so before Start, or the full values no
 * longer match.
 */
#include "combat/DamageManager.h"

#include "combat/ICoinPayer.h"
#include "combat/IEnemyCounter.h"
#include "combat/IHudCounters.h"
#include "combat/MissionParts.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Image.h"
#include "platform/sdk/Minimap.h"
#include "platform/render/ParticleSystem.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/World.h"

DamageManager::DamageManager() { Receive(kApplyDamageMessage, &DamageManager::ApplyDamage); }

void DamageManager::Start() {
    totalhealth = static_cast<float>(HP);
    HPmax = HP;
    if (auto* fire = OnFireParticle.get()) fire->Stop();
}

void DamageManager::Update() {
    if (!isPlayer) return;
    // Healing adds to HP without a cap, so this can pass 1: 200 left of 100 gives 2.0, sent to the
    // HUD as 200 percent.
    const float fraction = static_cast<float>(HP) / totalhealth;
    if (auto* bar = healthbar.get()) bar->SetFillAmount(fraction);
    if (IHudCounters* hud = FindMissionPart<IHudCounters>()) hud->Healthh(fraction * 100.0f);
}

void DamageManager::ApplyDamage(DamagePackage dm) {
    if (HP <= 0) return;   // already dead, waiting for the end of the frame
    if (!HitSound.empty())
        if (const auto& clip = HitSound[Engine::Random::Range(0, static_cast<int>(HitSound.size()))])
            Engine::AudioSource::PlayClipAtPoint(clip, transform().position());
    HP -= dm.Damage;
    // Integer division sets the limit: with an HPmax of 75 it is 37, so the fire starts at 36.
    if (auto* fire = OnFireParticle.get(); fire && HP < HPmax / 2) fire->Play();
    if (HP <= 0) {
        SendMessage(kOnDeadMessage, dm.Owner);
        Dead();
    }
}

void DamageManager::Dead() {
    if (Effect.valid()) {
        Engine::GameObject* wreck = Object::Instantiate(Effect, transform().position(), transform().rotation());
        auto* body = GetComponent<Engine::Rigidbody>();
        auto* wreckBody = Engine::ComponentOf<Engine::Rigidbody>(*wreck);
        if (body && wreckBody) {
            // The wreck tumbles on along the flight path.
            wreckBody->SetVelocity(body->velocity());
            // The Euler angles of a random rotation serve as a torque vector here, not as an
            // orientation; the factor is a whole number from 100 to 1999.
            const Engine::Vector3 spin = Engine::Random::rotationUniform().eulerAngles();
            wreckBody->AddTorque(spin * static_cast<float>(Engine::Random::Range(100, 2000)));
        }
    }
    if (!isPlayer) {
        if (ICoinPayer* coins = FindMissionPart<ICoinPayer>()) coins->NewRandomObject();
        if (IEnemyCounter* enemies = FindMissionPart<IEnemyCounter>()) enemies->EnemyDestroyed();
        Engine::Minimap::RemoveMarker(&gameObject());
        if (IHudCounters* hud = FindMissionPart<IHudCounters>()) hud->killingEnemies();
    }
    Destroy(&gameObject());
}
