#include "platform/backends/bullet/BulletDynamicsWorld.h"

#include "platform/backends/bullet/BulletObject.h"
#include "platform/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <vector>

namespace Engine {

namespace {

const Collider* ColliderOf(const btCollisionShape* shape) { return static_cast<const Collider*>(shape->getUserPointer()); }

bool HasIgnores(const btCollisionObject* object) {
    const auto* record = static_cast<const BulletObject*>(object->getUserPointer());
    return record && record->hasIgnores;
}

// The closest hit of a moving body's sphere, leaving out the body itself, objects without contact
// response, hits it is already moving away from, and pairs the dispatcher's rules keep apart.
// Compounds whose colliders the mover may ignore are set aside for a sweep child by child.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btCollisionObject* me, const btVector3& from, const btVector3& to, btDispatcher* dispatcher)
        : ClosestConvexResultCallback(from, to), _me(me), _dispatcher(dispatcher) {
        if (HasIgnores(me)) _mover = ColliderOf(me->getCollisionShape());
    }

    btScalar allowedPenetration = 0.0f;
    mutable std::vector<const btCollisionObject*> compounds;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (other == _me || !ClosestConvexResultCallback::needsCollision(proxy)) return false;
        if (!_dispatcher->needsCollision(_me, other) || !_dispatcher->needsResponse(_me, other)) return false;
        if (_mover && other->getCollisionShape()->isCompound() && HasIgnores(other)) {
            compounds.push_back(other);
            return false;
        }
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        if (result.m_hitCollisionObject == _me || !result.m_hitCollisionObject->hasContactResponse()) return 1.0f;
        // Motion away from the contact normal (or along it) is no hit.
        if (result.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    // Whether the mover ignores this child of a compound.
    bool Ignores(const btCollisionShape* child) const {
        const Collider* c = ColliderOf(child);
        return _mover && c && _mover->IsIgnoring(*c);
    }

private:
    const btCollisionObject* _me;
    btDispatcher* _dispatcher;
    const Collider* _mover = nullptr;
};

void MarkSwept(btRigidBody& body, bool swept) {
    if (auto* record = static_cast<BulletObject*>(body.getUserPointer())) record->swept = swept;
}

} // namespace

bool BulletDynamicsWorld::NeedsSweep(const btRigidBody& body, const btTransform& predicted) const {
    const btScalar threshold = body.getCcdSquareMotionThreshold();
    if (!getDispatchInfo().m_useContinuous || threshold == 0.0f) return false;
    const btScalar motion = (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2();
    return threshold < motion && body.getCollisionShape()->isConvex();
}

bool BulletDynamicsWorld::Sweep(btRigidBody& body, const btTransform& predicted, SweepHit& hit) const {
    const btTransform& from = body.getWorldTransform();
    SweepCallback callback(&body, from.getOrigin(), predicted.getOrigin(), m_dispatcher1);
    callback.allowedPenetration = getDispatchInfo().m_allowedCcdPenetration;
    callback.m_collisionFilterGroup = body.getBroadphaseProxy()->m_collisionFilterGroup;
    callback.m_collisionFilterMask = body.getBroadphaseProxy()->m_collisionFilterMask;
    btSphereShape sphere(body.getCcdSweptSphereRadius());
    btTransform to = predicted;
    to.setBasis(from.getBasis());   // the sphere only travels
    convexSweepTest(&sphere, from, to, callback);
    for (const btCollisionObject* object : callback.compounds) {
        const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const btCollisionShape* child = compound->getChildShape(i);
            if (callback.Ignores(child)) continue;
            objectQuerySingle(&sphere, from, to, const_cast<btCollisionObject*>(object), child,
                              object->getWorldTransform() * compound->getChildTransform(i), callback, 0.0f);
        }
    }
    if (!callback.hasHit() || callback.m_closestHitFraction >= 1.0f) return false;
    hit.fraction = callback.m_closestHitFraction;
    hit.normal = callback.m_hitNormalWorld;
    hit.object = callback.m_hitCollisionObject;
    return true;
}

// Bullet's step, with the filtered sweep: a fast body stops at the first thing it would hit.
// (Bullet's optional restitution of speculative contacts is never switched on in this world.)
void BulletDynamicsWorld::integrateTransforms(btScalar timeStep) {
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1.0f);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        body->predictIntegratedTransform(timeStep, predicted);
        SweepHit hit;
        const bool sweep = NeedsSweep(*body, predicted);
        if (sweep) MarkSwept(*body, true);
        if (sweep && Sweep(*body, predicted, hit)) {
            body->setHitFraction(hit.fraction);
            body->predictIntegratedTransform(timeStep * hit.fraction, predicted);
            body->setHitFraction(0.0f);
        }
        body->proceedToTransform(predicted);
        KeepBoxed(*body);
    }
}

// Bullet boxes each body for a step before the solver has changed its velocity, so a push, a turn
// or a bounce can carry it out of that box. Rays and sweeps until the next step look only at
// boxes; a body that left its box is boxed again where it is.
void BulletDynamicsWorld::KeepBoxed(btRigidBody& body) {
    const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    if (!proxy) return;
    btVector3 lo;
    btVector3 hi;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), lo, hi);
    for (int a = 0; a < 3; ++a)
        if (lo[a] < proxy->m_aabbMin[a] || hi[a] > proxy->m_aabbMax[a]) {
            updateSingleAabb(&body);
            return;
        }
}

// Bullet's predictive contacts, from the filtered sweep: the solver sees the hit coming.
void BulletDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1.0f);
        MarkSwept(*body, false);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        body->predictIntegratedTransform(timeStep, predicted);
        SweepHit hit;
        if (!NeedsSweep(*body, predicted)) continue;
        MarkSwept(*body, true);
        if (!Sweep(*body, predicted, hit)) continue;
        const btVector3 origin = body->getWorldTransform().getOrigin();
        const btVector3 travel = (predicted.getOrigin() - origin) * hit.fraction;
        btPersistentManifold* manifold = m_dispatcher1->getNewManifold(body, hit.object);
        m_predictiveManifolds.push_back(manifold);
        const btVector3 onB = origin + travel;
        btManifoldPoint point(btVector3(0, 0, 0), hit.object->getWorldTransform().inverse() * onB, hit.normal,
                              travel.dot(-hit.normal));
        btManifoldPoint& added = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
        added.m_combinedRestitution = 0.0f;
        added.m_combinedFriction = gCalculateCombinedFrictionCallback(body, hit.object);
        added.m_positionWorldOnA = origin;
        added.m_positionWorldOnB = onB;
    }
}

} // namespace Engine
