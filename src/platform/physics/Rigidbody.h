#pragma once
// A simulated body. It gathers every collider on its object and on child objects that have no nearer
// body of their own; without colliders it still moves, but touches nothing. Its pose is its object's
// world pose: gameplay code may move the object (or call MovePosition/MoveRotation) at any time and the
// simulation follows before its next step; after each step the simulation writes the pose back.

#include "platform/runtime/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine {

class PhysicsWorld;
struct PhysicsRecord;

enum class ForceMode {
    Force,            // newtons, spread over the next step, scaled by 1/mass
    Acceleration,     // units/s², spread over the next step, regardless of mass
    Impulse,          // newton-seconds, at once, scaled by 1/mass
    VelocityChange,   // units/s, at once, regardless of mass
};

enum class CollisionDetectionMode {
    Discrete,     // contacts only at the end of each step: fast bodies may tunnel
    // A body moving more than its own size in a step is swept, so it cannot tunnel. Only what can
    // tunnel pays for the sweep: a body slower than that, or one without solid colliders (it touches
    // nothing), is stepped like a discrete one.
    Continuous,
};

class Rigidbody final : public Component {
public:
    // --- settings -------------------------------------------------------------------------
    float mass() const { return _mass; }
    void SetMass(float value);                      // kilograms; clamped to a tiny positive minimum
    float drag() const { return _drag; }
    void SetDrag(float value);                      // per second: velocity shrinks by 1/(1 + drag·dt) each step
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float value);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return _isKinematic; }   // moved only by gameplay code, pushes others
    void SetIsKinematic(bool value);
    bool freezeRotation() const { return _freezeRotation; }   // contacts and torques never turn it
    void SetFreezeRotation(bool value);
    CollisionDetectionMode collisionDetectionMode() const { return _detection; }
    void SetCollisionDetectionMode(CollisionDetectionMode value);
    // Bodies that share a group other than 0 pass through each other: no contact, no push, no
    // collision or trigger callback between them (queries still see both). 0, the default, is none.
    int collisionGroup() const { return _collisionGroup; }
    void SetCollisionGroup(int value) { _collisionGroup = value; }

    // --- motion ---------------------------------------------------------------------------
    Vector3 velocity() const;                       // units/s, world space
    void SetVelocity(const Vector3& value);
    Vector3 angularVelocity() const;                // radians/s, world space
    void SetAngularVelocity(const Vector3& value);

    Vector3 position() const;                       // the object's world pose
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    void MovePosition(const Vector3& value) { SetPosition(value); }
    void MoveRotation(const Quaternion& value) { SetRotation(value); }

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `centre`: `force` at the centre, falling off linearly to nothing at `radius`
    // from it (a radius of 0 reaches everywhere at full force). The direction is taken from a point
    // `upwardsModifier` below the centre, so a positive modifier lifts what it throws.
    void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    // Whether the last physics step swept this body's motion (see CollisionDetectionMode).
    bool sweptLastStep() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    bool Joined() const { return _physics && _joined; }
    void SettingsChanged();

    PhysicsWorld* _physics = nullptr;
    PhysicsRecord* _record = nullptr;
    bool _joined = false;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _freezeRotation = false;
    CollisionDetectionMode _detection = CollisionDetectionMode::Continuous;
    int _collisionGroup = 0;
    // Motion kept while the body is out of the simulation (before it joins, while inactive).
    Vector3 _storedVelocity;
    Vector3 _storedAngularVelocity;
};

} // namespace Engine
