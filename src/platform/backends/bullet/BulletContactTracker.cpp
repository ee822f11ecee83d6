/*
 * Turns Bullet's contact manifolds into one-time enter callbacks for pairs of colliders. Collect
 * groups the current contact points by pair, compares them with the pairs already touching and
 * records a start for each new one. Dispatch then hands those starts to both sides, apart from the
 * manifold walk, so callbacks are free to change the physics world. Starts still undelivered at
 * the next Collect are dropped.
 */
#include "platform/backends/bullet/BulletContactTracker.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/World.h"
#include "platform/backends/bullet/BulletMath.h"
#include "platform/backends/bullet/BulletObject.h"

#include <algorithm>

namespace Engine {

namespace {
// Separation (world units) at which a new pair counts as touching. Bullet also keeps points a little
// apart (up to its breaking threshold, 0.02) as predictive contacts; those keep a touch going but
// never start one.
constexpr float kTouching = 0.001f;
} // namespace

// A collider's record may belong to an owner, whose body then supplies the velocity. For a dynamic
// body the saved pre-step value is used, because the solver has already changed the current one in
// response to the contact. Anything that is not a body counts as still.
Vector3 BulletContactTracker::VelocityOf(const BulletObject& record) {
    const BulletObject& carrier = record.owner ? *record.owner : record;
    if (carrier.kind != BulletObject::Kind::Body) return Vector3::zero;
    if (carrier.dynamic) return BulletMath::FromBullet(carrier.velocityBeforeStep);
    return BulletMath::FromBullet(carrier.rigidBody()->getLinearVelocity());
}

void BulletContactTracker::Collect(btDispatcher& dispatcher) {
    _entries.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const auto* r0 = static_cast<const BulletObject*>(m->getBody0()->getUserPointer());
        const auto* r1 = static_cast<const BulletObject*>(m->getBody1()->getUserPointer());
        if (!r0 || !r1) continue;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // The point's index selects the collider within a record, so one manifold can yield
            // points for several pairs.
            Collider* c0 = r0->ColliderAt(p.m_index0);
            Collider* c1 = r1->ColliderAt(p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const uint64_t s0 = c0->serial();
            const uint64_t s1 = c1->serial();
            // The lower serial goes first, so serials 7 and 3 give the key (3, 7) whichever way
            // round Bullet holds the bodies. The point is kept by address into the manifold, so
            // entries must not be used after Bullet changes its contacts.
            _entries.push_back({s0 < s1 ? Key{s0, s1} : Key{s1, s0}, c0, c1, r0, r1, &p});
        }
    }
    // Sorting brings together a pair's points from different manifolds, and also leaves _next in
    // ascending order, which the binary search of the next Collect relies on.
    std::sort(_entries.begin(), _entries.end(), [](const Entry& x, const Entry& y) { return x.key < y.key; });

    _next.clear();
    _starts.clear();
    for (size_t first = 0; first < _entries.size();) {
        size_t last = first;
        bool touching = false;
        while (last < _entries.size() && _entries[last].key == _entries[first].key) {
            // One close point is enough: separations of 0.015 and 0.0005 start a touch, 0.015
            // alone does not.
            touching = touching || _entries[last].point->getDistance() <= kTouching;
            ++last;
        }
        const Key key = _entries[first].key;
        // A known pair stays for as long as Bullet keeps any point for it, whatever the distance,
        // so a small bounce does not raise a second enter.
        if (std::binary_search(_touching.begin(), _touching.end(), key)) {
            _next.push_back(key);
        } else if (touching) {
            _next.push_back(key);
            const Entry& e = _entries[first];
            // Side a is the collider with the lower serial, matching the key; the records must be
            // swapped along with the colliders to keep each velocity on its own side.
            const bool firstIsA = e.c0->serial() == key.first;
            Start start;
            start.a = firstIsA ? e.c0 : e.c1;
            start.b = firstIsA ? e.c1 : e.c0;
            start.trigger = e.c0->isTrigger() || e.c1->isTrigger();
            start.velocityA = VelocityOf(firstIsA ? *e.r0 : *e.r1);
            start.velocityB = VelocityOf(firstIsA ? *e.r1 : *e.r0);
            if (!start.trigger) {
                for (size_t k = first; k < last; ++k) {
                    const btManifoldPoint& p = *_entries[k].point;
                    const Vector3 onB = BulletMath::FromBullet(p.m_normalWorldOnB);   // points toward c0
                    // Worked out per point, since the manifolds of one pair may order their bodies
                    // differently. Normals are stored pointing toward a.
                    const bool aIsC0 = _entries[k].c0->serial() == key.first;
                    ContactPoint cp;
                    cp.point = BulletMath::FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
                    cp.normal = aIsC0 ? onB : -onB;
                    cp.separation = static_cast<float>(p.getDistance());
                    cp.thisCollider = aIsC0 ? _entries[k].c0 : _entries[k].c1;
                    cp.otherCollider = aIsC0 ? _entries[k].c1 : _entries[k].c0;
                    start.contactsOfA.push_back(cp);
                }
            }
            _starts.push_back(std::move(start));
        }
        first = last;
    }
    // Pairs that had no points this time are missing from _next and so are forgotten; meeting
    // again counts as a new start.
    _touching.swap(_next);
}

// Erasing keeps the remaining keys sorted. If the collider is still in contact at the next
// Collect, its pairs start afresh; starts already recorded are left alone.
void BulletContactTracker::Forget(const Collider& collider) {
    const uint64_t s = collider.serial();
    _touching.erase(std::remove_if(_touching.begin(), _touching.end(),
                                   [s](const Key& k) { return k.first == s || k.second == s; }),
                    _touching.end());
}

void BulletContactTracker::Dispatch(World& world) {
    // Callbacks may add or remove physics objects and even start another step's worth of queries;
    // they only ever see this list, which nothing else touches until the next Collect.
    std::vector<Start> starts;
    starts.swap(_starts);
    for (const Start& s : starts) {
        // Each side is checked again before its delivery: the other side's callback may have
        // deactivated, disabled or destroyed it.
        if (Collider* a = s.a.get(); a && a->isActiveAndEnabled())
            if (Collider* b = s.b.get()) Deliver(world, *a, *b, s, true);
        if (Collider* b = s.b.get(); b && b->isActiveAndEnabled())
            if (Collider* a = s.a.get()) Deliver(world, *b, *a, s, false);
    }
}

// Delivers one side's view of a start. The stored contacts and velocities are laid out for a, so
// side b gets them mirrored. For a trigger the collision stays empty, as its callback receives
// just the other collider.
void BulletContactTracker::Deliver(World& world, Collider& self, Collider& other, const Start& start, bool sideA) {
    Collision collision;
    if (!start.trigger) {
        collision.collider = &other;
        collision.gameObject = &other.gameObject();
        collision.rigidbody = other.attachedRigidbody();
        collision.transform = collision.rigidbody ? &collision.rigidbody->transform() : &other.transform();
        // Velocity of the other side as seen from self: if a falls at -5 onto a still b, a
        // receives +5 and b receives -5.
        collision.relativeVelocity = sideA ? start.velocityB - start.velocityA : start.velocityA - start.velocityB;
        collision.contacts = start.contactsOfA;
        if (!sideA)
            for (ContactPoint& cp : collision.contacts) {
                cp.normal = -cp.normal;
                std::swap(cp.thisCollider, cp.otherCollider);
            }
    }
    Ref<Collider> otherRef(&other);
    auto deliverTo = [&](GameObject& target) {
        Ref<GameObject> object(&target);
        // The count is fixed up front, so components added by a callback do not receive this
        // event.
        const size_t count = target.components().size();
        for (size_t i = 0; i < count; ++i) {
            GameObject* g = object.get();
            // Checked before each component because the previous callback may have destroyed or
            // deactivated the object, removed components, or destroyed the other collider.
            if (!g || !g->activeInHierarchy() || i >= g->components().size() || !otherRef) return;
            Component* c = g->components()[i].get();
            if (!c->IsAlive()) continue;
            if (start.trigger)
                world.InvokeGuarded(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
            else
                world.InvokeGuarded(*c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
        }
    };
    Rigidbody* body = self.attachedRigidbody();
    // A body on another object, such as a parent of the collider, is notified as well. The
    // reference stays null when both share one object, which prevents a double delivery, and it is
    // taken before the first delivery because those callbacks may destroy the body.
    Ref<GameObject> bodyObject(body && &body->gameObject() != &self.gameObject() ? &body->gameObject() : nullptr);
    deliverTo(self.gameObject());
    if (GameObject* g = bodyObject.get()) deliverTo(*g);
}

} // namespace Engine

