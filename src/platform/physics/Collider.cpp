#include "platform/physics/Collider.h"

#include "platform/runtime/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/World.h"

#include <algorithm>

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
    if (!CanJoinBody()) return nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->Joined()) return body;
    return nullptr;
}

bool Collider::IsIgnoring(const Collider& other) const {
    return std::find(_ignoring.begin(), _ignoring.end(), other.serial()) != _ignoring.end();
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

void Collider::OnTransformParentChanged() {
    if (!_joined) return;
    _physics->RemoveCollider(*this);
    _physics->AddCollider(*this);
}

} // namespace Engine
