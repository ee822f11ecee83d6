#pragma once
// The weapons of one aircraft: the launchers on its object and its descendants, one of which is the
// current weapon. The pilot (the player's input or the AI) asks it to fire; the flight model finds
// it as the aircraft's weapon controller.

#include "combat/TagList.h"
#include "flight/IWeaponController.h"
#include "platform/runtime/Ref.h"

#include <vector>

class WeaponLauncher;

class WeaponController : public IWeaponController {
public:
    // Enemy tags shared with every launcher (the same list, not a copy).
    TagList TargetTag = MakeTagList({"Player"});
    // Filled when the controller wakes, in hierarchy order; kept as set when none is found.
    std::vector<Engine::Ref<WeaponLauncher>> WeaponLists;
    int CurrentWeapon = 0;
    bool ShowCrosshair = false;

    // Fires the current launcher; nothing when the index is out of range or the entry is gone.
    void LaunchWeapon() override;
    // Makes `index` current, then fires it under the same conditions.
    void LaunchWeapon(int index) override;
    // The current launcher's seeker picks its next target.
    void NextTarget() override;
    void SwitchWeapon();
    // The current launcher, or none.
    WeaponLauncher* GetCurrentWeapon() const;

    void Awake() override;
    void Start() override;
    void Update() override;
};
