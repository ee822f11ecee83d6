/*
 * Turns trigger pulls into projectiles while keeping one weapon's ammunition, target lock and
 * screen markers. Update maintains the lock and Shoot hands it to each projectile; Shoot empties
 * the magazine and Update refills it from the reserve. The aim is set from outside through
 * CastAimRay or AimAtNothing, then read by the target search and the crosshair. Start has to
 * record the magazine capacity before any reload, and OnDisable undoes the registrations made in
 * OnEnable.
 */
#include "combat/WeaponLauncher.h"

#include "combat/AimRayPass.h"
#include "combat/DamageBase.h"
#include "combat/IHudCounters.h"
#include "combat/MissionParts.h"
#include "core/Preferences.h"
#include "monetization/AdsController.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Debug.h"
#include "platform/gui/GUI.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Screen.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Text.h"
#include "platform/runtime/World.h"

#include <fmt/format.h>

#include <algorithm>

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

namespace {
// Where a nearest-object search starts: farther than anything in a scene.
constexpr float kFarAway = 2147483648.0f;
}

void WeaponLauncher::Start() {
    _preferences = Preferences::Instance();
    // With no owner set, hits are credited to the root of the launcher's hierarchy.
    if (!Owner) Owner = &transform().root().gameObject();
    if (!audioSource) {
        audioSource = GetComponent<Engine::AudioSource>();
        if (!audioSource) audioSource = AddComponent<Engine::AudioSource>();
    }
    TemporaryAmmo = Ammo;   // the capacity, taken before the clamp to the stock below
    // Until the first aiming ray, the aim of a ray that meets nothing (not the world's origin).
    AimPoint = transform().position() + transform().forward() * static_cast<float>(MaxAimRange);
    if (!_isPlayer) return;

    if (!ShowAmmo) Engine::Debug::LogWarning(fmt::format("WeaponLauncher '{}': the player's launcher has no ammunition text", name()));
    // Leaves before the profile is read, so Ammo and AmmoMax keep the scene's values.
    if (OwnStock) {
        ChangeAmmoUI();
        return;
    }
    // Stays 0 without a profile, which leaves both magazine and reserve empty, so there is nothing
    // to reload from either.
    int stock = 0;
    if (Preferences* profile = _preferences.get())
        stock = Minigun ? profile->Bullets() : profile->Missiles();
    else
        Engine::Debug::LogError(fmt::format("WeaponLauncher '{}': no player profile; the launcher cannot fire", name()));
    // The stock is split between magazine and reserve: with Ammo 30, a stock of 100 gives 30 and
    // 70, while a stock of 20 gives 20 and 0. The capacity saved above remains 30 in both cases.
    if (stock < Ammo) Ammo = stock;
    AmmoMax = stock - Ammo;
    ChangeAmmoUI();
}

void WeaponLauncher::OnEnable() {
    AimRayPass::Of(world()).Add(*this);
    if (!_isPlayer || OwnStock) return;
    AdsController* ads = AdsController::Instance();
    if (!ads) return;   // no ads policy in this run: no rewarded ammunition either
    // The handlers capture this launcher, so the subscriptions must not outlive it; OnDisable
    // resets them.
    _bulletsReward = ads->OnAddBullets.Subscribe([this] { OnAddBullets(); });
    _missilesReward = ads->OnAddMissiles.Subscribe([this] { OnAddMissiles(); });
}

void WeaponLauncher::OnDisable() {
    if (auto* pass = world().GetModule<AimRayPass>()) pass->Remove(*this);
    _bulletsReward.Reset();
    _missilesReward.Reset();
}

// --- firing -------------------------------------------------------------------------------------

void WeaponLauncher::Shoot() {
    // An endless magazine is topped up to one round before each shot, which the decrement below
    // takes away again.
    if (InfinityAmmo)
        Ammo = 1;
    else if (Ammo < 1)
        return;
    const float now = Engine::Time::time();
    // Strictly later, and not by a float's rounding: shots are always more than 2 × FireRate apart.
    if (!Engine::Time::IsPast(nextFireTime + FireRate)) return;

    // Each shot restarts the spin at full speed; Update lets it run down.
    torqueTemp = TorqueSpeedAxis;
    nextFireTime = now;
    Ammo -= 1;
    if (_isPlayer) {
        if (!OwnStock) TakeOneFromStock();
        ChangeAmmoUI();
    }

    Vector3 position = transform().position();
    Quaternion rotation = transform().rotation();
    if (!MissileOuter.empty()) {
        // The modulo keeps the index inside the list even if the list has become shorter. An empty
        // entry still uses up its turn, but the shot then leaves from the launcher's own pose.
        if (GameObject* outer = MissileOuter[currentOuter % MissileOuter.size()].get()) {
            position = Engine::TransformOf(*outer).position();
            rotation = Engine::TransformOf(*outer).rotation();
        }
        // Moves on before the muzzle flash and the shell are made, so from here currentOuter names
        // the next launch point. Three points give 0, 1, 2, 0.
        currentOuter = currentOuter + 1 >= static_cast<int>(MissileOuter.size()) ? 0 : currentOuter + 1;
    }

    if (Muzzle.valid()) {
        // The flash gets a parent so that it travels with the aircraft instead of hanging where
        // the shot was fired.
        GameObject* flash = Object::Instantiate(Muzzle, position, rotation);
        Engine::TransformOf(*flash).SetParent(&transform(), true);
        Destroy(flash, MuzzleLifeTime);
        if (!MissileOuter.empty())
            if (GameObject* next = MissileOuter[currentOuter].get())
                Engine::TransformOf(*flash).SetParent(&Engine::TransformOf(*next), true);
    }

    // All NumBullet projectiles leave from one pose and cost a single round; each draws its own
    // spread.
    if (Missile.valid())
        for (int i = 0; i < NumBullet; ++i) SpawnProjectile(position, rotation);

    if (Shell.valid()) EjectShell();

    if (!SoundGun.empty() && audioSource) {
        // Relies on the integer Range leaving out its upper bound; otherwise the index could run
        // past the last clip.
        const auto& clip = SoundGun[Engine::Random::Range(0, static_cast<int>(SoundGun.size()))];
        if (clip) audioSource->PlayOneShot(clip);
    }
    // Together with the gate above this doubles the interval: with FireRate 0.1, a shot at 10.0
    // stores 10.1, and the next one passes only after 10.2.
    nextFireTime += FireRate;
}

// The stock pays for the shot while it lasts. After a reward the magazine plus the reserve can hold
// more than the stock (the reserve is set to the whole new stock); those last shots are free rather
// than driving the saved stock below zero.
void WeaponLauncher::TakeOneFromStock() {
    Preferences* profile = _preferences.get();
    // Without a profile the shot still costs a round of the magazine, but no stock is touched.
    if (!profile) return;
    IHudCounters* hud = FindMissionPart<IHudCounters>();
    if (Minigun) {
        // The stock is written before the HUD is told, so a counter that reads the profile finds
        // the new value.
        if (profile->Bullets() > 0) profile->SetBullets(profile->Bullets() - 1);
        if (hud) hud->BulletsCount();
    } else {
        if (profile->Missiles() > 0) profile->SetMissiles(profile->Missiles() - 1);
        if (hud) hud->MissilesCount();
    }
}

void WeaponLauncher::SpawnProjectile(const Vector3& position, const Quaternion& rotation) {
    // The direction comes from the launcher's own axis, even when the position is that of a launch
    // point. With Spread 1 each component shifts by at most 0.01, which tilts the shot by about
    // one degree at most. The result is not normalized, so its length differs slightly from 1.
    const Vector3 forward = transform().forward();
    const Vector3 direction{forward.x + Engine::Random::Range(-Spread, Spread) / 100.0f,
                            forward.y + Engine::Random::Range(-Spread, Spread) / 100.0f,
                            forward.z + Engine::Random::Range(-Spread, Spread) / 100.0f};

    GameObject* projectile = Object::Instantiate(Missile, position, rotation);
    if (auto* damage = Engine::ComponentOf<DamageBase>(*projectile)) {
        damage->Owner = Owner;
        damage->TargetTag = TargetTag;
    }
    // A projectile may carry several components of this base, and each gets the same data. The
    // lower-case target is this launcher's lock; when it is empty the projectile starts without a
    // target.
    for (WeaponBase* mover : Engine::ComponentsOf<WeaponBase>(*projectile)) {
        mover->Owner = Owner;
        mover->Target = target;
        mover->TargetTag = TargetTag;
    }
    // Replaces the rotation given at creation, so the spread decides where the nose points.
    Engine::TransformOf(*projectile).SetForward(direction);

    if (!RigidbodyProjectile) return;
    auto* body = Engine::ComponentOf<Engine::Rigidbody>(*projectile);
    if (!body) return;
    // The projectile takes over the aircraft's velocity and the push adds to it, so a shot from a
    // fast aircraft does not lag behind it.
    if (GameObject* owner = Owner.get())
        if (auto* ownerBody = Engine::ComponentOf<Engine::Rigidbody>(*owner)) body->SetVelocity(ownerBody->velocity());
    body->AddForce(direction * ForceShoot);
}

void WeaponLauncher::EjectShell() {
    Engine::Transform* point = &transform();
    // currentOuter counts launch points, which may outnumber the shell points; an index past the
    // end, or an empty entry, ejects the shell from the launcher itself.
    if (!ShellOuter.empty() && currentOuter < static_cast<int>(ShellOuter.size()))
        if (GameObject* outer = ShellOuter[currentOuter].get()) point = &Engine::TransformOf(*outer);
    GameObject* shell = Object::Instantiate(Shell, point->position(), Engine::Random::rotationUniform());
    Destroy(shell, ShellLifeTime);
    if (auto* body = Engine::ComponentOf<Engine::Rigidbody>(*shell))
        body->AddForce(point->forward() * static_cast<float>(ShellOutForce));
}

void WeaponLauncher::ChangeAmmoUI() {
    if (Engine::Text* text = ShowAmmo.get()) text->text = fmt::format("Ammo :{}/{}", Ammo, AmmoMax);
}

// The reserve becomes the whole new stock while the magazine keeps its rounds: 10 in the magazine
// and a stock of 100 allow 110 shots. The profile is looked up directly when Start has not stored
// it yet.
void WeaponLauncher::OnAddBullets() {
    if (!Minigun || OwnStock) return;
    if (Preferences* profile = _preferences ? _preferences.get() : Preferences::Instance()) AmmoMax = profile->Bullets();
    ChangeAmmoUI();
}

void WeaponLauncher::OnAddMissiles() {
    // Here the MissilePlane flag decides, not Minigun, so a missile launcher without it ignores
    // the reward until its next Start reads the stock.
    if (!MissilePlane || OwnStock) return;
    if (Preferences* profile = _preferences ? _preferences.get() : Preferences::Instance()) AmmoMax = profile->Missiles();
    ChangeAmmoUI();
}

// --- aiming, lock and reload ----------------------------------------------------------------------

void WeaponLauncher::CastAimRay() {
    // Tells OnGUI that AimPoint now comes from real aiming, so the crosshair may start to glide.
    _aimed = true;
    const Vector3 origin = transform().position();
    const Vector3 forward = transform().forward();
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(origin, forward, static_cast<float>(MaxAimRange), &hit)) {
        // A miss also clears the last object, or the seeker would go on treating it as aimed at.
        AimObject = nullptr;
        AimPoint = origin + forward * static_cast<float>(MaxAimRange);
        return;
    }
    // A ray that meets one of this weapon's own projectiles keeps the last aim.
    if (Missile.valid() && hit.collider && !hit.collider->CompareTag(Missile.tag())) {
        AimPoint = hit.point;
        AimObject = &hit.collider->gameObject();
    }
}

// Gives the same result as a ray that meets nothing, without the cost of casting one.
void WeaponLauncher::AimAtNothing() {
    _aimed = true;
    AimObject = nullptr;
    AimPoint = transform().position() + transform().forward() * static_cast<float>(MaxAimRange);
}

// Outside the GUI pass no camera is rendering, so this runs again at the start of each GUI pass,
// where Camera::current() is the view on screen. A camera switched off counts as none.
void WeaponLauncher::RefreshCamera() {
    if (Engine::Camera* kept = CurrentCamera.get(); !kept || !kept->isActiveAndEnabled()) {
        Engine::Camera* camera = Engine::Camera::main();
        CurrentCamera = camera ? camera : Engine::Camera::current();
    }
    // A camera that is rendering right now wins even over a kept one that is still active, so
    // markers are projected through the view being drawn.
    if (Engine::Camera* rendering = Engine::Camera::current(); rendering && rendering != CurrentCamera.get())
        CurrentCamera = rendering;
}

void WeaponLauncher::Update() {
    RefreshCamera();
    if (!OnActive) return;

    const float dt = Engine::Time::deltaTime();
    if (GameObject* part = TorqueObject.get()) {
        Engine::TransformOf(*part).Rotate(torqueTemp * dt, Engine::Space::Self);
        // The spin loses a share dt of itself each frame: at 50 frames per second 2 percent a
        // frame, which leaves about 36 percent after one second. The clamp keeps a very long frame
        // from reversing it.
        torqueTemp = Vector3::Lerp(torqueTemp, Vector3::zero, Engine::Mathf::Clamp01(dt));
    }
    // The order matters: a lock taken by the search is checked in the same frame, and the reload
    // comes last because starting one drops the lock.
    if (Seeker) SearchTarget();
    CheckLock();
    UpdateReload();
}

void WeaponLauncher::Unlock() {
    timetolockcount = Engine::Time::time();
    target = nullptr;
}

float WeaponLauncher::DistanceTo(const GameObject& object) const {
    return Vector3::Distance(Engine::TransformOf(object).position(), transform().position());
}

// Gives 1 for an object straight ahead, 0 abeam and -1 behind. AimDirection 0.8 therefore means a
// cone of about 37 degrees around the axis.
float WeaponLauncher::CosineTo(const GameObject& object) const {
    const Vector3 toward = (Engine::TransformOf(object).position() - transform().position()).normalized();
    return Vector3::Dot(toward, transform().forward());
}

bool WeaponLauncher::CarriesTargetTag(const GameObject& object) const {
    for (const std::string& tag : TagsOf(TargetTag))
        if (Engine::HasTag(object, tag)) return true;
    return false;
}

void WeaponLauncher::NextTarget() {
    // An object can turn up under more than one tag; listing it twice would make the cycle stop on
    // it twice.
    std::vector<GameObject*> candidates;
    for (const std::string& tag : TagsOf(TargetTag))
        for (GameObject* candidate : Engine::Object::FindGameObjectsWithTag(tag))
            if (std::find(candidates.begin(), candidates.end(), candidate) == candidates.end()) candidates.push_back(candidate);
    if (candidates.empty()) return;
    // Sorted anew at each press, so the order follows the current distances. Objects at equal
    // distance keep the order in which they were found.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [this](const GameObject* a, const GameObject* b) { return DistanceTo(*a) < DistanceTo(*b); });
    // With A, B and C by distance, a pick of B leads to C and a pick of C wraps round to A. With
    // no pick but a lock on A, the first press gives B. With neither, or when the old one is no
    // longer listed, the search fails and the nearest is taken.
    const GameObject* after = chosenTarget ? chosenTarget.get() : target.get();
    auto at = std::find(candidates.begin(), candidates.end(), after);
    GameObject* pick = at == candidates.end() || std::next(at) == candidates.end() ? candidates.front() : *std::next(at);
    chosenTarget = pick;
    // Changing targets restarts the lock wait; picking the object already locked keeps the lock.
    if (target && target.get() != pick) Unlock();
    Engine::Debug::Log(fmt::format("Target: {} picked, {} m", Engine::NameOf(*pick), static_cast<int>(DistanceTo(*pick))));
}

void WeaponLauncher::SearchTarget() {
    const float now = Engine::Time::time();
    const bool lockTimeOver = timetolockcount + TimeToLock < now;
    // A pick that no longer carries an enemy tag is given up, which returns the seeker to its own
    // choice.
    if (GameObject* pick = chosenTarget.get(); pick && !CarriesTargetTag(*pick)) chosenTarget = nullptr;
    if (GameObject* pick = chosenTarget.get()) {
        if (target.get() != pick && lockTimeOver && DistanceTo(*pick) < DistanceLock && CosineTo(*pick) >= AimDirection) {
            target = pick;
            Engine::Debug::Log(fmt::format("Target: {} locked", Engine::NameOf(*pick)));
        }
        // Leaves even when the pick could not be locked, so nothing else is locked in its place.
        return;
    }
    for (const std::string& tag : TagsOf(TargetTag)) {
        const auto tagged = Engine::Object::FindGameObjectsWithTag(tag);
        // The tags are handled one after another without stopping, so a find under a later tag
        // replaces one from an earlier tag.
        if (tagged.empty()) continue;
        // What the aiming ray meets is taken without a cone test.
        if (GameObject* aimed = AimObject.get(); aimed && Engine::HasTag(*aimed, tag)) {
            if (DistanceTo(*aimed) < DistanceLock && lockTimeOver) target = aimed;
            // While the ray rests on an object of this tag, the nearest search is skipped for the
            // tag, even if the object is too far away or the wait is not over.
            continue;
        }
        float best = kFarAway;
        GameObject* nearest = nullptr;
        for (GameObject* candidate : tagged) {
            const float distance = DistanceTo(*candidate);
            // An existing lock does not stop this search: once the wait is over, a nearer
            // candidate in the cone takes the lock over.
            if (CosineTo(*candidate) >= AimDirection && distance < DistanceLock && lockTimeOver && distance < best) {
                best = distance;
                nearest = candidate;
            }
        }
        if (nearest) target = nearest;
    }
}

// Keeping a lock needs a cosine strictly above AimDirection; taking one needs only equality.
void WeaponLauncher::CheckLock() {
    GameObject* locked = target.get();
    if (!locked) return;
    // For the distance it is the other way round: exactly DistanceLock keeps a lock but does not
    // win one.
    if (DistanceTo(*locked) > DistanceLock || CosineTo(*locked) <= AimDirection) Unlock();
}

void WeaponLauncher::UpdateReload() {
    const float now = Engine::Time::time();
    if (!Reloading) {
        // Starts only on an empty magazine with something in reserve, so a partly used magazine is
        // never topped up.
        if (Ammo <= 0 && AmmoMax >= 1) {
            Unlock();
            Reloading = true;
            reloadTimeTemp = now;
            if (SoundReloading && audioSource) audioSource->PlayOneShot(SoundReloading);
        }
        return;
    }
    // Measured in game time from the start of the reload, so a launcher switched away from in the
    // meantime finishes in its first active Update after ReloadTime.
    if (now < reloadTimeTemp + ReloadTime) return;
    Reloading = false;
    if (SoundReloaded && audioSource) audioSource->PlayOneShot(SoundReloaded);
    if (_isPlayer) {
        // With capacity 30 and reserve 70, successive reloads give 30/40, 30/10 and 10/0. A
        // reserve of exactly 30 takes the other branch and ends at 30/0.
        if (AmmoMax - TemporaryAmmo > 0) {
            Ammo = TemporaryAmmo;
            AmmoMax -= TemporaryAmmo;
        } else {
            Ammo = AmmoMax;
            AmmoMax = 0;
        }
        ChangeAmmoUI();
    } else {
        Ammo = TemporaryAmmo;   // an enemy's reserve is never spent
    }
}

// --- GUI pass -------------------------------------------------------------------------------------

void WeaponLauncher::OnGUI() {
    if (!OnActive) return;
    RefreshCamera();
    // Markers are drawn only for a launcher that shows its HUD: an enemy's skips the candidates.
    if (Seeker && ShowHUD) {
        // The locked object also passes through the loop below while it is in the cone, so it can
        // carry both markers.
        if (GameObject* locked = target.get()) DrawTargetMarker(*locked, true);
        for (const std::string& tag : TagsOf(TargetTag))
            for (GameObject* candidate : Engine::Object::FindGameObjectsWithTag(tag))
                if (CosineTo(*candidate) >= AimDirection && DistanceTo(*candidate) < DistanceLock)
                    DrawTargetMarker(*candidate, false);
        if (GameObject* pick = chosenTarget.get()) DrawChosenMarker(*pick);
    }
    Engine::Camera* camera = CurrentCamera.get();
    if (!ShowCrosshair || !camera) return;
    const Vector3 aim = camera->WorldToScreenPoint(AimPoint);
    if (aim.z <= 0.0f) {   // the aim lies behind the view (looking back): no sight to show
        // Makes the marker jump to the aim point when it comes back into view, rather than sweep
        // across the screen from its old place.
        _crosshairSettled = false;
        return;
    }
    // The first draw through a camera after the first aiming ray puts the marker on the aim point;
    // after that it follows it.
    if (!_crosshairSettled || _crosshairCamera.get() != camera) crosshairPos = aim;
    _crosshairCamera = camera;
    _crosshairSettled = _aimed;
    // Closes a fifth of the gap in each GUI pass: 100 pixels become 80, then 64. Right after a
    // jump the gap is zero.
    crosshairPos += (aim - crosshairPos) / 5.0f;
    if (CrosshairTexture) DrawCentred(crosshairPos, *CrosshairTexture);
}

void WeaponLauncher::DrawTargetMarker(GameObject& object, bool locked) {
    Engine::Camera* camera = CurrentCamera.get();
    if (!ShowHUD || !camera) return;
    // Measured from the camera, not the launcher, since the view may look elsewhere than the
    // weapon; a point behind the camera would otherwise still project to screen coordinates.
    const Vector3 fromCamera = (Engine::TransformOf(object).position() - camera->transform().position()).normalized();
    if (Vector3::Dot(fromCamera, camera->transform().forward()) <= 0.5f) return;   // beyond about 60 degrees
    const Vector3 point = camera->WorldToScreenPoint(Engine::TransformOf(object).position());
    if (!locked) {
        if (TargetLockOnTexture) DrawCentred(point, *TargetLockOnTexture);
        return;
    }
    if (TargetLockedTexture) DrawCentred(point, *TargetLockedTexture);
    const int metres = static_cast<int>(Engine::Mathf::Floor(DistanceTo(object)));
    Engine::GUI::Label(Engine::Rect(point.x + 40.0f, static_cast<float>(Engine::Screen::height()) - point.y, 200.0f, 30.0f),
                       fmt::format("{} {}m.", Engine::NameOf(object), metres), LabelStyle());
}

// The pick is marked wherever it is ahead of the view, in the lock cone or not, with its distance.
void WeaponLauncher::DrawChosenMarker(GameObject& object) {
    Engine::Camera* camera = CurrentCamera.get();
    if (!camera || !TargetChosenTexture) return;
    const Vector3 point = camera->WorldToScreenPoint(Engine::TransformOf(object).position());
    // A depth of zero or less lies behind the view, where the projected point means nothing.
    if (point.z <= 0.0f) return;
    DrawCentred(point, *TargetChosenTexture);
    if (target.get() == &object) return;   // the lock's label already names it
    const int metres = static_cast<int>(Engine::Mathf::Floor(DistanceTo(object)));
    // The 15 pixels are half the label's height, which centres it vertically on the marker.
    Engine::GUI::Label(Engine::Rect(point.x + 44.0f, static_cast<float>(Engine::Screen::height()) - point.y - 15.0f, 200.0f, 30.0f),
                       fmt::format("TARGET {}m", metres), LabelStyle());
}

// White on a dark outline reads on the haze and the ground alike; the size follows the screen's
// height (20 pixels at 720) and never goes below 18.
Engine::GUIStyle WeaponLauncher::LabelStyle() {
    // A copy, so the changes below leave the shared skin as it is.
    Engine::GUIStyle style = Engine::GUI::skin().label;
    // A height of 1080 gives 30; 480 would give 13 and is raised to 18.
    style.fontSize = std::max(18, Engine::Screen::height() / 36);
    style.textColor = Engine::Color::white;
    style.outlineColor = {0.0f, 0.0f, 0.0f, 0.9f};
    return style;
}

// Screen points count up from the bottom, GUI rectangles down from the top.
void WeaponLauncher::DrawCentred(const Vector3& screenPoint, const Engine::Texture2D& texture) {
    const float screenHeight = static_cast<float>(Engine::Screen::height());
    // At a screen height of 720, a point at y 700 lies 20 below the top; a texture 64 high then
    // starts at -12, partly off the screen.
    const Engine::Rect rect(screenPoint.x - static_cast<float>(texture.width() / 2),
                            (screenHeight - screenPoint.y) - static_cast<float>(texture.height() / 2),
                            static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    Engine::GUI::DrawTexture(rect, &texture);
}
