#pragma once
// The base of a projectile's damage component: the impact effect, who fired, and how much a
// delivery removes. Plain fields only.

#include "combat/TagList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/Ref.h"

class DamageBase : public Engine::Component {
public:
    // Spawned where the projectile ends.
    Engine::ObjectTemplate Effect;
    float LifeTimeEffect = 3.0f;   // seconds
    // The aircraft that fired; the Owner of every package sent.
    Engine::Ref<Engine::GameObject> Owner;
    int Damage = 20;   // hit points per delivery
    // Copied in by the launcher; delivery does not consult them.
    TagList TargetTag = MakeTagList({"Player"});
};
