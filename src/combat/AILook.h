#pragma once
// A simple gunner (a turret, a gun post): turns its own object toward the nearest object of its
// target tags and fires when lined up, picking a new target every 3 seconds.

#include "combat/TagList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class WeaponController;

class AILook : public Engine::Component {
public:
    TagList TargetTag = MakeTagList({"Enemy"});
    int indexWeapon = 0;
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<WeaponController> weapon;   // found at start
    float timeAIattack = 0.0f;              // when the current target was picked

    void Start() override;
    void Update() override;

private:
    void PickTarget();
};
