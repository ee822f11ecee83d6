#pragma once
// The shared base of the launchers and the projectile movers: who fired, at what, and which tags
// count as enemies. Plain fields only; the derived components give them their meaning.

#include "combat/TagList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/math/Vector3.h"

class WeaponBase : public Engine::Component {
public:
    // The aircraft the weapon belongs to; hits and kills are credited to it.
    Engine::Ref<Engine::GameObject> Owner;
    // The target handed to a homing projectile (a launcher keeps its own lock elsewhere).
    Engine::Ref<Engine::GameObject> Target;
    TagList TargetTag = MakeTagList({"Player"});
    // Launcher: push each projectile's body at launch. Bullet mover: keep the launch momentum
    // instead of setting the velocity each step.
    bool RigidbodyProjectile = false;
    // Degrees per second about x, y, z given to the rotating part at each shot.
    Engine::Vector3 TorqueSpeedAxis;
    // The rotating part (a gun barrel); none means no spin.
    Engine::Ref<Engine::GameObject> TorqueObject;
};
