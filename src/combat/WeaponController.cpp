/*
 * Collects the aircraft's launchers when it wakes, then each frame marks the current one active
 * and passes it the pilot's commands. The launchers share the controller's tag list. Entries are
 * tested before use, as a launcher may be gone.
 */
#include "combat/WeaponController.h"

#include "combat/WeaponLauncher.h"

void WeaponController::Awake() {
    const auto found = GetComponentsInChildren<WeaponLauncher>();
    if (!found.empty()) {
        WeaponLists.clear();
        for (WeaponLauncher* launcher : found) WeaponLists.emplace_back(launcher);
    }
    for (auto& launcher : WeaponLists)
        if (launcher) launcher->TargetTag = TargetTag;
}

void WeaponController::Start() {
    for (auto& launcher : WeaponLists)
        if (launcher) {
            // Handed over again in case TargetTag was given a new list after Awake.
            launcher->TargetTag = TargetTag;
            launcher->ShowCrosshair = ShowCrosshair;
        }
}

void WeaponController::Update() {
    // Clearing all of them first means that an out-of-range CurrentWeapon leaves no launcher
    // active.
    for (auto& launcher : WeaponLists)
        if (launcher) launcher->OnActive = false;
    if (WeaponLauncher* current = GetCurrentWeapon()) current->OnActive = true;
}

WeaponLauncher* WeaponController::GetCurrentWeapon() const {
    if (CurrentWeapon < 0 || CurrentWeapon >= static_cast<int>(WeaponLists.size())) return nullptr;
    return WeaponLists[CurrentWeapon].get();
}

void WeaponController::LaunchWeapon() {
    if (WeaponLauncher* current = GetCurrentWeapon()) current->Shoot();
}

void WeaponController::LaunchWeapon(int index) {
    // Stored unchecked; GetCurrentWeapon turns a bad index into no shot.
    CurrentWeapon = index;
    LaunchWeapon();
}

void WeaponController::SwitchWeapon() {
    CurrentWeapon += 1;
    if (CurrentWeapon >= static_cast<int>(WeaponLists.size())) CurrentWeapon = 0;
}

void WeaponController::NextTarget() {
    if (WeaponLauncher* launcher = GetCurrentWeapon(); launcher && launcher->Seeker) launcher->NextTarget();
}
