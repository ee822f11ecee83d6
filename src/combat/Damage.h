#pragma once
// Turns a projectile's collision, or the end of its fuse, into damage: "ApplyDamage" to what it
// touched or to every collider in a blast sphere, then the impact effect, the trail left to fade
// in place, and the projectile's removal. Friend or foe is the receiver's business; only the
// firing aircraft's own collider is kept out of direct contact.

#include "combat/DamageBase.h"

namespace Engine {
struct Collision;
}

class Damage : public DamageBase {
public:
    bool Explosive = false;
    float ExplosionRadius = 20.0f;   // world units; also the radius of the physics push
    float ExplosionForce = 1000.0f;
    // A collision ends the projectile; when false only the fuse does.
    bool HitedActive = true;
    // Fuse in seconds after the start; 0 or less means none.
    float TimeActive = 0.0f;
    // Draw the fuse at start from [TimeActive / 2, TimeActive].
    bool RandomTimeActive = false;
    float timetemp = 0.0f;   // start time of the fuse
    // A trailing effect (smoke) that outlives the projectile by DestryAfterDuration seconds.
    Engine::Ref<Engine::GameObject> DestroyAfterObject;
    float DestryAfterDuration = 10.0f;

    // Ends the projectile: effect, blast when explosive, trail detached, removal. Only the first
    // call of a projectile's life does anything: one that touches two things in one step, or whose
    // fuse runs out in the frame it hits, ends once.
    void Active();
    // Sends the package to every collider within ExplosionRadius (once per collider, full damage
    // whatever the distance) and pushes their bodies.
    void ExplosionDamage();
    // Sends the package to the object carrying the collider that was touched.
    void NormalDamage(const Engine::Collision& collision);

    bool ended() const { return _ended; }

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    bool _ended = false;
};
