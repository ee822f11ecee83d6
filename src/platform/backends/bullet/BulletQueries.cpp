#include "platform/backends/bullet/BulletQueries.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/backends/bullet/BulletMath.h"
#include "platform/backends/bullet/BulletObject.h"

#include <algorithm>

namespace Engine {

using namespace BulletMath;

namespace {
// Caps the ray so that its end point stays finite when maxDistance is infinite.
constexpr float kLongestRay = 1e6f;
// Separation (world units) up to which a collider counts as touching the query sphere.
constexpr float kOverlapSlop = 1e-4f;

// How far (world units) outside its object's box a ray's hit may lie and still count: Bullet
// places a grazing hit a little early.
constexpr float kHitSlack = 2.0f;

// Bullet's cast of a ray against a convex shape now and then reports a hit on a shape the ray only
// passes near, at a point somewhere far down the ray (more often the further the range lies from
// the origin: a round passed by at a few centimetres "hit" hundreds of units behind it). A real hit
// lies on its object.
bool NearItsObject(const btCollisionWorld::LocalRayResult& result, const btVector3& from, const btVector3& to) {
    const btCollisionObject* object = result.m_collisionObject;
    btVector3 lo;
    btVector3 hi;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    const btVector3 point = from.lerp(to, result.m_hitFraction);
    for (int a = 0; a < 3; ++a)
        if (point[a] < lo[a] - kHitSlack || point[a] > hi[a] + kHitSlack) return false;
    return true;
}

struct NearestRay final : btCollisionWorld::ClosestRayResultCallback {
    NearestRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
        m_collisionFilterGroup = BulletObject::kQuery;
        m_collisionFilterMask = -1;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (!NearItsObject(result, m_rayFromWorld, m_rayToWorld)) return m_closestHitFraction;
        // For a compound the "triangle" is the child's index; Bullet offers only nearer hits.
        part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int part = -1;
};

// Bullet's own walk for btCollisionWorld::rayTest, except that it tells the broadphase how far the
// nearest hit so far lies: a broadphase that visits nearer boxes first (ours) need not look past it.
struct NearestRayWalk final : btBroadphaseRayCallback {
    NearestRayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to), result(result) {
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        length = direction.dot(to - from);
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0.0f) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) return true;
        btCollisionWorld::rayTestSingle(start, end, object, object->getCollisionShape(), object->getWorldTransform(),
                                        result);
        m_lambda_max = result.m_closestHitFraction * length;
        return true;
    }
    btTransform start;
    btTransform end;
    btScalar length;
    btCollisionWorld::RayResultCallback& result;
};

// Collects each touched collider once. Bullet reports contact points, so one collider can arrive
// several times.
struct Touching final : btCollisionWorld::ContactResultCallback {
    explicit Touching(const btCollisionObject* probe) : probe(probe) {
        m_collisionFilterGroup = BulletObject::kQuery;
        m_collisionFilterMask = -1;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (point.getDistance() > kOverlapSlop) return 0;
        // Bullet may hand over the pair in either order, so the probe's side is found by comparing
        // objects, and the index is later taken from the opposite side.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
        // A child shape carries its collider; a triangle of a mesh does not, but its object's record does.
        auto* collider = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
        if (!collider)
            if (const auto* record = static_cast<const BulletObject*>(other->getCollisionObject()->getUserPointer()))
                collider = record->ColliderAt(probeFirst ? index1 : index0);
        if (collider && std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
        return 0;
    }
    const btCollisionObject* probe;
    std::vector<Collider*> found;
};
} // namespace

bool BulletQueries::Raycast(btCollisionWorld& world, const Vector3& origin, const Vector3& direction,
                            float maxDistance, RaycastHit* hit) {
    if (direction.sqrMagnitude() < 1e-12f || !(maxDistance > 0.0f)) return false;
    const float length = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction.normalized() * length);
    NearestRay ray(from, to);
    NearestRayWalk walk(from, to, ray);
    world.getBroadphase()->rayTest(from, to, walk);
    if (!ray.hasHit()) return false;
    const auto* record = static_cast<const BulletObject*>(ray.m_collisionObject->getUserPointer());
    Collider* collider = record ? record->ColliderAt(ray.part) : nullptr;
    if (!collider) return false;
    if (hit) {
        hit->point = FromBullet(ray.m_hitPointWorld);
        hit->normal = FromBullet(ray.m_hitNormalWorld.normalized());
        hit->distance = static_cast<float>(ray.m_closestHitFraction) * length;
        hit->collider = collider;
        hit->rigidbody = collider->attachedRigidbody();
        hit->transform = hit->rigidbody ? &hit->rigidbody->transform() : &collider->transform();
    }
    return true;
}

std::vector<Collider*> BulletQueries::OverlapSphere(btCollisionWorld& world, const Vector3& centre, float radius) {
    // A zero or negative radius becomes a tiny sphere, so the query then acts as a point test. The
    // probe and its shape live on the stack and are never added to the world.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
    Touching touching(&probe);
    world.contactTest(&probe, touching);
    // A member of a local is not moved implicitly on return; without the move the list would be
    // copied.
    return std::move(touching.found);
}

} // namespace Engine
