#include "scenes/JetTemplates.h"

#include "combat/AIController.h"
#include "combat/DamageManager.h"
#include "combat/EnemyDead.h"
#include "combat/FlareDispenser.h"
#include "combat/FlightOnHit.h"
#include "combat/PlayerDead.h"
#include "combat/WeaponController.h"
#include "combat/WeaponLauncher.h"
#include "effects/EngineSound.h"
#include "effects/LockWarningTone.h"
#include "flight/FlightSystem.h"
#include "flight/PlayerController.h"
#include "flight/PlayerManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/GameObject.h"
#include "art/AircraftMeshes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdk/MinimapMarker.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/World.h"
#include "scenes/CombatAssets.h"
#include "scenes/CombatTemplates.h"

using Engine::Color;
using Engine::GameObject;
using Engine::ObjectTemplate;
using Engine::Vector3;
using Kind = JetTemplates::Kind;

namespace {

struct Livery {
    Color airframe;
    Color trim;
};
Livery LiveryOf(Kind kind, bool player) {
    if (kind == Kind::Missile) return player ? Livery{{0.2f, 0.35f, 0.8f, 1}, {0.9f, 0.9f, 0.95f, 1}}
                                             : Livery{{0.75f, 0.15f, 0.12f, 1}, {0.2f, 0.2f, 0.2f, 1}};
    return player ? Livery{{0.75f, 0.77f, 0.8f, 1}, {0.2f, 0.35f, 0.8f, 1}} : Livery{{0.35f, 0.4f, 0.2f, 1}, {0.15f, 0.15f, 0.1f, 1}};
}

const Color kRackedMissileWhite{0.92f, 0.92f, 0.9f, 1.0f};
const Color kGunMetal{0.25f, 0.25f, 0.28f, 1.0f};
const Color kFireColor{1.0f, 0.45f, 0.1f, 1.0f};
const Color kDamageSmoke{0.1f, 0.1f, 0.1f, 0.6f};

// Airframe, in world units: 10 long, 9 across the wings. The hit sphere takes in the whole of it;
// that thick, a jet moves less than its own size in a fixed step below 225 units per second and
// needs no swept collision test.
constexpr float kHitRadius = 4.5f;
constexpr float kMass = 30.0f;
// Used to work out the bullets' launch force, so it must match the step the physics runs at. With
// a step of 0.01 s the same force would give a bullet only 150 units per second instead of 300.
constexpr float kFixedStep = 0.02f;

// The aiming ray: the player's reaches the horizon of the crosshair; an enemy's need not reach
// past its missile range.
constexpr int kPlayerAimRange = 2000;
constexpr int kEnemyAimRange = 600;
// The gun: two barrels fired in turn, a spent case per shot for the player.
constexpr float kEnemyGunFireRate = 0.15f;     // a shot every 0.3 s or more
constexpr float kPlayerGunFireRate = 0.05f;    // a shot every 0.1 s or more
constexpr int kEnemyGunMagazine = 30;
constexpr int kPlayerGunMagazine = 50;
constexpr float kGunSpread = 1.0f;
// The missile rack: two rails under the wings; the seeker locks within 600 units.
constexpr float kRackFireRate = 1.0f;
constexpr int kRackMagazine = 2;
constexpr float kRackReload = 4.0f;
constexpr float kRackLockDistance = 600.0f;
// The enemy pilot: fires within about 37 degrees of the nose, at 400 units with guns and 600 with
// missiles (a third of that is its break-off distance), leashed at 1200.
constexpr float kGunAttackDistance = 400.0f;
constexpr float kMissileAttackDistance = 600.0f;
constexpr float kAttackCosine = 0.8f;
constexpr float kLeash = 1200.0f;
constexpr float kLockDelay = 1.0f;
// Sound, in world units: a jet's guns are heard in full within 25 units (the chase camera rides
// inside that), its engine within 30 for the player's own and 15 for an enemy's, whose engines then
// fade with distance out to 800.
constexpr float kWeaponReach = 25.0f;
constexpr float kPlayerEngineReach = 30.0f;
constexpr float kEnemyEngineReach = 15.0f;
constexpr float kEngineFade = 800.0f;

void Part(GameObject& parent, const char* name, std::shared_ptr<Engine::Mesh> mesh, const Vector3& at,
          const Vector3& euler = {}) {
    GameObject* part = parent.world().CreateGameObject(name, &parent.transform());
    part->transform().SetLocalPosition(at);
    part->transform().SetLocalEulerAngles(euler);
    part->AddComponent<Engine::MeshRenderer>(std::move(mesh));
}

// The low-poly airframes: the player's two jets have shapes of their own, enemies the enemy jet in
// their livery. Meshes are immutable, so every jet of a kind shares one.
void Airframe(GameObject& g, Kind kind, bool player) {
    static const auto missileJet = Art::AircraftMeshes::MissileJet();
    static const auto gunJet = Art::AircraftMeshes::GunJet();
    static const auto missileEnemy = Art::AircraftMeshes::EnemyJet(LiveryOf(Kind::Missile, false).airframe);
    static const auto gunEnemy = Art::AircraftMeshes::EnemyJet(LiveryOf(Kind::Gun, false).airframe);
    const bool missile = kind == Kind::Missile;
    g.AddComponent<Engine::MeshRenderer>(player ? (missile ? missileJet : gunJet) : (missile ? missileEnemy : gunEnemy));
}

GameObject* Mount(GameObject& parent, const char* name, const Vector3& at) {
    GameObject* mount = parent.world().CreateGameObject(name, &parent.transform());
    mount->transform().SetLocalPosition(at);
    auto* source = mount->AddComponent<Engine::AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 1.0f;
    source->minDistance = kWeaponReach;
    return mount;
}

WeaponLauncher* Gun(GameObject& jet, bool player) {
    GameObject* mount = Mount(jet, "Gun", {0, -0.7f, 5.6f});
    // The barrels hang on an object of their own because the launcher spins it as TorqueObject.
    // The muzzles are children of the mount instead, so the points where bullets appear don't turn
    // with them.
    GameObject* barrels = mount->world().CreateGameObject("Barrels", &mount->transform());
    for (float x : {-0.25f, 0.25f}) Part(*barrels, "Barrel", CombatAssets::Cylinder(0.12f, 2.4f, kGunMetal), {x, 0, 0}, {90, 0, 0});
    auto* gun = mount->AddComponent<WeaponLauncher>();
    for (float x : {-0.25f, 0.25f}) {
        GameObject* muzzle = mount->world().CreateGameObject("Muzzle", &mount->transform());
        // The barrels reach 1.2 ahead of the mount, so the muzzles lie just past their ends. Seen
        // from the jet that is 5.6 + 1.3 = 6.9 forward, outside its hit sphere of 4.5, so a bullet
        // doesn't start inside the jet that fires it.
        muzzle->transform().SetLocalPosition({x, 0, 1.3f});
        gun->MissileOuter.emplace_back(muzzle);
    }
    gun->Missile = CombatTemplates::GunBullet();
    gun->RigidbodyProjectile = true;
    // Comes to 1500. It belongs with RigidbodyProjectile here and in the bullet template: the
    // bullet flies on the momentum of this push.
    gun->ForceShoot = CombatTemplates::BulletLaunchForce(kFixedStep);
    gun->Spread = kGunSpread;
    gun->Muzzle = CombatTemplates::MuzzleFlash();
    // The flash template has no removal of its own, so this time is what ends it.
    gun->MuzzleLifeTime = 0.05f;
    gun->SoundGun = {CombatAssets::GunShot()};
    gun->SoundReloading = CombatAssets::Reloading();
    gun->SoundReloaded = CombatAssets::Reloaded();
    gun->TorqueObject = barrels;
    gun->TorqueSpeedAxis = {0, 0, 1080};
    gun->FireRate = player ? kPlayerGunFireRate : kEnemyGunFireRate;
    gun->Ammo = player ? kPlayerGunMagazine : kEnemyGunMagazine;
    gun->AmmoMax = player ? 0 : 1;   // an enemy's reserve of 1 is never spent
    gun->ReloadTime = 2.0f;
    gun->MaxAimRange = player ? kPlayerAimRange : kEnemyAimRange;
    gun->CrosshairTexture = CombatAssets::Crosshair();
    if (player) {
        gun->Shell = CombatTemplates::Shell();
        gun->ShellLifeTime = 2.0f;
        gun->ShellOutForce = 2;
        GameObject* port = mount->world().CreateGameObject("ShellPort", &mount->transform());
        port->transform().SetLocalPosition({0.6f, 0, 0});
        // Turned a quarter about Y so that the port faces sideways, and the cases leave to the
        // side and not along the line of fire.
        port->transform().SetLocalEulerAngles({0, 90, 0});
        // One entry for each of the two muzzles, both naming the same port.
        gun->ShellOuter = {port, port};
    }
    return gun;
}

WeaponLauncher* Rack(GameObject& jet, bool player) {
    GameObject* mount = Mount(jet, "MissileRack", {0, -0.5f, 0.5f});
    auto* rack = mount->AddComponent<WeaponLauncher>();
    for (float x : {-3.0f, 3.0f}) {
        GameObject* rail = mount->world().CreateGameObject("Rail", &mount->transform());
        rail->transform().SetLocalPosition({x, -0.3f, 0.5f});
        Part(*rail, "Missile", CombatAssets::Cylinder(0.2f, 2.2f, kRackedMissileWhite), {}, {90, 0, 0});
        rack->MissileOuter.emplace_back(rail);
    }
    rack->Missile = CombatTemplates::HomingMissile();
    rack->Seeker = true;
    rack->FireRate = kRackFireRate;
    rack->Ammo = kRackMagazine;
    rack->AmmoMax = 1;
    rack->ReloadTime = kRackReload;
    rack->DistanceLock = kRackLockDistance;
    rack->TimeToLock = 2.0f;
    rack->AimDirection = 0.85f;
    rack->MaxAimRange = player ? kPlayerAimRange : kEnemyAimRange;
    rack->SoundGun = {CombatAssets::MissileLaunch()};
    rack->CrosshairTexture = CombatAssets::Crosshair();
    rack->TargetLockOnTexture = CombatAssets::LockOnMarker();
    rack->TargetLockedTexture = CombatAssets::LockedMarker();
    rack->TargetChosenTexture = CombatAssets::ChosenTargetMarker();
    return rack;
}

// The engine's loop at the tail, following the jet's speed; the player's jet also carries the
// warning tone of a missile locked on to it.
void Engines(GameObject& jet, bool player) {
    GameObject* tail = jet.world().CreateGameObject("EngineSound", &jet.transform());
    tail->transform().SetLocalPosition({0, 0, -4.5f});
    auto* source = tail->AddComponent<Engine::AudioSource>();
    source->clip = CombatAssets::EngineLoop();
    source->loop = true;
    source->spatialBlend = 1.0f;
    source->minDistance = player ? kPlayerEngineReach : kEnemyEngineReach;
    source->maxDistance = kEngineFade;
    auto* engine = tail->AddComponent<EngineSound>();
    engine->VolumeLow = player ? 0.25f : 0.45f;
    engine->VolumeHigh = player ? 0.55f : 0.9f;
    if (!player) return;
    GameObject* warning = jet.world().CreateGameObject("LockWarning", &jet.transform());
    auto* tone = warning->AddComponent<Engine::AudioSource>();
    tone->clip = CombatAssets::LockWarning();
    tone->playOnAwake = false;
    tone->volume = 0.6f;
    warning->AddComponent<LockWarningTone>();
}

// Everything but the pilot and the side.
void Jet(GameObject& g, Kind kind, bool player) {
    auto* body = g.AddComponent<Engine::Rigidbody>();
    body->SetUseGravity(false);
    g.AddComponent<Engine::SphereCollider>()->SetRadius(kHitRadius);
    Airframe(g, kind, player);

    auto* flight = g.AddComponent<FlightSystem>();
    flight->Mess = kMass;

    // The player flies with one weapon, the one the jet is named after: nothing in its controls
    // selects another. An enemy missile jet carries a gun as well, and its pilot picks either.
    WeaponLauncher* gun = !player || kind == Kind::Gun ? Gun(g, player) : nullptr;
    WeaponLauncher* rack = kind == Kind::Missile ? Rack(g, player) : nullptr;
    auto* weapons = g.AddComponent<WeaponController>();
    weapons->TargetTag = MakeTagList({player ? "Enemy" : "Player"});
    weapons->ShowCrosshair = player;
    for (WeaponLauncher* launcher : {gun, rack}) {
        if (!launcher) continue;
        // Only the player's own launchers draw lock markers: an enemy's would mark the player's jet.
        launcher->ShowHUD = player;
        launcher->_isPlayer = player;
    }
    if (player && gun) gun->Minigun = true;
    if (player && rack) rack->MissilePlane = true;

    GameObject* fire = g.world().CreateGameObject("EngineFire", &g.transform());
    fire->transform().SetLocalPosition({0, 0, -4.5f});
    fire->transform().SetLocalEulerAngles({0, 180, 0});
    auto* flames = fire->AddComponent<Engine::ParticleSystem>();
    flames->playOnAwake = false;
    // Below half health: fire at the tail that turns to a trail of black smoke behind the jet.
    flames->startColor = kFireColor;
    flames->colorOverLifetime = true;
    flames->endColor = kDamageSmoke;
    flames->fadeOut = 0.0f;
    flames->emissionRate = 30.0f;
    flames->startLifetime = 2.0f;
    flames->startSize = 1.5f;
    flames->endSizeMultiplier = 3.0f;
    flames->startSpeed = 3.0f;
    flames->shapeAngle = 15.0f;
    flames->maxParticles = 60;

    auto* damage = g.AddComponent<DamageManager>();
    damage->HP = player ? JetTemplates::kPlayerHP : JetTemplates::kEnemyHP;
    // The player hears a hit taken on its own jet and a hit made on an enemy's, each of its own kind.
    damage->Effect = CombatTemplates::Wreck(player ? CombatAssets::Blast() : CombatAssets::Kill());
    damage->OnFireParticle = flames;
    damage->HitSound = {player ? CombatAssets::HitTaken() : CombatAssets::HitMade()};
    damage->isPlayer = player;
    g.AddComponent<FlightOnHit>()->SoundOnHit = {CombatAssets::Blast()};

    auto* flares = g.AddComponent<FlareDispenser>();
    flares->Flare = CombatTemplates::Flare();
    flares->Sound = Engine::SoundLibrary::Get("flare");
    flares->Flares = player ? JetTemplates::kPlayerFlares : 0;
    flares->AutoRelease = !player;   // the pilot's own judgement, once its wave hands it some

    Engines(g, player);

    auto* marker = g.AddComponent<Engine::MinimapMarker>();
    marker->icon = "arrow";
    marker->color = player ? Color{0.3f, 0.6f, 1.0f, 1} : Color::red;
    marker->rotateWithObject = true;
}

} // namespace

// The builder outlives this call, so it holds its own copy of the kind.
ObjectTemplate JetTemplates::EnemyJet(Kind kind) {
    return ObjectTemplate(kind == Kind::Missile ? "EnemyMissileJet" : "EnemyGunJet", "Enemy", [kind](GameObject& g) {
        Jet(g, kind, false);
        g.AddComponent<EnemyDead>();
        auto* ai = g.AddComponent<AIController>();
        ai->TargetTag = MakeTagList({"Player"});
        // The pilot breaks off at a third of this distance: about 133 units for a gun jet and 200
        // for a missile jet.
        ai->DistanceAttack = kind == Kind::Missile ? kMissileAttackDistance : kGunAttackDistance;
        ai->AttackDirection = kAttackCosine;
        ai->FlyDistance = kLeash;
        ai->TimeToLock = kLockDelay;
    });
}

ObjectTemplate JetTemplates::PlayerJet(Kind kind, const Cockpit& cockpit) {
    return ObjectTemplate(kind == Kind::Missile ? "PlayerMissileJet" : "PlayerGunJet", "Player", [kind, cockpit](GameObject& g) {
        Jet(g, kind, true);
        g.AddComponent<PlayerDead>();
        for (WeaponLauncher* launcher : g.GetComponentsInChildren<WeaponLauncher>())
            launcher->ShowAmmo = launcher->Minigun ? cockpit.gunAmmo : cockpit.missileAmmo;
        g.GetComponent<DamageManager>()->healthbar = cockpit.healthbar;
        g.GetComponent<FlareDispenser>()->Counter = cockpit.flares;
        auto* controls = g.AddComponent<PlayerController>();
        controls->myslider = cockpit.sensitivity;
        g.AddComponent<PlayerManager>();
    });
}
