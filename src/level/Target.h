#pragma once
// A destroyable ground or sea object with its own health. Any contact with a projectile (tag
// "Bullet") destroys it. An enemy target counts as one enemy destroyed (coins, kill count, enemies
// left); the player's own target (IsPlayer) pays its coins too and loses the mission.

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/Ref.h"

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

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void Hit(Engine::GameObject& by);
    std::string _destroyedBy;
};
