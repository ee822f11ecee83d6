#pragma once
// One collision object of the simulation and what it stands for: a body with the solid colliders it
// gathered, or a single static collider, or a single trigger collider (static or riding on a body).

#include "platform/physics/PhysicsWorld.h"
#include "platform/math/Vector3.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

struct BulletObject : PhysicsRecord {
    enum class Kind { Body, Static, Trigger };

    // Broadphase groups; the masks below pair only what can produce a contact or a callback:
    // kinematic bodies and static scenery never touch each other, triggers need a body on one side.
    static constexpr int kStatic = 1 << 0;
    static constexpr int kStaticTrigger = 1 << 1;
    static constexpr int kDynamic = 1 << 2;
    static constexpr int kKinematic = 1 << 3;
    static constexpr int kBodyTrigger = 1 << 4;
    static constexpr int kQuery = 1 << 5;

    Kind kind = Kind::Static;
    Rigidbody* body = nullptr;          // Body: its component; Trigger: the body it rides on, if any
    BulletObject* owner = nullptr;      // Trigger on a body: the body's object
    std::vector<Collider*> colliders;   // Body: compound children in order; otherwise exactly one
    std::vector<BulletObject*> triggers;   // Body: the triggers riding on it
    Transform* transform = nullptr;     // whose world pose the object follows

    std::unique_ptr<btCollisionObject> object;   // a btRigidBody for bodies
    std::unique_ptr<btCollisionShape> shape;     // the object's shape (compound or single)
    std::vector<std::unique_ptr<btCollisionShape>> parts;   // compound children
    std::vector<std::shared_ptr<void>> meshData;             // vertex arrays the shapes point into

    btTransform offset = btTransform::getIdentity();   // Static, Trigger: shape origin in the collider's frame
    Vector3 builtScale = Vector3::one;   // lossy scale of `transform` the shapes were built for
    uint64_t stamp = 0;                  // pose stamp of `transform` when last mirrored
    std::vector<uint64_t> childStamps;   // Body: each collider's local pose stamp below the body
    btVector3 velocityBeforeStep{0, 0, 0};
    size_t slot = 0;                     // index in the world's list of this kind
    bool inWorld = false;
    bool dirty = false;                  // rebuild before the next step or query
    bool fresh = true;                   // never simulated: restore the body's stored motion
    bool compound = false;
    bool dynamic = false;                // Body, not kinematic
    bool hasIgnores = false;             // a collider of it takes part in IgnoreCollision
    bool swept = false;                  // Body: the last step swept its motion

    btRigidBody* rigidBody() const { return static_cast<btRigidBody*>(object.get()); }
    // The collider a contact or query part index names.
    Collider* ColliderAt(int index) const {
        if (!compound) return colliders.empty() ? nullptr : colliders.front();
        return index >= 0 && static_cast<size_t>(index) < colliders.size() ? colliders[static_cast<size_t>(index)]
                                                                            : nullptr;
    }
};

} // namespace Engine
