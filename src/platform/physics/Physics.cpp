/*
 * Forwards static queries and settings to the physics module of the current world. Without a
 * world, these calls log a warning and fall back to a neutral result: no hit, an empty list or
 * default gravity. RayMayMeet and GetIgnoreCollision work from the colliders alone and need no
 * current world.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Debug.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/World.h"

#include <algorithm>

namespace Engine {

namespace {
// Returns null after the warning, so callers must test the result.
PhysicsWorld* Current() {
    World* world = World::Current();
    if (!world) {
        Debug::LogWarning("Physics was used with no world");
        return nullptr;
    }
    return &PhysicsWorld::Of(*world);
}
} // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance) {
    return Raycast(origin, direction, maxDistance, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance) {
    return Raycast(origin, direction, maxDistance, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit) {
    PhysicsWorld* physics = Current();
    return physics && physics->Raycast(origin, direction, maxDistance, hit);
}

bool Physics::RayMayMeet(const Vector3& origin, const Vector3& direction, float maxDistance, const Collider& collider) {
    // Written as a negated comparison so that a NaN distance is rejected along with zero and
    // negative ones.
    if (direction.sqrMagnitude() < 1e-12f || !(maxDistance > 0.0f)) return false;
    const Collider::BoundingSphere sphere = collider.boundingSphere();
    const Vector3 toCentre = sphere.centre - origin;
    const Vector3 along = direction.normalized();
    // The point of the segment nearest the centre.
    const float t = std::min(std::max(Vector3::Dot(toCentre, along), 0.0f), maxDistance);
    // Compares squared lengths to avoid a square root. For a ray from the origin along z with
    // maxDistance 5 and a centre at (0, 1, 8), t is clamped from 8 to 5, the gap squared is 1 + 9
    // = 10, and a radius of 3 (squared 9) is ruled out.
    return (toCentre - along * t).sqrMagnitude() <= sphere.radius * sphere.radius;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius) {
    PhysicsWorld* physics = Current();
    return physics ? physics->OverlapSphere(centre, radius) : std::vector<Collider*>{};
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || !a->IsAlive() || !b->IsAlive()) {
        Debug::LogWarning("IgnoreCollision needs two existing colliders");
        return;
    }
    // A collider paired with itself is quietly skipped, without the warning.
    if (a == b) return;
    // Uses the world that a lives in, which need not be the current one.
    PhysicsWorld::Of(a->world()).IgnoreCollision(*a, *b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    // Only a's list is searched, so both argument orders agree only while each collider lists the
    // other.
    return a && b && a->IsIgnoring(*b);
}

Vector3 Physics::gravity() {
    PhysicsWorld* physics = Current();
    return physics ? physics->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& value) {
    // With no current world the value is dropped, not kept for a later one.
    if (PhysicsWorld* physics = Current()) physics->SetGravity(value);
}

} // namespace Engine
