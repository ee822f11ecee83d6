/*
 * Ends a projectile from either of two triggers, the fuse checked in Update or a collision, and
 * both lead to Active. A plain projectile damages what it touched before that call, while an
 * explosive one does its damage inside it. Owner travels in the package and is also read in Start,
 * so it has to be set before then.
 */
#include "combat/Damage.h"

#include "combat/DamagePackage.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/runtime/Debug.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Physics.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace {
// Blasts lift what they throw: the push comes from this far below the centre.
constexpr float kUpwardsModifier = 3.0f;
}

void Damage::Start() {
    timetemp = Engine::Time::time();
    // Replaces the field itself: a TimeActive of 4 becomes a fuse between 2 and 4 seconds.
    if (RandomTimeActive) TimeActive = Engine::Random::Range(0.5f * TimeActive, TimeActive);
    Engine::GameObject* owner = Owner.get();
    if (!owner) return;
    auto* ownCollider = GetComponent<Engine::Collider>();
    auto* ownerCollider = Engine::ComponentOf<Engine::Collider>(*owner);
    if (ownCollider && ownerCollider) Engine::Physics::IgnoreCollision(ownCollider, ownerCollider);
}

void Damage::Update() {
    if (TimeActive > 0.0f && Engine::Time::time() >= timetemp + TimeActive) Active();
}

void Damage::OnCollisionEnter(const Engine::Collision& collision) {
    if (!HitedActive || !collision.gameObject) return;
    if (Engine::HasTag(*collision.gameObject, "Particle")) return;
    if (Engine::HasTag(*collision.gameObject, tag())) return;   // two projectiles of one kind pass each other
    // An explosive skips this because the blast in Active sends its own damage, and the touched
    // object would otherwise be sent both.
    if (!Explosive) NormalDamage(collision);
    Active();
}

void Damage::NormalDamage(const Engine::Collision& collision) {
    // The touched collider's own object may be a child of the body that collided, so it is
    // preferred.
    Engine::GameObject* touched = collision.collider ? &collision.collider->gameObject() : collision.gameObject;
    if (!touched) return;
    if (Engine::HasTag(*touched, "Targets")) Engine::Debug::Log("Detected 1");
    Engine::SendMessageTo(*touched, kApplyDamageMessage, DamagePackage{DamageBase::Damage, Owner});
}

void Damage::ExplosionDamage() {
    const Engine::Vector3 centre = transform().position();
    const DamagePackage package{DamageBase::Damage, Owner};
    for (Engine::Collider* collider : Engine::Physics::OverlapSphere(centre, ExplosionRadius)) {
        // A message sent earlier in this loop may have destroyed a collider further down the list.
        if (!collider || !collider->IsAlive()) continue;
        Engine::GameObject& object = collider->gameObject();
        if (Engine::HasTag(object, "Targets")) Engine::Debug::Log("Detected");
        Engine::SendMessageTo(object, kApplyDamageMessage, package);
        // Looks only on the collider's own object, so a body on a parent gets no push from here.
        if (auto* body = Engine::ComponentOf<Engine::Rigidbody>(object))
            body->AddExplosionForce(ExplosionForce, centre, ExplosionRadius, kUpwardsModifier);
    }
}

void Damage::Active() {
    if (_ended) return;
    // Set before the blast, so a call that comes back here while damage is being sent does
    // nothing.
    _ended = true;
    if (Effect.valid()) {
        Engine::GameObject* effect = Object::Instantiate(Effect, transform().position(), transform().rotation());
        Destroy(effect, LifeTimeEffect);
    }
    if (Explosive) ExplosionDamage();
    if (Engine::GameObject* trail = DestroyAfterObject.get()) {
        // Detached before the projectile is destroyed, since a child would go with it; `true`
        // keeps its place in the world.
        Engine::TransformOf(*trail).SetParent(nullptr, true);
        // No new particles appear, and those already out can fade until the trail is removed.
        if (auto* particles = Engine::ComponentOf<Engine::ParticleSystem>(*trail)) particles->emissionRateMultiplier = 0.0f;
        Destroy(trail, DestryAfterDuration);
    }
    Destroy(&gameObject());
}
