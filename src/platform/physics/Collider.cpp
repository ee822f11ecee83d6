/*
 * Ties a collider's lifetime to its membership in the physics world, and works out the body it
 * belongs to and a sphere that encloses it. Awake must run before OnEnable, because joining goes
 * through the _physics pointer that Awake fetches. While _joined is false, trigger, shape and
 * parent changes make no call to the world.
 */
#include "platform/physics/Collider.h"

#include "platform/runtime/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Collider::SetIsTrigger(bool value) {
    if (value == _isTrigger) return;
    _isTrigger = value;
    // A trigger and a solid collider sit in different places of the simulation: leave and join again.
    if (_joined) {
        _physics->RemoveCollider(*this);
        _physics->AddCollider(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    // Meshes and height fields stop here, so they stay static even below an active body.
    if (!CanJoinBody()) return nullptr;
    // The walk starts at the collider's own object, so a body there wins over one on a parent.
    // Bodies that have not joined are passed over and the search goes on upward.
    for (Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->Joined()) return body;
    return nullptr;
}

bool Collider::IsIgnoring(const Collider& other) const {
    return std::find(_ignoring.begin(), _ignoring.end(), other.serial()) != _ignoring.end();
}

// Mirrors how the simulation builds each shape from its geometry and lossy scale, so the sphere
// holds what a query can meet.
Collider::BoundingSphere Collider::boundingSphere() const {
    using Kind = Geometry::Kind;
    const Geometry g = geometry();
    const Transform& t = transform();
    const Vector3 lossy = t.lossyScale();
    // Extents use the absolute scale so that mirroring cannot shrink them, while the offset keeps
    // the sign and moves to the mirrored side.
    const Vector3 scale{std::fabs(lossy.x), std::fabs(lossy.y), std::fabs(lossy.z)};
    Vector3 offset = Vector3::Scale(g.center, lossy);
    float radius = 0.0f;
    switch (g.kind) {
    case Kind::Sphere: radius = std::fabs(g.radius) * std::max({scale.x, scale.y, scale.z}); break;
    case Kind::Box: radius = (Vector3::Scale(g.size, scale) * 0.5f).magnitude(); break;
    case Kind::Capsule: {
        const int axis = g.direction;
        // The radius follows the larger of the two axes across the capsule. With direction 1,
        // radius 0.5, height 2 and scale (2, 1, 3), side is 1.5 and beats the half height of 1.
        const float side = std::fabs(g.radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        radius = std::max(std::fabs(g.height) * scale[axis] * 0.5f, side);
        break;
    }
    // The centre offset stays zero for a mesh, so each vertex is measured from the object's
    // origin.
    case Kind::Mesh:
        if (g.vertices)
            for (const Vector3& v : *g.vertices) radius = std::max(radius, Vector3::Scale(v, lossy).magnitude());
        break;
    case Kind::HeightField: {
        if (!g.heights || g.heights->empty()) break;
        const auto [low, high] = std::minmax_element(g.heights->begin(), g.heights->end());
        const Vector3 box{g.size.x, *high - *low, g.size.z};
        // The field starts at the origin, so its middle lies half a size along x and z. Heights
        // from 2 to 6 on a 10 by 10 field at unit scale give offset (5, 4, 5) and a radius of
        // about 7.35.
        offset = Vector3::Scale(Vector3(g.size.x * 0.5f, (*low + *high) * 0.5f, g.size.z * 0.5f), lossy);
        radius = (Vector3::Scale(box, scale) * 0.5f).magnitude();
        break;
    }
    }
    // The simulation's collision margins and float rounding stay inside this slack.
    radius += 0.05f + radius * 1e-4f;
    return {t.position() + t.rotation() * offset, radius};
}

void Collider::ShapeChanged() {
    if (_joined) _physics->ColliderShapeChanged(*this);
}

void Collider::Awake() { _physics = &PhysicsWorld::Of(gameObject().world()); }

void Collider::OnEnable() {
    _joined = true;
    _physics->AddCollider(*this);
}

void Collider::OnDisable() {
    if (!_joined) return;
    _joined = false;
    _physics->RemoveCollider(*this);
}

// The nearest body up the hierarchy may differ under the new parent, so the collider leaves and
// joins again.
void Collider::OnTransformParentChanged() {
    if (!_joined) return;
    _physics->RemoveCollider(*this);
    _physics->AddCollider(*this);
}

} // namespace Engine
