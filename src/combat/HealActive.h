#pragma once
// A trigger volume that restores hit points: each new entry of an object with a DamageManager adds
// HPFill, with no upper limit. The volume stays in place.

#include "platform/runtime/Component.h"

class HealActive : public Engine::Component {
public:
    int HPFill = 100;

    void OnTriggerEnter(Engine::Collider& other) override;
};
