/*
 * Keeps a Bullet simulation in step with the engine's bodies and colliders. Joining and changed
 * settings only queue work; Flush then creates records for bodies, places colliders on a body or
 * on their own, and rebuilds the dirty records. A step flushes, mirrors moved transforms into
 * Bullet, simulates, writes poses back and finally collects and dispatches contacts, while queries
 * flush and mirror before they look. Three lists own the records and components point at them
 * through RecordOf, so both sides must be updated together. Pose stamps tell a transform moved by
 * gameplay from one the simulation wrote.
 */
#include "platform/backends/bullet/BulletPhysicsWorld.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Transform.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/World.h"
#include "platform/backends/bullet/BulletBodyMotion.h"
#include "platform/backends/bullet/BulletDispatcher.h"
#include "platform/backends/bullet/BulletGridBroadphase.h"
#include "platform/backends/bullet/BulletMath.h"
#include "platform/backends/bullet/BulletQueries.h"
#include "platform/backends/bullet/BulletShapeFactory.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using namespace BulletMath;
using Kind = BulletObject::Kind;

namespace {
// Given to every object. Bullet multiplies the two frictions of a pair by default, so a contact
// gets 0.6 · 0.6 = 0.36.
constexpr float kFriction = 0.6f;
constexpr float kPlaceholderRadius = 0.05f;   // a body without colliders: moves, touches nothing
// Width of the broadphase's cells (world units): a few jets across (a jet's collider is 9 wide), so
// most bodies sit in one to eight cells and a round crosses a cell in a few steps.
constexpr float kBroadphaseCell = 32.0f;

// Per-step drag d means v ← v / (1 + d·dt); Bullet damps as v ← v · (1 − b)^dt.
float BulletDamping(float drag, float dt) {
    // Solving (1 − b)^dt = 1 / (1 + d·dt) for b gives the formula below. With drag 1 and a step of
    // 0.02, one step keeps 1 / 1.02 = 0.980 of the velocity; raised to the power 50 that is 0.372,
    // so b is 0.628. The guard also keeps a zero step out of the division.
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    return 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
}

// Bullet pairs two objects only when each one's group is in the other's mask, so the table must
// stay symmetric: a bit added to one row needs its counterpart in the other.
int MaskOf(int group) {
    using O = BulletObject;
    switch (group) {
    case O::kStatic: return O::kDynamic | O::kBodyTrigger | O::kQuery;
    case O::kStaticTrigger: return O::kDynamic | O::kKinematic | O::kBodyTrigger | O::kQuery;
    case O::kDynamic: return O::kStatic | O::kStaticTrigger | O::kDynamic | O::kKinematic | O::kBodyTrigger | O::kQuery;
    case O::kKinematic: return O::kStaticTrigger | O::kDynamic | O::kBodyTrigger | O::kQuery;
    case O::kBodyTrigger: return O::kStatic | O::kStaticTrigger | O::kDynamic | O::kKinematic | O::kBodyTrigger | O::kQuery;
    // Group 0, used for a body without colliders, gets an empty mask and so pairs with nothing.
    default: return 0;
    }
}
} // namespace

std::unique_ptr<PhysicsWorld> PhysicsWorld::Create() { return std::make_unique<BulletPhysicsWorld>(); }

namespace {

// Bullet's pools of contact manifolds and collision algorithms start at 4096 of each (3.5 MB before
// the first contact). A mission has a few dozen pairs touching at most; past a pool's size Bullet
// allocates each further one on its own, so these sizes bound nothing.
btDefaultCollisionConstructionInfo BulletPoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

} // namespace

// Members are initialised in their order of declaration, whatever the order written here. The
// dispatcher needs the configuration, and the dynamics world needs all four parts before it.
BulletPhysicsWorld::BulletPhysicsWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>(BulletPoolSizes())),
      _dispatcher(std::make_unique<BulletDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<BulletGridBroadphase>(kBroadphaseCell)),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _dynamics(std::make_unique<BulletDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                           _configuration.get())) {
    _dynamics->setGravity(ToBullet(_gravity));
    // Static scenery is re-boxed only when it moves; bodies that sleep keep their boxes.
    _dynamics->setForceUpdateAllAabbs(false);
}

BulletPhysicsWorld::~BulletPhysicsWorld() {
    // Bullet holds raw pointers to these objects, so they leave the simulation before the records
    // that own them are freed.
    for (auto* list : {&_bodies, &_statics, &_triggers})
        for (auto& record : *list) RemoveFromWorld(*record);
    _bodies.clear();
    _statics.clear();
    _triggers.clear();
}

void BulletPhysicsWorld::OnAttach(World& world) {
    _world = &world;
    // Bodies built before the first step take their damping from this length; PhysicsStep corrects
    // it if a step of another length arrives.
    _dampingStep = static_cast<float>(world.fixedDeltaTime());
}

uint64_t BulletPhysicsWorld::Stamp(const Transform& transform, const Transform* stop) {
    // Change counters only grow, so along an unchanged chain of parents the sum moves exactly when
    // some pose on it changed.
    uint64_t sum = 0;
    // The sum leaves out stop itself. With counts 3, 5 and 2 up the chain it is 10, and moving the
    // middle parent makes it 11; with the body as stop, only moves relative to the body show.
    for (const Transform* t = &transform; t && t != stop; t = t->parent()) sum += t->changeCount();
    return sum;
}

// --- joining and leaving ------------------------------------------------------------------

void BulletPhysicsWorld::AddBody(Rigidbody& body) { _pendingBodies.emplace_back(&body); }

void BulletPhysicsWorld::RemoveBody(Rigidbody& body) {
    BulletObject* record = Rec(body);
    // A body still waiting in the queue has no record yet; Flush drops it there because it is no
    // longer joined.
    if (!record) return;
    btRigidBody* rb = record->rigidBody();
    // While the record is fresh, Bullet has never been given the stored motion, and reading it
    // back would overwrite the stored values.
    if (!record->fresh) {
        StoredVelocity(body) = FromBullet(rb->getLinearVelocity());
        StoredAngularVelocity(body) = FromBullet(rb->getAngularVelocity());
    }
    // Its colliders find their new place (a body further up, or the scenery) at the next flush.
    for (Collider* c : record->colliders) {
        // The link is cleared before the record dies, otherwise Place would find it at the next
        // flush and Detach would follow a dangling pointer.
        RecordOf(*c) = nullptr;
        _pendingColliders.emplace_back(c);
    }
    record->colliders.clear();
    for (BulletObject* trigger : std::vector<BulletObject*>(record->triggers)) {
        Collider* c = trigger->colliders.front();
        RecordOf(*c) = nullptr;
        _pendingColliders.emplace_back(c);
        // The body's trigger list is cleared as a whole below, so the trigger is destroyed
        // directly instead of through Detach.
        trigger->owner = nullptr;
        DestroyObject(*trigger);
    }
    record->triggers.clear();
    RecordOf(body) = nullptr;
    DestroyObject(*record);
}

void BulletPhysicsWorld::BodySettingsChanged(Rigidbody& body) {
    // A body without a record needs nothing here, since its settings are read when it is first
    // built.
    if (BulletObject* record = Rec(body)) MarkDirty(*record);
}

void BulletPhysicsWorld::AddCollider(Collider& collider) { _pendingColliders.emplace_back(&collider); }

void BulletPhysicsWorld::RemoveCollider(Collider& collider) {
    // Only real removal forgets the contacts. Detach alone, as used when a collider changes
    // records, leaves them, so a pair that stays in touch is not treated as new.
    _contacts.Forget(collider);
    Detach(collider);
}

void BulletPhysicsWorld::ColliderShapeChanged(Collider& collider) {
    if (BulletObject* record = Rec(collider)) MarkDirty(*record);
}

void BulletPhysicsWorld::Detach(Collider& collider) {
    BulletObject* record = Rec(collider);
    if (!record) return;
    RecordOf(collider) = nullptr;
    // A body outlives the loss of a collider and is rebuilt from those that remain, down to the
    // placeholder sphere when none do. Static and trigger records hold exactly one collider, so
    // they go with it.
    if (record->kind == Kind::Body) {
        auto& list = record->colliders;
        list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
        MarkDirty(*record);
        return;
    }
    // The owner keeps raw pointers to its triggers, and RemoveBody would follow this one after it
    // was freed.
    if (BulletObject* owner = record->owner) {
        auto& list = owner->triggers;
        list.erase(std::remove(list.begin(), list.end(), record), list.end());
    }
    DestroyObject(*record);
}

std::vector<std::unique_ptr<BulletObject>>& BulletPhysicsWorld::ListOf(Kind kind) {
    return kind == Kind::Body ? _bodies : kind == Kind::Static ? _statics : _triggers;
}

BulletObject& BulletPhysicsWorld::NewObject(Kind kind) {
    auto record = std::make_unique<BulletObject>();
    record->kind = kind;
    if (kind == Kind::Body) {
        // The mass of 1 and the missing shape only serve construction; RebuildBody sets both
        // before the body enters the simulation.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, nullptr);
        record->object = std::make_unique<btRigidBody>(info);
    } else {
        record->object = std::make_unique<btCollisionObject>();
    }
    // Dispatcher, sweeps and contacts find the record through this pointer. The list holds records
    // by unique_ptr, so the address stays the same when the list grows or is reordered.
    record->object->setUserPointer(record.get());
    record->object->setFriction(kFriction);
    auto& list = ListOf(kind);
    record->slot = list.size();
    list.push_back(std::move(record));
    MarkDirty(*list.back());
    return *list.back();
}

void BulletPhysicsWorld::DestroyObject(BulletObject& record) {
    RemoveFromWorld(record);
    // The queue holds raw pointers too, so a dirty record must leave it before it is freed.
    if (record.dirty) _dirty.erase(std::remove(_dirty.begin(), _dirty.end(), &record), _dirty.end());
    auto& list = ListOf(record.kind);
    const size_t slot = record.slot;
    // The last record fills the gap, which avoids shifting the rest: destroying slot 1 of five
    // moves the record from slot 4 to slot 1 and shortens the list to four. Its slot must be
    // updated, and the order of the list is not kept.
    if (slot + 1 != list.size()) {
        std::swap(list[slot], list.back());
        list[slot]->slot = slot;
    }
    // The reference passed in is dead from here on.
    list.pop_back();
}

void BulletPhysicsWorld::RemoveFromWorld(BulletObject& record) {
    // Calling this twice does nothing, so callers need not know whether the record ever entered
    // the simulation. It must come before the object or its shape is freed.
    if (!record.inWorld) return;
    if (record.kind == Kind::Body)
        _dynamics->removeRigidBody(record.rigidBody());
    else
        _dynamics->removeCollisionObject(record.object.get());
    record.inWorld = false;
}

void BulletPhysicsWorld::MarkDirty(BulletObject& record) {
    // The flag keeps each record in the queue at most once, so many changes between flushes cost
    // one rebuild.
    if (record.dirty) return;
    record.dirty = true;
    _dirty.push_back(&record);
}

// --- building ---------------------------------------------------------------------------------

void BulletPhysicsWorld::Flush() {
    // The order of the three passes matters. Bodies get records first, so Place can find them;
    // colliders come next and mark their bodies dirty; rebuilding comes last, so a body that gains
    // ten colliders is built once.
    if (_pendingBodies.empty() && _pendingColliders.empty() && _dirty.empty()) return;
    std::vector<Ref<Rigidbody>> bodies;
    bodies.swap(_pendingBodies);
    for (const auto& ref : bodies) {
        Rigidbody* body = ref.get();
        // A body queued twice already has its record the second time round.
        if (!body || !Joined(*body) || Rec(*body)) continue;
        BulletObject& record = NewObject(Kind::Body);
        record.body = body;
        record.transform = &body->transform();
        RecordOf(*body) = &record;
        // Colliders below it may now belong to it instead of to the scenery or a body further up.
        for (Collider* c : body->GetComponentsInChildren<Collider>()) _pendingColliders.emplace_back(c);
    }
    // Swapped out only now, so the colliders queued by the body loop above are placed in this same
    // flush. Duplicates do no harm: Place returns early for a collider that is already where it
    // belongs.
    std::vector<Ref<Collider>> colliders;
    colliders.swap(_pendingColliders);
    for (const auto& ref : colliders)
        if (Collider* c = ref.get(); c && Joined(*c)) Place(*c);
    std::vector<BulletObject*> dirty;
    dirty.swap(_dirty);
    for (BulletObject* record : dirty) {
        record->dirty = false;
        Rebuild(*record);
    }
}

void BulletPhysicsWorld::Place(Collider& collider) {
    Rigidbody* body = collider.attachedRigidbody();
    // A body that has no record counts as no body, so its solid collider becomes scenery until the
    // body joins and queues it again.
    BulletObject* bodyRecord = body ? Rec(*body) : nullptr;
    BulletObject* current = Rec(collider);
    if (collider.isTrigger()) {
        // The owners may both be null, which is a free trigger that stays free.
        if (current && current->kind == Kind::Trigger && current->owner == bodyRecord) return;
    } else if (bodyRecord) {
        if (current == bodyRecord) return;
    } else if (current && current->kind == Kind::Static) {
        return;
    }
    Detach(collider);
    if (!collider.isTrigger() && bodyRecord) {
        bodyRecord->colliders.push_back(&collider);
        RecordOf(collider) = bodyRecord;
        MarkDirty(*bodyRecord);
        return;
    }
    // A trigger gets an object of its own even on a body, because contact response is switched off
    // for a whole object and the body's solid colliders must keep theirs.
    BulletObject& record = NewObject(collider.isTrigger() ? Kind::Trigger : Kind::Static);
    record.colliders.push_back(&collider);
    record.transform = &collider.transform();
    if (record.kind == Kind::Trigger && bodyRecord) {
        record.owner = bodyRecord;
        // The dispatcher compares collision groups through this field, so a trigger shares the
        // group of the body it rides on.
        record.body = body;
        bodyRecord->triggers.push_back(&record);
    }
    RecordOf(collider) = &record;
}

void BulletPhysicsWorld::Rebuild(BulletObject& record) {
    RemoveFromWorld(record);
    // The object lets go of its shape before the shape is freed, and the vertex data goes last
    // because the shapes point into it.
    record.object->setCollisionShape(nullptr);
    record.parts.clear();
    record.shape.reset();
    record.meshData.clear();
    // IgnoreCollision only ever raises this flag; a rebuild is where it can fall again.
    record.hasIgnores = false;
    for (Collider* c : record.colliders)
        if (!IgnoreList(*c).empty()) record.hasIgnores = true;
    if (record.kind == Kind::Body)
        RebuildBody(record);
    else
        RebuildSingle(record);
}

void BulletPhysicsWorld::RebuildBody(BulletObject& record) {
    Rigidbody& body = *record.body;
    btRigidBody* rb = record.rigidBody();
    const Transform& frame = *record.transform;
    const Vector3 bodyPosition = frame.position();
    const Quaternion bodyRotation = frame.rotation();
    // Turns world directions into the body's frame. Child poses carry no scale; that is built into
    // the shapes instead.
    const Quaternion toBody = Quaternion::Inverse(bodyRotation);

    record.compound = false;
    record.childStamps.clear();
    int group = record.body->isKinematic() ? BulletObject::kKinematic : BulletObject::kDynamic;
    // Bullet needs some shape to simulate a body, and group 0 keeps the placeholder from touching
    // anything.
    if (record.colliders.empty()) {
        record.shape = std::make_unique<btSphereShape>(kPlaceholderRadius);
        group = 0;
    } else {
        std::vector<BulletShapeFactory::Part> parts;
        for (Collider* c : record.colliders)
            parts.push_back(BulletShapeFactory::Build(c->geometry(), c->transform().lossyScale(), record.meshData));
        Collider* only = record.colliders.front();
        // A bare shape is centred on the object's origin, so it will do only for one collider on
        // the body's own transform with no offset. Anything else needs a compound to hold the
        // displacement.
        if (parts.size() == 1 && &only->transform() == &frame && parts[0].offset.fuzzyZero()) {
            record.shape = std::move(parts[0].shape);
            record.shape->setUserPointer(only);
        } else {
            auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
            // Children are added in the order of the colliders, because ColliderAt turns a child
            // index straight into a collider index.
            for (size_t i = 0; i < parts.size(); ++i) {
                Collider* c = record.colliders[i];
                const Transform& t = c->transform();
                // For an unrotated body at (10, 0, 0), a collider at (12, 1, 0) gets the local
                // position (2, 1, 0). The shape's own offset is applied after this, in the
                // collider's frame.
                const btTransform local(ToBullet(toBody * t.rotation()), ToBullet(toBody * (t.position() - bodyPosition)));
                parts[i].shape->setUserPointer(c);
                compound->addChildShape(local * btTransform(btQuaternion::getIdentity(), parts[i].offset),
                                        parts[i].shape.get());
                // The compound only points at its children, so the record keeps them alive.
                record.parts.push_back(std::move(parts[i].shape));
                record.childStamps.push_back(Stamp(t, &frame));
            }
            record.shape = std::move(compound);
            record.compound = true;
        }
    }
    record.builtScale = frame.lossyScale();
    rb->setCollisionShape(record.shape.get());

    record.dynamic = !body.isKinematic();
    // setMassProps marks a massless body static; a kinematic one must not be.
    int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (record.dynamic) {
        btVector3 inertia(0, 0, 0);
        record.shape->calculateLocalInertia(body.mass(), inertia);
        rb->setMassProps(body.mass(), inertia);
        // A body that was kinematic until now still carries this state and would never fall
        // asleep. It has to be forced, since Bullet's ordinary setter refuses to leave it.
        if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
    } else {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb->setMassProps(0.0f, btVector3(0, 0, 0));
        rb->forceActivationState(DISABLE_DEACTIVATION);
    }
    // Set after setMassProps so that the flags worked out above replace the static mark it puts on
    // a massless body.
    rb->setCollisionFlags(flags);
    rb->updateInertiaTensor();
    // A factor of zero cancels every turn the solver or a torque would give the body.
    const float turn = body.freezeRotation() ? 0.0f : 1.0f;
    rb->setAngularFactor(btVector3(turn, turn, turn));
    ApplyDamping(record);
    if (body.useGravity()) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(ToBullet(_gravity));
    } else {
        // Zero gravity alone would not last: Bullet gives the world's gravity to a body being
        // added unless this flag is set, so it must be in place before addRigidBody.
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
    // A body without solid colliders touches nothing, so a sweep could never stop it: debris,
    // spent cases and the like fall through the world unswept.
    if (record.dynamic && group != 0 && body.collisionDetectionMode() == CollisionDetectionMode::Continuous) {
        // Sweep once a step's motion exceeds the body's own thickness. The swept sphere is smaller
        // than the body so that, resting against a wall, it does not start the sweep inside it
        // (a sweep that starts inside reports nothing and the body would slip through).
        const float inner = BulletShapeFactory::InnerRadius(*record.shape);
        // With an inner radius of 0.5, a step of 0.02 starts sweeping above 25 units a second, and
        // the swept sphere has a radius of 0.25.
        rb->setCcdMotionThreshold(inner);
        rb->setCcdSweptSphereRadius(inner * 0.5f);
    } else {
        // NeedsSweep reads a threshold of zero as never.
        rb->setCcdMotionThreshold(0.0f);
    }

    const btTransform pose = ToBullet(bodyPosition, bodyRotation);
    // Bullet takes a kinematic body's velocity from the difference between these two poses, so
    // setting both keeps a rebuild from looking like a movement.
    rb->setWorldTransform(pose);
    rb->setInterpolationWorldTransform(pose);
    record.stamp = Stamp(frame);
    // Stored motion is used for the first build only. Later rebuilds keep the velocity Bullet
    // already has, so changing a setting in flight does not throw the body back to an old speed.
    if (record.fresh) {
        record.fresh = false;
        if (record.dynamic) {
            rb->setLinearVelocity(ToBullet(StoredVelocity(body)));
            rb->setAngularVelocity(ToBullet(StoredAngularVelocity(body)));
        }
    }
    if (!record.dynamic) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    rb->setInterpolationLinearVelocity(rb->getLinearVelocity());
    rb->setInterpolationAngularVelocity(rb->getAngularVelocity());
    rb->clearForces();
    // The body is added once shape, flags and pose are final, because Bullet computes its first
    // box from them here.
    _dynamics->addRigidBody(rb, group, MaskOf(group));
    if (record.dynamic) rb->activate(true);
    record.inWorld = true;
}

void BulletPhysicsWorld::RebuildSingle(BulletObject& record) {
    Collider& collider = *record.colliders.front();
    const Vector3 scale = record.transform->lossyScale();
    BulletShapeFactory::Part part = BulletShapeFactory::Build(collider.geometry(), scale, record.meshData);
    record.builtScale = scale;
    record.compound = false;
    // The record stays out of the simulation, and mirroring skips it until something marks it
    // dirty again.
    if (!part.shape) return;   // an empty mesh or height field: nothing to touch
    record.shape = std::move(part.shape);
    record.shape->setUserPointer(&collider);
    record.offset = btTransform(btQuaternion::getIdentity(), part.offset);
    btCollisionObject& object = *record.object;
    object.setCollisionShape(record.shape.get());
    int group = BulletObject::kStatic;
    if (record.kind == Kind::Static) {
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Bullet skips a pair when both objects are inactive, so resting scenery is tested only
        // against something awake.
        object.forceActivationState(ISLAND_SLEEPING);
    } else if (record.owner) {
        group = BulletObject::kBodyTrigger;
        // The kinematic flag suits an object that is moved from outside, and without contact
        // response it reports touches but pushes nothing. Kept awake, it still meets a body that
        // has gone to sleep.
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        group = BulletObject::kStaticTrigger;
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object.forceActivationState(ISLAND_SLEEPING);
    }
    // Placed before it is added, so that its first box is in the right spot.
    PlaceSingle(record);
    _dynamics->addCollisionObject(&object, group, MaskOf(group));
    record.inWorld = true;
}

void BulletPhysicsWorld::PlaceSingle(BulletObject& record) {
    const Transform& t = *record.transform;
    // The offset turns with the collider: at (5, 0, 0), turned 90 degrees about z, an offset of
    // (1, 0, 0) puts the shape at (5, 1, 0).
    record.object->setWorldTransform(ToBullet(t.position(), t.rotation()) * record.offset);
    record.object->setInterpolationWorldTransform(record.object->getWorldTransform());
    record.stamp = Stamp(t);
}

void BulletPhysicsWorld::ApplyDamping(BulletObject& record) {
    const Rigidbody& body = *record.body;
    // The converted value depends on the step length, so it must be worked out again whenever drag
    // or the step changes.
    record.rigidBody()->setDamping(BulletDamping(body.drag(), _dampingStep),
                                   BulletDamping(body.angularDrag(), _dampingStep));
}

// --- stepping ---------------------------------------------------------------------------------

void BulletPhysicsWorld::MirrorTransforms() {
    // Whatever gameplay code moved since the last step: bodies teleport (kinematic ones move, and
    // Bullet derives their velocity from the move), scenery and triggers follow.
    for (size_t i = 0; i < _bodies.size(); ++i) {
        BulletObject& record = *_bodies[i];
        if (!record.inWorld) continue;
        btRigidBody* rb = record.rigidBody();
        const uint64_t stamp = Stamp(*record.transform);
        bool rebuild = false;
        if (stamp != record.stamp) {
            const Transform& t = *record.transform;
            // Scale is baked into the shapes, so a changed scale cannot be handled by moving the
            // object.
            if (t.lossyScale() != record.builtScale) {
                rebuild = true;
            } else {
                const btTransform pose = ToBullet(t.position(), t.rotation());
                rb->setWorldTransform(pose);
                // Only a dynamic body gets the second pose, which makes the move a teleport. A
                // kinematic one keeps the old pose there, so moving 0.5 in a step of 0.02 gives it
                // a velocity of 25.
                if (record.dynamic) {
                    rb->setInterpolationWorldTransform(pose);
                    rb->activate(true);
                }
                // Queries between steps search by box, so the box must follow at once.
                _dynamics->updateSingleAabb(rb);
                record.stamp = stamp;
            }
        }
        // A collider that moved relative to the body leaves its child shape in the wrong place.
        // The body's own movement does not show in these stamps, because they stop below it.
        if (record.compound)
            for (size_t k = 0; k < record.colliders.size() && !rebuild; ++k)
                rebuild = Stamp(record.colliders[k]->transform(), record.transform) != record.childStamps[k];
        if (rebuild) Rebuild(record);
        // Read after any rebuild, so it is the velocity the coming step starts from.
        if (record.dynamic) record.velocityBeforeStep = rb->getLinearVelocity();
    }
    for (auto* list : {&_statics, &_triggers})
        for (size_t i = 0; i < list->size(); ++i) {
            BulletObject& record = *(*list)[i];
            if (!record.inWorld || Stamp(*record.transform) == record.stamp) continue;
            if (record.transform->lossyScale() != record.builtScale) {
                Rebuild(record);
                continue;
            }
            PlaceSingle(record);
            _dynamics->updateSingleAabb(record.object.get());
        }
}

void BulletPhysicsWorld::WriteBackBodies() {
    for (const auto& owned : _bodies) {
        BulletObject& record = *owned;
        // Kinematic bodies are driven by their transforms, so there is nothing to copy back.
        if (!record.dynamic || !record.inWorld) continue;
        const btRigidBody* rb = record.rigidBody();
        if (!rb->isActive()) continue;
        const btTransform& pose = rb->getWorldTransform();
        // A body turns during a step only with a non-zero angular velocity, which Bullet keeps after
        // integrating; most projectiles never spin, and reading a rotation back from Bullet's matrix
        // is the dearest part of this loop.
        if (rb->getAngularVelocity().isZero())
            record.transform->SetPosition(FromBullet(pose.getOrigin()));
        else
            record.transform->SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        // Taken after the write, otherwise the next mirror would mistake the simulation's own move
        // for gameplay's, teleport the body and keep it awake.
        record.stamp = Stamp(*record.transform);
    }
    // Runs after all bodies are written, since a riding trigger takes its pose from its body's
    // transform.
    for (const auto& owned : _triggers) {
        BulletObject& record = *owned;
        if (record.owner && record.inWorld && Stamp(*record.transform) != record.stamp) {
            PlaceSingle(record);
            _dynamics->updateSingleAabb(record.object.get());
        }
    }
}

void BulletPhysicsWorld::PhysicsStep(float fixedDeltaTime) {
    if (fixedDeltaTime <= 0.0f) return;
    Flush();
    // Damping was converted for the old step length and would slow bodies by the wrong amount at
    // the new one.
    if (fixedDeltaTime != _dampingStep) {
        _dampingStep = fixedDeltaTime;
        for (const auto& record : _bodies) ApplyDamping(*record);
    }
    MirrorTransforms();
    // A maximum of 0 sub-steps makes Bullet take exactly one step of the given length.
    _dynamics->stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    WriteBackBodies();
    // Contacts are read before any callback runs, because a callback may change the simulation
    // they come from. Without an attached world they are still collected, but nobody is told.
    _contacts.Collect(*_dispatcher);
    if (_world) _contacts.Dispatch(*_world);
}

void BulletPhysicsWorld::SetGravity(const Vector3& value) {
    _gravity = value;
    _dynamics->setGravity(ToBullet(value));
    for (const auto& record : _bodies)
        if (record->dynamic && record->body->useGravity()) record->rigidBody()->activate(true);
}

// --- queries ----------------------------------------------------------------------------------

void BulletPhysicsWorld::PrepareQuery() {
    Flush();
    // Between steps only a transform write can make the simulation stale; with none since the
    // last look there is nothing to compare.
    if (Transform::anyChangeCount() == _mirroredAt) return;
    MirrorTransforms();
    // Poses written back by a step raise the count as well, so the first query after bodies moved
    // mirrors again; the stamps then match and little more than the comparison is done.
    _mirroredAt = Transform::anyChangeCount();
}

bool BulletPhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit) {
    PrepareQuery();
    return BulletQueries::Raycast(*_dynamics, origin, direction, maxDistance, hit);
}

std::vector<Collider*> BulletPhysicsWorld::OverlapSphere(const Vector3& centre, float radius) {
    PrepareQuery();
    return BulletQueries::OverlapSphere(*_dynamics, centre, radius);
}

void BulletPhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    auto& listA = IgnoreList(a);
    auto& listB = IgnoreList(b);
    // Each collider lists the other's serial at most once, and both lists change together, so the
    // answer does not depend on which of the two is asked.
    auto set = [ignore](std::vector<uint64_t>& list, uint64_t serial) {
        auto at = std::find(list.begin(), list.end(), serial);
        if (ignore && at == list.end()) list.push_back(serial);
        if (!ignore && at != list.end()) list.erase(at);
    };
    set(listA, b.serial());
    set(listB, a.serial());
    // Pending colliders get their records now, so the loop below can flag them.
    Flush();
    for (Collider* c : {&a, &b}) {
        BulletObject* record = Rec(*c);
        if (!record) continue;
        // Not lowered when a pair is allowed again, as other ignores may remain; a flag left
        // standing costs only a lookup in the lists.
        if (ignore) record->hasIgnores = true;
        // Drop the contacts the pair already has, so a touching pair separates at once.
        if (ignore && record->inWorld)
            if (btBroadphaseProxy* proxy = record->object->getBroadphaseHandle())
                _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, _dispatcher.get());
    }
}

// --- motion -----------------------------------------------------------------------------------

BulletObject* BulletPhysicsWorld::BodyRecord(Rigidbody& body) {
    // A body added a moment ago is built here, so its motion can be read or changed before the
    // next step. Null means it is not simulated, and callers fall back on the stored values or do
    // nothing.
    if (!Rec(body)) Flush();
    BulletObject* record = Rec(body);
    return record && record->inWorld ? record : nullptr;
}

Vector3 BulletPhysicsWorld::GetVelocity(Rigidbody& body) {
    BulletObject* record = BodyRecord(body);
    return record ? FromBullet(record->rigidBody()->getLinearVelocity()) : StoredVelocity(body);
}

void BulletPhysicsWorld::SetVelocity(Rigidbody& body, const Vector3& value) {
    BulletObject* record = BodyRecord(body);
    if (!record) {
        // Kept until the body is first built, which hands it to Bullet.
        StoredVelocity(body) = value;
        return;
    }
    if (!record->dynamic) return;
    record->rigidBody()->setLinearVelocity(ToBullet(value));
    // Bullet does not move a sleeping body, whatever its velocity, so it has to be woken.
    record->rigidBody()->activate(true);
}

Vector3 BulletPhysicsWorld::GetAngularVelocity(Rigidbody& body) {
    BulletObject* record = BodyRecord(body);
    return record ? FromBullet(record->rigidBody()->getAngularVelocity()) : StoredAngularVelocity(body);
}

void BulletPhysicsWorld::SetAngularVelocity(Rigidbody& body, const Vector3& value) {
    BulletObject* record = BodyRecord(body);
    if (!record) {
        StoredAngularVelocity(body) = value;
        return;
    }
    if (!record->dynamic) return;
    // Setting a velocity bypasses the solver, so the angular factor is applied by hand; a body
    // with frozen rotation gets zero.
    record->rigidBody()->setAngularVelocity(ToBullet(value) * record->rigidBody()->getAngularFactor());
    record->rigidBody()->activate(true);
}

void BulletPhysicsWorld::AddForce(Rigidbody& body, const Vector3& force, ForceMode mode) {
    // Kinematic bodies ignore forces.
    if (BulletObject* record = BodyRecord(body); record && record->dynamic)
        BulletBodyMotion::AddForce(*record->rigidBody(), force, mode, body.mass());
}

void BulletPhysicsWorld::AddForceAtPosition(Rigidbody& body, const Vector3& force, const Vector3& position,
                                            ForceMode mode) {
    if (BulletObject* record = BodyRecord(body); record && record->dynamic)
        BulletBodyMotion::AddForceAtPosition(*record->rigidBody(), force, position, mode, body.mass());
}

void BulletPhysicsWorld::AddTorque(Rigidbody& body, const Vector3& torque, ForceMode mode) {
    // The last argument is the step length: that of the latest step, or the world's fixed one
    // before any step has run.
    if (BulletObject* record = BodyRecord(body); record && record->dynamic)
        BulletBodyMotion::AddTorque(*record->rigidBody(), torque, mode, _dampingStep);
}

bool BulletPhysicsWorld::IsSleeping(Rigidbody& body) {
    BulletObject* record = BodyRecord(body);
    // A kinematic body is never reported asleep, nor is one that Bullet merely considers ready to
    // sleep.
    return record && record->dynamic && record->rigidBody()->getActivationState() == ISLAND_SLEEPING;
}

void BulletPhysicsWorld::WakeUp(Rigidbody& body) {
    if (BulletObject* record = BodyRecord(body); record && record->dynamic) record->rigidBody()->activate(true);
}

bool BulletPhysicsWorld::SweptLastStep(Rigidbody& body) {
    // Looks the record up without flushing, since a body that is not built yet cannot have been
    // swept. The mark is cleared and set anew in each step.
    const BulletObject* record = Rec(body);
    return record && record->inWorld && record->swept;
}

} // namespace Engine
