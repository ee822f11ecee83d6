/*
 * Filters pairs at two levels: needsCollision judges whole objects by ownership, body collision
 * group and ignore lists, and ShapesMayTouch judges child shapes inside compounds. Ignores that
 * involve a compound pass the first level and are settled at the second.
 */
#include "platform/backends/bullet/BulletDispatcher.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/backends/bullet/BulletObject.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

namespace Engine {

namespace {
// Every collider's shape carries its collider; a compound's own shape carries none.
bool ShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const Collider*>(a->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getUserPointer());
    return !ca || !cb || !ca->IsIgnoring(*cb);
}
} // namespace

BulletDispatcher::BulletDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    // These hooks are Bullet globals, so they serve every dispatcher in the process and can rely
    // only on the two shapes.
    gCompoundChildShapePairCallback = &ShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ShapesMayTouch;
}

bool BulletDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
    if (!btCollisionDispatcher::needsCollision(body0, body1)) return false;
    const auto* a = static_cast<const BulletObject*>(body0->getUserPointer());
    const auto* b = static_cast<const BulletObject*>(body1->getUserPointer());
    if (!a || !b) return true;
    // The last case is two triggers on one body; without the null check, any two ownerless objects
    // would match.
    if (a->owner == b || b->owner == a || (a->owner && a->owner == b->owner)) return false;
    // Group 0 means no group, so two such bodies still collide.
    if (a->body && b->body && a->body->collisionGroup() != 0 && a->body->collisionGroup() == b->body->collisionGroup())
        return false;
    if ((a->hasIgnores || b->hasIgnores) && !a->compound && !b->compound && !a->colliders.empty() &&
        !b->colliders.empty())
        return !a->colliders.front()->IsIgnoring(*b->colliders.front());
    return true;
}

} // namespace Engine
