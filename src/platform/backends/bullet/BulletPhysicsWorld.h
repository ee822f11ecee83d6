#pragma once
// The physics module on Bullet. Components join and leave through the PhysicsWorld calls; the
// collision objects they need are (re)built lazily, right before the next step or query, so an
// object tree built in one go costs one build per body.

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Ref.h"
#include "platform/backends/bullet/BulletContactTracker.h"
#include "platform/backends/bullet/BulletDynamicsWorld.h"
#include "platform/backends/bullet/BulletObject.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace Engine {

class BulletDispatcher;
class Transform;

class BulletPhysicsWorld final : public PhysicsWorld {
public:
    BulletPhysicsWorld();
    ~BulletPhysicsWorld() override;

    void OnAttach(World& world) override;
    // One Bullet step of exactly `fixedDeltaTime`, then the poses of moving bodies go back to their
    // transforms, then the enter callbacks of the step are delivered.
    void PhysicsStep(float fixedDeltaTime) override;

    Vector3 gravity() const override { return _gravity; }
    void SetGravity(const Vector3& value) override;
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit) override;
    std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius) override;
    void IgnoreCollision(Collider& a, Collider& b, bool ignore) override;

    void AddBody(Rigidbody& body) override;
    void RemoveBody(Rigidbody& body) override;
    void BodySettingsChanged(Rigidbody& body) override;
    void AddCollider(Collider& collider) override;
    void RemoveCollider(Collider& collider) override;
    void ColliderShapeChanged(Collider& collider) override;

    Vector3 GetVelocity(Rigidbody& body) override;
    void SetVelocity(Rigidbody& body, const Vector3& value) override;
    Vector3 GetAngularVelocity(Rigidbody& body) override;
    void SetAngularVelocity(Rigidbody& body, const Vector3& value) override;
    void AddForce(Rigidbody& body, const Vector3& force, ForceMode mode) override;
    void AddForceAtPosition(Rigidbody& body, const Vector3& force, const Vector3& position, ForceMode mode) override;
    void AddTorque(Rigidbody& body, const Vector3& torque, ForceMode mode) override;
    bool IsSleeping(Rigidbody& body) override;
    void WakeUp(Rigidbody& body) override;
    bool SweptLastStep(Rigidbody& body) override;

    // Builds whatever joined or changed since the last step.
    void Flush();

    // For tests and measurements.
    size_t bodyCount() const { return _bodies.size(); }
    size_t staticCount() const { return _statics.size(); }
    size_t triggerCount() const { return _triggers.size(); }
    size_t touchingPairCount() const { return _contacts.touchingCount(); }
    btDiscreteDynamicsWorld& dynamicsWorld() { return *_dynamics; }

private:
    static BulletObject* Rec(Rigidbody& body) { return static_cast<BulletObject*>(RecordOf(body)); }
    static BulletObject* Rec(Collider& collider) { return static_cast<BulletObject*>(RecordOf(collider)); }
    static uint64_t Stamp(const Transform& transform, const Transform* stop = nullptr);

    BulletObject* BodyRecord(Rigidbody& body);   // flushes when the body has not been built yet
    BulletObject& NewObject(BulletObject::Kind kind);
    void DestroyObject(BulletObject& record);
    std::vector<std::unique_ptr<BulletObject>>& ListOf(BulletObject::Kind kind);
    void MarkDirty(BulletObject& record);
    void Place(Collider& collider);
    void Detach(Collider& collider);
    void Rebuild(BulletObject& record);
    void RebuildBody(BulletObject& record);
    void RebuildSingle(BulletObject& record);
    void RemoveFromWorld(BulletObject& record);
    void ApplyDamping(BulletObject& record);
    void PlaceSingle(BulletObject& record);
    void MirrorTransforms();
    void PrepareQuery();
    void WriteBackBodies();

    World* _world = nullptr;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<BulletDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<BulletDynamicsWorld> _dynamics;

    std::vector<std::unique_ptr<BulletObject>> _bodies;
    std::vector<std::unique_ptr<BulletObject>> _statics;
    std::vector<std::unique_ptr<BulletObject>> _triggers;
    std::vector<Ref<Rigidbody>> _pendingBodies;
    std::vector<Ref<Collider>> _pendingColliders;
    std::vector<BulletObject*> _dirty;
    BulletContactTracker _contacts;

    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    float _dampingStep = 0.02f;
    uint64_t _mirroredAt = ~uint64_t{0};   // Transform::anyChangeCount() at the last query's mirroring   // the step length the damping factors were worked out for
};

} // namespace Engine
