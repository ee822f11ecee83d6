#pragma once
// One weapon of an aircraft (a gun, a missile rack): fire rate and magazine with reserve and
// reload, launch points used in turn, projectiles handed their owner, target and enemy tags, muzzle
// flash, ejected shells and sounds; an aiming ray, a seeker that locks targets for homing missiles,
// and the crosshair and lock markers drawn in the GUI pass.
//
// A player's launcher (`_isPlayer`) draws its ammunition from the profile's bullet or missile stock:
// each shot takes one off the stock (never below zero) and reports to the HUD counters, and rewarded
// ammunition reaches the reserve at once through the ads policy's notifications.
//
// Times are game seconds; distances world units.

#include "combat/WeaponBase.h"
#include "monetization/Notification.h"
#include "platform/audio/AudioClip.h"
#include "platform/gui/GUIStyle.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/Ref.h"
#include "platform/render/Texture2D.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioSource;
class Camera;
class Rigidbody;
class Text;
}
class Preferences;

class WeaponLauncher : public WeaponBase {
public:
    // --- set by the scene -------------------------------------------------------------------
    bool _isPlayer = false;
    // True only for the controller's current weapon, set every frame by the controller. Aiming,
    // target search, reload, spin and GUI drawing run only while it is true.
    bool OnActive = false;
    // Launch points used in turn; empty means the launcher's own pose.
    std::vector<Engine::Ref<Engine::GameObject>> MissileOuter;
    Engine::ObjectTemplate Missile;
    // Two shots are always more than 2 × FireRate apart (see Shoot).
    float FireRate = 0.1f;
    // Per-axis deviation added to the forward unit vector, in hundredths.
    float Spread = 1.0f;
    float ForceShoot = 8000.0f;
    int NumBullet = 1;
    // Shots left in the magazine; the scene's value is the magazine capacity.
    int Ammo = 0;
    // Reserve shots outside the magazine.
    int AmmoMax = 0;
    bool InfinityAmmo = false;
    float ReloadTime = 1.0f;
    bool ShowHUD = true;
    int MaxAimRange = 10000;
    bool ShowCrosshair = false;
    std::shared_ptr<Engine::Texture2D> CrosshairTexture;
    std::shared_ptr<Engine::Texture2D> TargetLockOnTexture;
    std::shared_ptr<Engine::Texture2D> TargetLockedTexture;
    // Marks the target the player picked with NEXT TARGET (see NextTarget).
    std::shared_ptr<Engine::Texture2D> TargetChosenTexture;
    float DistanceLock = 200.0f;
    // Time after the last unlock before a new lock is taken.
    float TimeToLock = 2.0f;
    // Minimum cosine between the forward axis and a candidate's direction (the lock cone).
    float AimDirection = 0.8f;
    bool Seeker = false;
    Engine::ObjectTemplate Shell;
    float ShellLifeTime = 4.0f;
    std::vector<Engine::Ref<Engine::GameObject>> ShellOuter;
    int ShellOutForce = 300;
    Engine::ObjectTemplate Muzzle;
    float MuzzleLifeTime = 2.0f;
    std::vector<Engine::AudioClipRef> SoundGun;
    Engine::AudioClipRef SoundReloading;
    Engine::AudioClipRef SoundReloaded;
    // Player only: shows "Ammo :" with magazine and reserve.
    Engine::Ref<Engine::Text> ShowAmmo;
    // Player only: draws on the bullet stock (true) or the missile stock (false).
    bool Minigun = false;
    // Player only: reacts to rewarded missiles.
    bool MissilePlane = false;
    // Player only: the magazine and reserve the scene gives are all there is (a training flight's
    // own ammunition): the profile's stock is neither read nor spent, and rewards do not reach them.
    bool OwnStock = false;

    // --- run time ---------------------------------------------------------------------------
    float timetolockcount = 0.0f;   // time of the last unlock
    float nextFireTime = 0.0f;
    Engine::Ref<Engine::GameObject> target;   // the lock
    // The player's pick of what the seeker locks; none (the default) locks the nearest.
    Engine::Ref<Engine::GameObject> chosenTarget;
    Engine::Vector3 torqueTemp;
    float reloadTimeTemp = 0.0f;
    Engine::Ref<Engine::AudioSource> audioSource;
    bool Reloading = false;
    int TemporaryAmmo = 0;   // magazine capacity
    Engine::Ref<Preferences> _preferences;
    Engine::Vector3 AimPoint;
    Engine::Ref<Engine::GameObject> AimObject;
    Engine::Ref<Engine::Camera> CurrentCamera;
    Engine::Vector3 crosshairPos;
    int currentOuter = 0;

    // --- operations -------------------------------------------------------------------------
    // One trigger pull: passes the ammunition and fire-rate gates or does nothing.
    void Shoot();
    // Drops the lock; the next one waits TimeToLock from now.
    void Unlock();
    // Picks the next of the objects carrying a target tag, nearest first, after the one picked now
    // (the first press: the nearest one that is not locked already). While a pick lives the seeker
    // locks it alone, when it is inside the cone and range; once it is gone, the nearest again.
    void NextTarget();
    void ChangeAmmoUI();
    // Handlers of the ads policy's reward notifications.
    void OnAddBullets();
    void OnAddMissiles();
    // The aiming ray along the forward axis, MaxAimRange long: what it meets becomes AimObject and
    // AimPoint. Cast once per fixed step while OnActive, by the world's AimRayPass; for a launcher
    // that does not show its aim, only while one of its targets could be what the ray meets.
    void CastAimRay();
    // The aim of a launcher whose targets are all out of its sights: it meets nothing of interest.
    void AimAtNothing();
    // The player's launcher and one drawing a crosshair show what the aim meets, whatever it is.
    // Any other launcher's aim only serves its seeker, which cares only whether it is on a target.
    bool ShowsAim() const { return _isPlayer || ShowCrosshair; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGUI() override;

    // How the locked target's name and distance are written.
    static Engine::GUIStyle LabelStyle();

private:
    void RefreshCamera();
    void TakeOneFromStock();
    void SpawnProjectile(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    void EjectShell();
    void SearchTarget();
    void CheckLock();
    void UpdateReload();
    void DrawTargetMarker(Engine::GameObject& object, bool locked);
    void DrawChosenMarker(Engine::GameObject& object);
    bool CarriesTargetTag(const Engine::GameObject& object) const;
    void DrawCentred(const Engine::Vector3& screenPoint, const Engine::Texture2D& texture);
    float DistanceTo(const Engine::GameObject& object) const;
    float CosineTo(const Engine::GameObject& object) const;

    Engine::Ref<Engine::Camera> _crosshairCamera;   // what crosshairPos was last projected through
    bool _aimed = false;             // an aiming ray has been cast
    bool _crosshairSettled = false;  // crosshairPos has been put on a cast aim point
    Notification::Subscription _bulletsReward;
    Notification::Subscription _missilesReward;
};
