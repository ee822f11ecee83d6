/*
 * Each physics step either drives the body forward at Speed or, with RigidbodyProjectile, leaves
 * its motion to physics and turns the nose along it. Without a Rigidbody only the lifetime
 * applies.
 */
#include "combat/MoverBullet.h"

#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void MoverBullet::Start() {
    _body = GetComponent<Engine::Rigidbody>();
    Destroy(&gameObject(), static_cast<float>(Lifetime));
}

void MoverBullet::FixedUpdate() {
    Engine::Rigidbody* body = _body.get();
    if (!body) return;
    if (!RigidbodyProjectile) {
        body->SetVelocity(transform().forward() * Speed);
    } else {
        const Engine::Vector3 velocity = body->velocity();
        // A body almost at rest gives no direction to face, so it keeps its last rotation.
        if (velocity.magnitude() > 0.00001f) transform().SetRotation(Engine::Quaternion::LookRotation(velocity));
    }
    if (Speed < SpeedMax) Speed += SpeedMult * Engine::Time::fixedDeltaTime();
}
