#pragma once
// The world's physics module: keeps the simulated bodies and colliders in step with the objects that
// carry them, steps the simulation once per fixed step and delivers the contact callbacks after it.
// The physics components and the Physics facade talk to it; the simulation itself lives in a backend.

#include "platform/runtime/EngineModule.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;
class World;
struct RaycastHit;
enum class ForceMode;

// What a backend keeps on a body or collider; opaque to everything else.
struct PhysicsRecord {};

class PhysicsWorld : public EngineModule {
public:
    // The physics of `world`, added to it the first time anything asks.
    static PhysicsWorld& Of(World& world);
    // A new module on the engine's simulation backend (Of calls this once per world).
    static std::unique_ptr<PhysicsWorld> Create();

    // --- queries (see Physics) -----------------------------------------------------------
    virtual Vector3 gravity() const = 0;
    virtual void SetGravity(const Vector3& value) = 0;
    virtual bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit) = 0;
    virtual std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius) = 0;
    virtual void IgnoreCollision(Collider& a, Collider& b, bool ignore) = 0;

    // --- from the physics components -----------------------------------------------------
    // Joining and leaving take effect before the next step or query; leaving drops every reference
    // to the component at once.
    virtual void AddBody(Rigidbody& body) = 0;
    virtual void RemoveBody(Rigidbody& body) = 0;
    virtual void BodySettingsChanged(Rigidbody& body) = 0;
    virtual void AddCollider(Collider& collider) = 0;
    virtual void RemoveCollider(Collider& collider) = 0;
    virtual void ColliderShapeChanged(Collider& collider) = 0;

    // A body's motion; only called for bodies that have joined.
    virtual Vector3 GetVelocity(Rigidbody& body) = 0;
    virtual void SetVelocity(Rigidbody& body, const Vector3& value) = 0;
    virtual Vector3 GetAngularVelocity(Rigidbody& body) = 0;
    virtual void SetAngularVelocity(Rigidbody& body, const Vector3& value) = 0;
    virtual void AddForce(Rigidbody& body, const Vector3& force, ForceMode mode) = 0;
    virtual void AddForceAtPosition(Rigidbody& body, const Vector3& force, const Vector3& position, ForceMode mode) = 0;
    virtual void AddTorque(Rigidbody& body, const Vector3& torque, ForceMode mode) = 0;
    virtual bool IsSleeping(Rigidbody& body) = 0;
    virtual void WakeUp(Rigidbody& body) = 0;
    virtual bool SweptLastStep(Rigidbody& body) = 0;

protected:
    // The backend's handle on each component.
    static PhysicsRecord*& RecordOf(Rigidbody& body);
    static PhysicsRecord*& RecordOf(Collider& collider);
    // The motion a body keeps while it is out of the simulation.
    static Vector3& StoredVelocity(Rigidbody& body);
    static Vector3& StoredAngularVelocity(Rigidbody& body);
    // Whether the component is in the simulation (active, enabled, not being destroyed).
    static bool Joined(const Rigidbody& body);
    static bool Joined(const Collider& collider);
    static std::vector<uint64_t>& IgnoreList(Collider& collider);
};

} // namespace Engine
