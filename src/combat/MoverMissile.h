#pragma once
// Drives a homing missile: each fixed step it flies along its nose (with jitter), each frame it
// turns its nose toward its target, drops a target that slips out of its cone, searches for one by
// itself when it is a seeker, and detonates half a second before its lifetime runs out.

#include "combat/WeaponBase.h"

namespace Engine {
class Rigidbody;
}

class MoverMissile : public WeaponBase {
public:
    float Damping = 3.0f;    // turn rate toward the target, per second
    // The velocity set each step is forward × Speed × the fixed-step length: with 0.02 s steps,
    // Speed 5000 flies at 100 units per second.
    float Speed = 80.0f;
    float SpeedMax = 80.0f;
    float SpeedMult = 1.0f;  // growth of Speed per second
    // Per-axis amplitude of the random velocity added each step, units per second.
    Engine::Vector3 Noise{20.0f, 20.0f, 20.0f};
    // Minimum cosine between the nose and the target's direction; below it the lock is lost.
    float TargetLockDirection = 0.5f;
    int DistanceLock = 70;   // the seeker's search radius
    int DurationLock = 40;   // frames before the seeker searches (from frame DurationLock + 2 on)
    bool Seeker = false;
    float LifeTime = 5.0f;   // seconds; detonates from LifeTime - 0.5 on
    bool locked = false;
    int timetorock = 0;
    float timeCount = 0.0f;  // start time

    // Taken in by a flare: chases `flare` (or flies on blind when there is none) and searches no more.
    void Decoy(Engine::GameObject* flare);
    bool decoyed = false;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void Home(Engine::GameObject& aim);
    void Seek();

    Engine::Ref<Engine::Rigidbody> _body;
};
