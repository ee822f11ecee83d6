#include "scenes/CombatTemplates.h"

#include "combat/Damage.h"
#include "combat/DeadTime.h"
#include "combat/Explosion.h"
#include "combat/ExplosionObject.h"
#include "combat/MoverBullet.h"
#include "combat/MoverMissile.h"
#include "effects/AddForce.h"
#include "effects/FlashLight.h"
#include "effects/ShakeOnSpawn.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/runtime/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/World.h"
#include "scenes/CombatAssets.h"

#include <algorithm>
#include <cmath>

using Engine::Color;
using Engine::GameObject;
using Engine::ObjectTemplate;
using Engine::Vector3;

namespace {

const Color kTracer{1.0f, 0.85f, 0.3f, 1.0f};
const Color kMissileWhite{0.92f, 0.92f, 0.9f, 1.0f};
const Color kFlame{1.0f, 0.55f, 0.1f, 1.0f};
const Color kBrass{0.8f, 0.65f, 0.2f, 1.0f};
const Color kScorched{0.18f, 0.16f, 0.15f, 1.0f};
// Fire and smoke: the white-hot core of a blast, the soot it turns into, sparks, smoke thick at
// the source and thinning as it rises, and a missile's white exhaust smoke.
const Color kFireCore{1.0f, 0.6f, 0.18f, 1.0f};
const Color kSoot{0.1f, 0.08f, 0.07f, 0.85f};
const Color kSpark{1.0f, 0.95f, 0.7f, 1.0f};
const Color kThickSmoke{0.16f, 0.15f, 0.14f, 0.85f};
const Color kThinSmoke{0.45f, 0.44f, 0.43f, 0.5f};
const Color kExhaust{0.9f, 0.9f, 0.88f, 0.75f};
const Color kExhaustFlame{1.0f, 0.7f, 0.3f, 1.0f};

// Gun bullet.
constexpr int kBulletDamage = 10;
constexpr int kBulletLifetime = 2;
constexpr float kBulletRadius = 0.3f;
// Homing missile. The mover's Speed is per fixed step of 0.02 s: 50 × units per second.
constexpr float kMissileAcceleration = 40.0f;   // units per second, per second
constexpr float kStepsPerSecond = 50.0f;
constexpr float kMissileBlastForce = 800.0f;
constexpr float kTrailFade = 3.0f;
// A wreck lasts 6 s; its smoke rises for the first 2.5 and is gone by the end.
constexpr float kWreckSeconds = 6.0f;
constexpr float kWreckSmokeSeconds = 2.5f;

// A round's body: no gravity, and in the rounds' collision group, so bullets and missiles pass
// through each other in the solver as they already do for damage (a burst's hits then do not hang
// on the order the solver takes its contacts in).
Engine::Rigidbody* FreeBody(GameObject& g, float mass) {
    auto* body = g.AddComponent<Engine::Rigidbody>();
    body->SetMass(mass);
    body->SetUseGravity(false);
    body->SetCollisionGroup(CombatTemplates::kRoundsGroup);
    return body;
}

// `count` particles thrown out in every direction over the first tenth of a second.
Engine::ParticleSystem* Burst(GameObject& g, const Color& color, int count, float speed, float size, float lifetime) {
    constexpr float kBurstSeconds = 0.1f;
    auto* particles = g.AddComponent<Engine::ParticleSystem>();
    particles->looping = false;
    particles->duration = kBurstSeconds;
    // 12 particles in 0.1 s need a rate of 120 per second. The cap on maxParticles below is the
    // same count, so rounding can't add one more.
    particles->emissionRate = static_cast<float>(count) / kBurstSeconds;
    particles->startColor = color;
    particles->startSpeed = speed;
    particles->startSize = size;
    particles->startLifetime = lifetime;
    particles->shapeAngle = 180.0f;
    particles->maxParticles = count;
    return particles;
}

// Fire that blooms and turns to smoke: `count` puffs thrown out fast and slowed hard, growing
// `grow` times over their life while their colour goes from flame to soot and they fade away.
Engine::ParticleSystem* Fireball(GameObject& g, int count, float speed, float size, float grow, float lifetime) {
    auto* fire = Burst(g, kFireCore, count, speed, size, lifetime);
    fire->colorOverLifetime = true;
    fire->endColor = kSoot;
    fire->endSizeMultiplier = grow;
    fire->fadeOut = 0.0f;
    fire->drag = 4.0f;
    fire->startSpeedSpread = 0.8f;
    fire->startSizeSpread = 0.4f;
    fire->gravityModifier = -0.15f;   // hot: it rises a little
    return fire;
}

// Sparks: small, bright, fast and short-lived, falling as they cool.
Engine::ParticleSystem* Sparks(GameObject& g, int count, float speed, float lifetime) {
    GameObject* at = g.world().CreateGameObject("Sparks", &g.transform());
    auto* sparks = Burst(*at, kSpark, count, speed, 0.35f, lifetime);
    sparks->colorOverLifetime = true;
    sparks->endColor = kFlame;
    sparks->fadeOut = 0.0f;
    sparks->drag = 1.5f;
    sparks->gravityModifier = 1.0f;
    sparks->startSpeedSpread = 0.7f;
    sparks->endSizeMultiplier = 0.4f;
    return sparks;
}

// A column of smoke rising from where the blast was, for `seconds`, then dying away.
Engine::ParticleSystem* SmokeColumn(GameObject& g, float rate, float size, float seconds, float lifetime) {
    GameObject* at = g.world().CreateGameObject("SmokeColumn", &g.transform());
    auto* smoke = at->AddComponent<Engine::ParticleSystem>();
    smoke->looping = false;
    smoke->duration = seconds;
    smoke->emissionRate = rate;
    smoke->startColor = kThickSmoke;
    smoke->colorOverLifetime = true;
    smoke->endColor = kThinSmoke;
    smoke->startSpeed = 3.0f;
    smoke->startSpeedSpread = 0.6f;
    smoke->shapeAngle = 180.0f;
    smoke->startSize = size;
    smoke->startSizeSpread = 0.3f;
    smoke->endSizeMultiplier = 3.5f;
    smoke->startLifetime = lifetime;
    smoke->gravityModifier = -0.5f;   // rises
    smoke->drag = 0.5f;
    smoke->fadeOut = 0.0f;
    smoke->maxParticles = static_cast<int>(rate * seconds) + 1;
    return smoke;
}

void Shake(GameObject& g, float strength, float radius) {
    auto* shake = g.AddComponent<ShakeOnSpawn>();
    shake->Strength = strength;
    shake->Radius = radius;
}

// Puts the mesh on a child so that it can be turned without turning the object that flies. The
// mesh must not be null: its name is read first, and only then is the pointer moved into the
// renderer.
void Visual(GameObject& g, std::shared_ptr<Engine::Mesh> mesh, const Vector3& at = {}, const Vector3& euler = {}) {
    GameObject* part = g.world().CreateGameObject(mesh->name, &g.transform());
    part->transform().SetLocalPosition(at);
    part->transform().SetLocalEulerAngles(euler);
    part->AddComponent<Engine::MeshRenderer>(std::move(mesh));
}

} // namespace

// A force F held for one step adds F × step / mass to the speed. With a step of 0.02 s this gives
// 300 × 0.1 / 0.02 = 1500, and 1500 × 0.02 / 0.1 is 300 again. The step must not be zero.
float CombatTemplates::BulletLaunchForce(float fixedStep) { return kBulletMuzzleSpeed * kBulletMass / fixedStep; }

ObjectTemplate CombatTemplates::GunBullet() {
    return ObjectTemplate("GunBullet", "Bullet", [](GameObject& g) {
        g.AddComponent<Engine::SphereCollider>()->SetRadius(kBulletRadius);
        FreeBody(g, kBulletMass);
        g.AddComponent<Engine::MeshRenderer>(CombatAssets::Box({0.15f, 0.15f, 1.6f}, kTracer));
        auto* mover = g.AddComponent<MoverBullet>();
        mover->Lifetime = kBulletLifetime;
        mover->RigidbodyProjectile = true;   // flies on with the momentum of its launch
        auto* damage = g.AddComponent<Damage>();
        // Inside class Damage the name Damage means the class itself and hides the inherited
        // field, so the field is reached through the base class.
        static_cast<DamageBase*>(damage)->Damage = kBulletDamage;
        damage->Effect = Impact();
        // The impact's last spark is gone after 0.1 + 0.4 = 0.5 s, well within this second.
        damage->LifeTimeEffect = 1.0f;
    });
}

ObjectTemplate CombatTemplates::HomingMissile(const MissileTuning& tuning) {
    return ObjectTemplate("HomingMissile", "Bullet", [tuning](GameObject& g) {
        auto* collider = g.AddComponent<Engine::CapsuleCollider>();
        collider->SetRadius(0.35f);
        collider->SetHeight(2.4f);
        collider->SetDirection(2);
        FreeBody(g, 1.0f);
        Visual(g, CombatAssets::Cylinder(0.2f, 2.2f, kMissileWhite), {}, {90, 0, 0});
        Visual(g, CombatAssets::Cone(0.2f, 0.5f, Color::red), {0, 0, 1.35f}, {90, 0, 0});

        GameObject* trail = g.world().CreateGameObject("SmokeTrail", &g.transform());
        trail->transform().SetLocalPosition({0, 0, -1.3f});
        trail->transform().SetLocalEulerAngles({0, 180, 0});
        auto* smoke = trail->AddComponent<Engine::ParticleSystem>();
        smoke->emissionRate = 110.0f;   // at full speed, a puff every 1.6 units: a continuous trail
        smoke->startColor = kExhaust;
        smoke->colorOverLifetime = true;
        smoke->endColor = kThinSmoke;
        smoke->startSpeed = 2.0f;
        smoke->startSize = 1.4f;
        smoke->endSizeMultiplier = 3.5f;
        smoke->startLifetime = 2.5f;
        smoke->shapeAngle = 10.0f;
        smoke->drag = 1.0f;
        smoke->maxParticles = 280;
        smoke->fadeOut = 0.0f;
        // The burning motor at the tail: a short bright tongue ahead of the smoke.
        GameObject* nozzle = g.world().CreateGameObject("Exhaust", &g.transform());
        nozzle->transform().SetLocalPosition({0, 0, -1.2f});
        nozzle->transform().SetLocalEulerAngles({0, 180, 0});
        auto* flame = nozzle->AddComponent<Engine::ParticleSystem>();
        flame->emissionRate = 80.0f;
        flame->startColor = kExhaustFlame;
        flame->startSpeed = 6.0f;
        flame->startSize = 0.9f;
        flame->endSizeMultiplier = 0.3f;
        flame->startLifetime = 0.12f;
        flame->shapeAngle = 5.0f;
        flame->maxParticles = 12;

        auto* mover = g.AddComponent<MoverMissile>();
        mover->Speed = kMissileSpeed * kStepsPerSecond;
        mover->SpeedMax = std::max(tuning.speed, kMissileSpeed) * kStepsPerSecond;
        mover->SpeedMult = kMissileAcceleration * kStepsPerSecond;
        mover->Noise = {2.0f, 2.0f, 2.0f};
        mover->Damping = tuning.turnRate;
        mover->TargetLockDirection = std::cos(tuning.lockCone * Engine::Mathf::Deg2Rad);
        mover->Seeker = true;
        mover->DistanceLock = static_cast<int>(tuning.seekerRange);
        mover->LifeTime = tuning.lifetime;

        auto* damage = g.AddComponent<Damage>();
        static_cast<DamageBase*>(damage)->Damage = tuning.damage;
        damage->Explosive = true;
        damage->ExplosionRadius = tuning.blastRadius;
        damage->ExplosionForce = kMissileBlastForce;
        damage->Effect = ExplosionEffect();
        damage->LifeTimeEffect = 2.0f;
        damage->DestroyAfterObject = trail;
        damage->DestryAfterDuration = kTrailFade;
    });
}

// A flare: a white-hot ball that falls away behind the jet, lighting the air and trailing smoke.
ObjectTemplate CombatTemplates::Flare() {
    return ObjectTemplate("Flare", "Particle", [](GameObject& g) {
        auto* body = g.AddComponent<Engine::Rigidbody>();   // no collider: it touches nothing
        body->SetMass(0.2f);
        body->SetDrag(0.8f);
        g.AddComponent<Engine::MeshRenderer>(CombatAssets::Sphere(0.6f, Color{1.0f, 0.95f, 0.8f, 1.0f}));
        auto* light = g.AddComponent<Engine::Light>();
        light->type = Engine::LightType::Point;
        light->color = kFlame;
        light->intensity = 3.0f;
        light->range = 30.0f;
        auto* smoke = g.AddComponent<Engine::ParticleSystem>();
        smoke->emissionRate = 30.0f;
        smoke->startColor = kThinSmoke;
        smoke->startSpeed = 1.0f;
        smoke->startSize = 1.0f;
        smoke->startLifetime = 1.5f;
        smoke->maxParticles = 60;
    });
}

ObjectTemplate CombatTemplates::MuzzleFlash() {
    return ObjectTemplate("MuzzleFlash", "Particle", [](GameObject& g) {
        g.AddComponent<Engine::MeshRenderer>(CombatAssets::Sphere(0.5f, kFlame));
        auto* light = g.AddComponent<Engine::Light>();
        light->type = Engine::LightType::Point;
        light->color = kFlame;
        light->intensity = 2.0f;
        light->range = 8.0f;
        g.AddComponent<FlashLight>()->LightMult = 40.0f;   // dark by the end of its 0.05 s
    });
}

ObjectTemplate CombatTemplates::Shell() {
    return ObjectTemplate("Shell", "Particle", [](GameObject& g) {
        // A body without a collider: it falls and spins but touches nothing.
        auto* body = g.AddComponent<Engine::Rigidbody>();
        body->SetMass(0.05f);
        g.AddComponent<Engine::MeshRenderer>(CombatAssets::Cylinder(0.05f, 0.25f, kBrass));
    });
}

ObjectTemplate CombatTemplates::Impact() {
    return ObjectTemplate("Impact", "Particle", [](GameObject& g) {
        Sparks(g, 14, 30.0f, 0.4f);
        Fireball(g, 3, 4.0f, 1.0f, 2.5f, 0.35f);   // the flash of the strike
        Shake(g, 0.5f, 40.0f);                     // felt only on the player's own jet
    });
}

ObjectTemplate CombatTemplates::ExplosionEffect() {
    return ObjectTemplate("Explosion", "Particle", [](GameObject& g) {
        Fireball(g, 24, 18.0f, 3.0f, 3.0f, 1.3f);
        Sparks(g, 20, 40.0f, 0.7f);
        SmokeColumn(g, 8.0f, 3.0f, 0.6f, 2.5f);
        Shake(g, 0.7f, 120.0f);
        auto* light = g.AddComponent<Engine::Light>();
        light->type = Engine::LightType::Point;
        light->color = kFlame;
        light->intensity = 4.0f;
        light->range = 40.0f;
        auto* blast = g.AddComponent<Explosion>();
        blast->Force = 300;
        blast->Radius = 15;
        blast->Sounds = {CombatAssets::Blast()};
    });
}

ObjectTemplate CombatTemplates::Wreck(Engine::AudioClipRef blast) {
    return ObjectTemplate("Wreck", "Particle", [blast](GameObject& g) {
        auto* body = g.AddComponent<Engine::Rigidbody>();
        body->SetMass(30.0f);
        body->SetAngularDrag(0.5f);
        g.AddComponent<Engine::BoxCollider>()->SetSize({3, 1.5f, 8});
        g.AddComponent<Engine::MeshRenderer>(CombatAssets::Box({2, 1.2f, 8}, kScorched));
        // The kill: a fireball that blooms and fades, burning sparks, and a column of smoke
        // from the falling wreck until it is gone.
        Fireball(g, 40, 26.0f, 5.0f, 3.0f, 1.6f);
        Sparks(g, 30, 50.0f, 1.0f);
        SmokeColumn(g, 16.0f, 3.5f, kWreckSmokeSeconds, kWreckSeconds - kWreckSmokeSeconds);
        Shake(g, 0.8f, 150.0f);
        auto* debris = g.AddComponent<ExplosionObject>();
        debris->DebrisTemplate = Debris();
        debris->Num = 8;
        debris->Scale = 3;
        debris->RandomScale = true;
        debris->Force = {300, 500, 300};
        debris->LifeTimeObject = 3.0f;
        debris->Sounds = {blast};
        g.AddComponent<DeadTime>()->LifeTime = kWreckSeconds;
    });
}

ObjectTemplate CombatTemplates::Debris() {
    return ObjectTemplate("Debris", "Particle", [](GameObject& g) {
        auto* body = g.AddComponent<Engine::Rigidbody>();   // no collider: it falls through everything
        body->SetMass(1.0f);
        g.AddComponent<Engine::MeshRenderer>(CombatAssets::Box({0.4f, 0.2f, 0.6f}, kScorched));
        // Tossed up and tumbling on top of the blast's random push. Not drawn at random itself, so
        // the look of a wreck never shifts the draws the fight makes.
        auto* toss = g.AddComponent<AddForce>();
        toss->Force = {0, 150, 0};   // 1 kg over one 0.02 s step: 3 m/s up
        toss->TurqueForce = {10, 6, 8};
    });
}
