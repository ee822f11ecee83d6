#pragma once
// A destroyable ground or sea object with its own health. Any contact with a projectile (tag
// "Bullet") destroys it. An enemy target counts as one enemy destroyed (coins, kill count, enemies
// left); the player's own target (IsPlayer) pays its coins too and loses the mission.

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/Ref.h"

#include <string>

namespace Engine {
class AudioSource;
class GameObject;
}

class Target : public Engine::Component {
public:
    static inline Engine::Ref<Target> instance;
    static constexpr float kEffectLifetime = 1.0f;   // seconds
    static constexpr float kRemoveDelay = 0.1f;      // seconds

    float health = 100.0f;
    Engine::ObjectTemplate Explosion;
    bool Death = false;
    Engine::Ref<Engine::AudioSource> BlastSound;
    bool IsPlayer = false;
    // What the player calls it ("hangar", "fuel depot"), and whether the mission has several of
    // that name: the loss and the under-attack warning name it.
    std::string Name = "target";
    bool Several = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void Hit(Engine::GameObject& by);
    std::string _destroyedBy;
};
