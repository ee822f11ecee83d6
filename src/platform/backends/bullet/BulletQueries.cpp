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
constexpr float kLongestRay = 1e6f;
// Separation (world units) up to which a collider counts as touching the query sphere.
constexpr float kOverlapSlop = 1e-4f;

struct NearestRay final : btCollisionWorld::ClosestRayResultCallback {
    NearestRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
        m_collisionFilterGroup = BulletObject::kQuery;
        m_collisionFilterMask = -1;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound the "triangle" is the child's index; Bullet offers only nearer hits.
        part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int part = -1;
};

struct Touching final : btCollisionWorld::ContactResultCallback {
    explicit Touching(const btCollisionObject* probe) : probe(probe) {
        m_collisionFilterGroup = BulletObject::kQuery;
        m_collisionFilterMask = -1;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (point.getDistance() > kOverlapSlop) return 0;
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
    world.rayTest(from, to, ray);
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
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
    Touching touching(&probe);
    world.contactTest(&probe, touching);
    return std::move(touching.found);
}

} // namespace Engine
