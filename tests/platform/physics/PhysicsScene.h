#pragma once
// Small scene builders and a contact recorder shared by the physics tests.

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/runtime/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/World.h"
#include "support/TestWorld.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::Testing {

// Records every enter callback its object receives, by the other object's name.
class ContactLog : public Component {
public:
    std::vector<std::string> collisions;
    std::vector<std::string> triggers;
    // Filled together with collisions, so entries at the same index belong to the same contact.
    std::vector<Collision> details;
    std::function<void(const Collision&)> onCollision;
    std::function<void(Collider&)> onTrigger;

    // Records before calling the hook and keeps the name as a string, so the entry in collisions
    // stays valid if the hook destroys the other object.
    void OnCollisionEnter(const Collision& c) override {
        collisions.push_back(c.gameObject->name());
        details.push_back(c);
        if (onCollision) onCollision(c);
    }
    void OnTriggerEnter(Collider& other) override {
        triggers.push_back(other.gameObject().name());
        if (onTrigger) onTrigger(other);
    }
};

// One fixed step per frame, so a test can count steps.
inline void Steps(TestWorld& w, int count) {
    for (int i = 0; i < count; ++i) w.Frame(w->fixedDeltaTime());
}

inline GameObject* Ground(TestWorld& w, float top = 0.0f, const std::string& name = "ground") {
    GameObject* g = w.Create(name);
    // Half the one-unit thickness below top, so the upper surface is exactly at top.
    g->transform().SetPosition({0.0f, top - 0.5f, 0.0f});
    g->AddComponent<BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    return g;
}

inline GameObject* Ball(TestWorld& w, const std::string& name, const Vector3& at, float radius = 0.5f) {
    GameObject* g = w.Create(name);
    g->transform().SetPosition(at);
    g->AddComponent<SphereCollider>()->SetRadius(radius);
    g->AddComponent<Rigidbody>();
    return g;
}

inline GameObject* Block(TestWorld& w, const std::string& name, const Vector3& at, const Vector3& size) {
    GameObject* g = w.Create(name);
    g->transform().SetPosition(at);
    g->AddComponent<BoxCollider>()->SetSize(size);
    return g;
}

// A body with two box colliders on children, one behind the other along +z: "front" (its near face
// at z = -1.5 from `at`) and "back" (its far face at z = +1.5), so its shape is a compound.
inline GameObject* TwoPartBody(TestWorld& w, const std::string& name, const Vector3& at, bool kinematic) {
    GameObject* g = w.Create(name);
    g->transform().SetPosition(at);
    auto* body = g->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetIsKinematic(kinematic);
    body->SetMass(1000.0f);
    for (const auto& [part, z] : {std::pair{"front", -1.0f}, std::pair{"back", 1.0f}}) {
        GameObject* child = w.Create(part, &g->transform());
        child->transform().SetLocalPosition({0.0f, 0.0f, z});
        child->AddComponent<BoxCollider>()->SetSize({4.0f, 4.0f, 1.0f});
    }
    return g;
}

} // namespace Engine::Testing
