#pragma once
// What the pilots need of an aircraft's weapons: the player's controls and the enemy AI pull the
// trigger through this, and never see the launchers behind it.
//
// The combat layer's WeaponController derives from this class (it is a component, so it sits on the
// aircraft's object next to the FlightSystem, which finds it at start as its WeaponControl):
//   - LaunchWeapon(): fire the current launcher once, if the current index names an existing one;
//     called every frame while the player holds the fire button, so the launcher's own fire rate
//     and ammunition gates decide whether a shot actually leaves;
//   - LaunchWeapon(index): make `index` the current launcher first, then the same (the AI's form);
//   - NextTarget(): the player's NEXT TARGET: the current launcher's seeker picks its next target
//     (nothing for weapons without a seeker).
// Neither may throw; an out-of-range index simply fires nothing.

#include "platform/runtime/Component.h"

class IWeaponController : public Engine::Component {
public:
    virtual void LaunchWeapon() = 0;
    virtual void LaunchWeapon(int index) = 0;
    virtual void NextTarget() {}
};
