#pragma once
// Finds the collider pairs that started touching in a step and delivers their enter callbacks.
// A pair starts touching when a contact point reaches zero separation, and stays touching until
// Bullet drops its last contact point, so resting contacts never repeat the callback.

#include "platform/physics/Collision.h"
#include "platform/runtime/Ref.h"

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

class Collider;
class World;
struct BulletObject;

class BulletContactTracker {
public:
    // Reads the dispatcher's manifolds right after a step.
    void Collect(btDispatcher& dispatcher);
    // Calls OnCollisionEnter / OnTriggerEnter for every pair Collect found, on both sides.
    void Dispatch(World& world);
    // The collider left the simulation: touching it again later counts as a new touch.
    void Forget(const Collider& collider);
    size_t touchingCount() const { return _touching.size(); }

private:
    using Key = std::pair<uint64_t, uint64_t>;   // collider serials, the smaller first
    struct Entry {
        Key key;
        Collider* c0;                 // the manifold's first object's collider
        Collider* c1;
        const BulletObject* r0;
        const BulletObject* r1;
        const btManifoldPoint* point;
    };
    struct Start {
        Ref<Collider> a;              // the smaller serial
        Ref<Collider> b;
        bool trigger = false;
        Vector3 velocityA;
        Vector3 velocityB;
        std::vector<ContactPoint> contactsOfA;   // normals toward a
    };

    static Vector3 VelocityOf(const BulletObject& record);
    void Deliver(World& world, Collider& self, Collider& other, const Start& start, bool sideA);

    std::vector<Entry> _entries;
    std::vector<Key> _touching;   // sorted
    std::vector<Key> _next;
    std::vector<Start> _starts;
};

} // namespace Engine
