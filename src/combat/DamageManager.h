#pragma once
// The hit points of anything that can be shot down, on the object that carries its collider.
// Damage arrives only as the "ApplyDamage" message. Below half health the fire effect plays; at
// zero the object tells its own components "OnDead" (with the killer), spawns its wreck, books the
// kill when it is not the player's aircraft (coins, enemies left, kill counter, minimap marker)
// and is removed at the end of the frame. Later damage to a dead object is ignored, so a kill is
// booked once however many hits land in its last frame.

#include "combat/DamagePackage.h"
#include "platform/audio/AudioClip.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/Ref.h"

#include <vector>

namespace Engine {
class Image;
class ParticleSystem;
}

class DamageManager : public Engine::Component {
public:
    DamageManager();

    std::vector<Engine::AudioClipRef> HitSound;
    // The wreck spawned on death.
    Engine::ObjectTemplate Effect;
    int HP = 100;
    int HPmax = 0;   // set when the component starts
    Engine::Ref<Engine::ParticleSystem> OnFireParticle;
    // Player only: a filled bar showing the health fraction.
    Engine::Ref<Engine::Image> healthbar;
    float totalhealth = 0.0f;   // set when the component starts
    bool isPlayer = false;

    void ApplyDamage(DamagePackage dm);
    void Dead();

    void Start() override;
    void Update() override;
};
