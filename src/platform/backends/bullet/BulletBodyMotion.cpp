/*
 * Translates the engine's force modes into Bullet calls on a body the caller supplies, with no
 * state kept here. Forces and torques go into Bullet's accumulators and act over the next step,
 * while impulses and velocity changes alter the velocity at once. Every path ends by waking the
 * body, since Bullet does not integrate a sleeping one.
 */
#include "platform/backends/bullet/BulletBodyMotion.h"

#include "platform/physics/Rigidbody.h"
#include "platform/backends/bullet/BulletMath.h"

namespace Engine {

using BulletMath::ToBullet;

void BulletBodyMotion::AddForce(btRigidBody& body, const Vector3& force, ForceMode mode, float mass) {
    const btVector3 f = ToBullet(force);
    switch (mode) {
    case ForceMode::Force: body.applyCentralForce(f); break;
    // Bullet divides by mass when it integrates, so multiplying first cancels it: an acceleration
    // of 3 on mass 2 becomes a force of 6.
    case ForceMode::Acceleration: body.applyCentralForce(f * mass); break;
    case ForceMode::Impulse: body.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + f); break;
    }
    body.activate(true);
}

void BulletBodyMotion::AddForceAtPosition(btRigidBody& body, const Vector3& force, const Vector3& position,
                                          ForceMode mode, float mass) {
    const btVector3 f = ToBullet(force);
    // Bullet wants the offset from the centre of mass in world axes, not a world position.
    const btVector3 arm = ToBullet(position) - body.getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force: body.applyForce(f, arm); break;
    case ForceMode::Acceleration: body.applyForce(f * mass, arm); break;
    case ForceMode::Impulse: body.applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: body.applyImpulse(f * mass, arm); break;
    }
    body.activate(true);
}

void BulletBodyMotion::AddTorque(btRigidBody& body, const Vector3& torque, ForceMode mode, float step) {
    const btVector3 t = ToBullet(torque);
    switch (mode) {
    case ForceMode::Force: body.applyTorque(t); break;
    case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
    // An angular acceleration over one step, or a change at once; neither depends on the inertia.
    case ForceMode::Acceleration:
        // With a step of 0.02, an acceleration of 10 adds 0.2 rad/s per call. The angular factor
        // scales each axis, so a factor of 0 keeps that axis locked.
        body.setAngularVelocity(body.getAngularVelocity() + t * step * body.getAngularFactor());
        break;
    case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
        break;
    }
    body.activate(true);
}

} // namespace Engine
