/*
 * Holds a body's settings and routes its motion either to the simulation or to local storage.
 * Setters write the field first and then call SettingsChanged, which tells the world only while
 * the body is joined. Velocities have two homes: the simulation while joined, the _stored fields
 * otherwise. Position and rotation have one, the object's transform. Awake must run before
 * OnEnable, which uses the _physics pointer it sets.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/runtime/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/World.h"

namespace Engine {

void Rigidbody::SetMass(float value) {
    // Keeps the mass above zero so that dividing by it stays finite. NaN fails the comparison and
    // also becomes the minimum.
    _mass = value > 1e-7f ? value : 1e-7f;
    SettingsChanged();
}
void Rigidbody::SetDrag(float value) {
    // Negative values and NaN both become 0, meaning no drag.
    _drag = value > 0.0f ? value : 0.0f;
    SettingsChanged();
}
void Rigidbody::SetAngularDrag(float value) {
    _angularDrag = value > 0.0f ? value : 0.0f;
    SettingsChanged();
}
void Rigidbody::SetUseGravity(bool value) {
    if (value == _useGravity) return;
    _useGravity = value;
    SettingsChanged();
}
void Rigidbody::SetIsKinematic(bool value) {
    if (value == _isKinematic) return;
    _isKinematic = value;
    SettingsChanged();
}
void Rigidbody::SetFreezeRotation(bool value) {
    if (value == _freezeRotation) return;
    _freezeRotation = value;
    SettingsChanged();
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode value) {
    if (value == _detection) return;
    _detection = value;
    SettingsChanged();
}

void Rigidbody::SettingsChanged() {
    if (Joined()) _physics->BodySettingsChanged(*this);
}

Vector3 Rigidbody::velocity() const {
    // The cast is needed because PhysicsWorld takes bodies by non-const reference.
    return Joined() ? _physics->GetVelocity(const_cast<Rigidbody&>(*this)) : _storedVelocity;
}
void Rigidbody::SetVelocity(const Vector3& value) {
    if (Joined())
        _physics->SetVelocity(*this, value);
    else
        _storedVelocity = value;
}
Vector3 Rigidbody::angularVelocity() const {
    return Joined() ? _physics->GetAngularVelocity(const_cast<Rigidbody&>(*this)) : _storedAngularVelocity;
}
void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (Joined())
        _physics->SetAngularVelocity(*this, value);
    else
        _storedAngularVelocity = value;
}

Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::SetPosition(const Vector3& value) { transform().SetPosition(value); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetRotation(const Quaternion& value) { transform().SetRotation(value); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Unlike a velocity, a force is not stored: one applied while the body is out of the
    // simulation is lost.
    if (Joined()) _physics->AddForce(*this, force, mode);
}
// Turns the force from the body's local axes into world space, which AddForce passes on.
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }
void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (Joined()) _physics->AddForceAtPosition(*this, force, position, mode);
}
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (Joined()) _physics->AddTorque(*this, torque, mode);
}
void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vector3 at = position();
    const float distance = Vector3::Distance(at, centre);
    float falloff = 1.0f;
    if (radius > 0.0f) {
        // A body exactly at the radius gets past this test, but its falloff is 0. With force 100,
        // radius 10 and distance 4, the falloff is 0.6 and the push is 60.
        if (distance > radius) return;
        falloff = 1.0f - distance / radius;
    }
    // Only the direction uses the lowered point; the falloff above is measured from the real
    // centre. For a body at (3, 0, 0), a centre at the origin and a modifier of 2, the direction
    // is (3, 2, 0) before normalizing.
    Vector3 direction = at - (centre - Vector3::up * upwardsModifier);
    // A body sitting on that point has no direction to normalize, so it is pushed straight up.
    direction = direction.sqrMagnitude() > 1e-12f ? direction.normalized() : Vector3::up;
    AddForce(direction * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const { return Joined() && _physics->IsSleeping(const_cast<Rigidbody&>(*this)); }
bool Rigidbody::sweptLastStep() const { return Joined() && _physics->SweptLastStep(const_cast<Rigidbody&>(*this)); }
void Rigidbody::WakeUp() {
    if (Joined()) _physics->WakeUp(*this);
}

void Rigidbody::Awake() { _physics = &PhysicsWorld::Of(world()); }

void Rigidbody::OnEnable() {
    _joined = true;
    _physics->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (!_joined) return;
    // _joined is still true during this call, so a velocity read made inside it goes to the
    // simulation, not to the stored value.
    _physics->RemoveBody(*this);
    _joined = false;
}

void Rigidbody::OnTransformParentChanged() {
    // A body outside the simulation has nothing to rebuild; OnEnable will add it under whatever
    // parent it has then.
    if (!_joined) return;
    _physics->RemoveBody(*this);
    _physics->AddBody(*this);
}

} // namespace Engine
