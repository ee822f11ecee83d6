/*
 * Finds or creates a world's physics module, and opens private fields of Rigidbody and Collider to
 * the backend. Those classes befriend PhysicsWorld only, and friendship is not inherited, so a
 * derived backend goes through these static accessors.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/World.h"

namespace Engine {

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* existing = world.GetModule<PhysicsWorld>()) return *existing;
    return *world.AddModule(Create());
}

// Returns a reference to the pointer itself, so the backend can both read and replace its handle.
PhysicsRecord*& PhysicsWorld::RecordOf(Rigidbody& body) { return body._record; }
PhysicsRecord*& PhysicsWorld::RecordOf(Collider& collider) { return collider._record; }
Vector3& PhysicsWorld::StoredVelocity(Rigidbody& body) { return body._storedVelocity; }
Vector3& PhysicsWorld::StoredAngularVelocity(Rigidbody& body) { return body._storedAngularVelocity; }
bool PhysicsWorld::Joined(const Rigidbody& body) { return body._joined; }
bool PhysicsWorld::Joined(const Collider& collider) { return collider._joined; }
std::vector<uint64_t>& PhysicsWorld::IgnoreList(Collider& collider) { return collider._ignoring; }

} // namespace Engine
