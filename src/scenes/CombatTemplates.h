#pragma once
// The projectiles and effects the weapons and deaths spawn, as object templates with their tuning:
// a gun bullet, a homing missile with a smoke trail, a muzzle flash, a spent shell, an impact, an
// explosion, a wreck that tumbles on and scatters debris, and one debris piece. Every effect carries
// its own scheduled removal or is removed by whoever spawns it.

#include "platform/audio/AudioClip.h"
#include "platform/runtime/ObjectTemplate.h"
#include "scenes/MissileTuning.h"

class CombatTemplates {
public:
    // Speeds in units per second, times in seconds.
    static constexpr int kRoundsGroup = 1;   // the physics collision group of every bullet and missile
    static constexpr float kBulletMass = 0.1f;
    static constexpr float kBulletMuzzleSpeed = 300.0f;   // added to the firing aircraft's own speed
    static constexpr float kMissileSpeed = 120.0f;

    // Tagged "Bullet", like the missile: a projectile never stops one of its own kind.
    static Engine::ObjectTemplate GunBullet();
    static Engine::ObjectTemplate HomingMissile(const MissileTuning& tuning = {});
    static Engine::ObjectTemplate MuzzleFlash();
    static Engine::ObjectTemplate Flare();
    static Engine::ObjectTemplate Shell();
    static Engine::ObjectTemplate Impact();
    static Engine::ObjectTemplate ExplosionEffect();
    // A jet's wreck, sounding `blast` as it breaks up.
    static Engine::ObjectTemplate Wreck(Engine::AudioClipRef blast);
    static Engine::ObjectTemplate Debris();

    // The force that gives a bullet kBulletMuzzleSpeed in one fixed step of `fixedStep` seconds.
    static float BulletLaunchForce(float fixedStep);
};
