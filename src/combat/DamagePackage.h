#pragma once
// What the "ApplyDamage" message carries: the hit points to remove and who caused them (the
// aircraft that fired, or the scenery an aircraft crashed into; may be none).

#include "platform/runtime/Ref.h"

namespace Engine {
class GameObject;
}

struct DamagePackage {
    int Damage = 0;
    Engine::Ref<Engine::GameObject> Owner;
};

// The names of the two messages damage and death travel as.
inline constexpr const char* kApplyDamageMessage = "ApplyDamage";
inline constexpr const char* kOnDeadMessage = "OnDead";
