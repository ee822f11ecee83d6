/*
 * Separates being hit from being destroyed. Both contact callbacks lead to Hit, which merely
 * zeroes the health and notes the shooter; the next Update sees the empty health and settles the
 * consequences once. Those run through the shared instances for the game flow, enemy count, HUD
 * and coins, each skipped when absent, and end with the blast and the object's removal.
 */
#include "level/Target.h"

#include "combat/DamageBase.h"
#include "level/EnemyLeft.h"
#include "level/GameManager.h"
#include "level/ScoreScript.h"
#include "level/Statistics.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/sdk/Minimap.h"

void Target::Start() {
    instance = this;
    if (Engine::AudioSource* named = BlastSound.get()) BlastSound = named->GetComponent<Engine::AudioSource>();
}

void Target::OnCollisionEnter(const Engine::Collision& collision) {
    if (collision.gameObject) Hit(*collision.gameObject);
}

void Target::OnTriggerEnter(Engine::Collider& other) { Hit(other.gameObject()); }

void Target::Hit(Engine::GameObject& by) {
    if (!Engine::HasTag(by, "Bullet")) return;
    Engine::Debug::Log("Agya");
    health = 0.0f;
    // The first shooter is kept when several projectiles strike before Update runs. The name is
    // stored as text, so the log needs neither projectile nor owner later.
    if (_destroyedBy.empty())
        if (auto* damage = Engine::ComponentOf<DamageBase>(by))
            if (Engine::GameObject* owner = damage->Owner.get()) _destroyedBy = Engine::NameOf(*owner);
}

void Target::Update() {
    // The object stays for kRemoveDelay after its death with health still at 0. Without the Death
    // test, Update would count the kill and pay the coins again on each of those frames.
    if (Death || health > 0.0f) return;
    Engine::Debug::Log(fmt::format("Kill: {} ({}) by {}", name(), IsPlayer ? "the player's own" : "enemy target",
                                   _destroyedBy.empty() ? "unknown" : _destroyedBy));
    if (IsPlayer) {
        if (GameManager* flow = GameManager::Instance())
            flow->Lose(LossReason::OwnTargetDestroyed, GameManager::OwnTargetLostText(Name, Several));
    } else {
        if (EnemyLeft* enemies = EnemyLeft::instance.get()) --enemies->myenemiesleft;
        Engine::Minimap::RemoveMarker(&gameObject());
        if (Statistics* hud = Statistics::instance.get()) hud->killingEnemies();
    }
    if (ScoreScript* coins = ScoreScript::instance.get()) coins->NewRandomObject();
    Death = true;
    if (Engine::AudioSource* blast = BlastSound.get()) blast->Play();
    if (Explosion.valid()) {
        Engine::GameObject* effect = Object::Instantiate(Explosion, transform().position(), transform().rotation());
        Destroy(effect, kEffectLifetime);
    }
    Destroy(&gameObject(), kRemoveDelay);
}
