// Many seeded changes to the object model in a row — spawning, destroying, (de)activating,
// re-parenting, switching triggers and kinematic bodies — and the simulation always holds exactly
// the colliders that are live, active and enabled, while the steps and their callbacks keep running.

#include "platform/math/Random.h"
#include "platform/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Engine::Testing {
namespace {

// Applies 400 random actions to a pool of objects held through Ref handles and advances the world
// on every third round. After each round it rebuilds the expected collider set from the object
// model and compares it with a very wide overlap query. Most rounds check right after a change
// with no step in between, so queries have to reflect changes before the next step.
TEST(PhysicsChurn, TheSimulationAlwaysHoldsExactlyTheLiveColliders) {
    TestWorld w(42);
    // Without gravity the bodies stay near where they spawn, within 20 units of the origin, and so
    // inside the 1000-unit query below.
    Physics::SetGravity(Vector3::zero);
    std::vector<Ref<GameObject>> objects;
    auto pick = [&]() -> GameObject* {
        if (objects.empty()) return nullptr;
        // The upper bound of the integer range is exclusive, so the draw is a valid index.
        return objects[static_cast<size_t>(Random::Range(0, static_cast<int>(objects.size())))].get();
    };
    for (int round = 0; round < 400; ++round) {
        const int action = Random::Range(0, 9);
        const Vector3 at = Random::insideUnitSphere() * 20.0f;
        GameObject* g = pick();
        switch (action) {
        case 0: objects.emplace_back(Ball(w, "ball", at)); break;
        case 1: objects.emplace_back(Block(w, "box", at, Vector3::one)); break;
        case 2: if (g) Object::Destroy(g); break;
        case 3: if (g) g->SetActive(!g->activeSelf()); break;
        case 4:
            if (GameObject* parent = pick(); g && parent && parent != g)
                g->transform().SetParent(Random::value() < 0.3f ? nullptr : &parent->transform());
            break;
        case 5: if (g) if (auto* c = g->GetComponent<Collider>()) c->SetIsTrigger(!c->isTrigger()); break;
        case 6: if (g) if (auto* b = g->GetComponent<Rigidbody>()) b->SetIsKinematic(!b->isKinematic()); break;
        case 7: if (g) if (auto* b = g->GetComponent<Rigidbody>()) b->SetEnabled(!b->enabled()); break;
        // The callback may destroy the other object in the middle of contact delivery.
        case 8: if (g) g->AddComponent<ContactLog>()->onCollision = [](const Collision& c) {
                    if (Random::value() < 0.2f) Object::Destroy(c.gameObject);
                };
            break;
        }
        if (round % 3 == 0) w.Frame(w->fixedDeltaTime());
        objects.erase(std::remove_if(objects.begin(), objects.end(), [](const Ref<GameObject>& r) { return !r; }),
                      objects.end());

        std::set<Collider*> expected;
        for (const auto& ref : objects)
            if (GameObject* o = ref.get(); o && o->activeInHierarchy())
                for (Collider* c : o->GetComponents<Collider>())
                    if (c->enabled()) expected.insert(c);
        const auto found = Physics::OverlapSphere(Vector3::zero, 1000.0f);
        ASSERT_EQ(std::set<Collider*>(found.begin(), found.end()), expected) << "round " << round;
        // The set comparison would hide a collider reported twice; the raw count does not.
        ASSERT_EQ(found.size(), expected.size());
    }
    // Had the pool died out, the comparisons would have matched empty sets.
    EXPECT_GT(objects.size(), 20u);
}

} // namespace
} // namespace Engine::Testing
