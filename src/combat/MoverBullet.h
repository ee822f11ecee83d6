#pragma once
// Drives a gun bullet's body each fixed step and removes it after its lifetime. With
// RigidbodyProjectile false it flies along its nose at Speed; with true the body keeps the momentum
// it was launched with and the nose follows the velocity.

#include "combat/WeaponBase.h"

namespace Engine {
class Rigidbody;
}

class MoverBullet : public WeaponBase {
public:
    int Lifetime = 0;        // seconds
    float Speed = 80.0f;     // units per second
    float SpeedMax = 80.0f;
    float SpeedMult = 1.0f;  // units per second, per second

    void Start() override;
    void FixedUpdate() override;

private:
    Engine::Ref<Engine::Rigidbody> _body;
};
