// Raycast, OverlapSphere and IgnoreCollision.

#include "platform/physics/PhysicsScene.h"

#include "platform/math/Random.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace Engine::Testing {
namespace {

// Each test builds a small world, runs static Physics queries or steps the simulation, and
// compares the outcome with positions worked out by hand or by a brute-force loop. Ray tests check
// what a hit names and where it lies, including after transform writes and steps. Ignore and group
// tests let bodies fly or fall and judge by where they end up, some also by what a ContactLog
// recorded. Two seeded random tests compare many rays with an independent answer: a ball-by-ball
// calculation for Raycast, and Raycast itself for the cheaper RayMayMeet.
TEST(PhysicsRaycast, ReportsTheNearestHitAndMissesWhatIsOutOfReach) {
    TestWorld w;
    GameObject* near = Block(w, "near", {0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f});
    Block(w, "far", {0.0f, 0.0f, 10.0f}, {1.0f, 1.0f, 1.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward * 3.0f, &hit));
    EXPECT_EQ(hit.collider, near->GetComponent<Collider>());
    EXPECT_EQ(hit.transform, &near->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_EQ(hit.point, Vector3(0.0f, 0.0f, 4.5f));
    EXPECT_EQ(hit.normal, Vector3::back);

    EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, 4.6f));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, 4.4f));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::back));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::zero));
    EXPECT_FALSE(Physics::Raycast({0.0f, 2.0f, 0.0f}, Vector3::forward));
}

// A hit on a child's collider names that collider, but the rigidbody and the transform are those
// of the parent that carries the body.
TEST(PhysicsRaycast, NamesTheChildColliderAndItsBody) {
    TestWorld w;
    GameObject* jet = w.Create("jet");
    auto* body = jet->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    jet->AddComponent<SphereCollider>();
    GameObject* tail = w.Create("tail", &jet->transform());
    tail->transform().SetLocalPosition({0.0f, 0.0f, -3.0f});
    auto* tailCollider = tail->AddComponent<BoxCollider>();
    // The scale is set after the collider was added, so the shape has to follow later scale
    // changes.
    tail->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10.0f, 0.0f, -3.0f}, Vector3::left, &hit));
    EXPECT_EQ(hit.collider, tailCollider);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.transform, &jet->transform());
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);   // the box is 2 wide at scale 2
}

// No step runs in this test, so each ray has to pick up the transform writes made since the one
// before it.
TEST(PhysicsRaycast, SeesMovedSceneryAndBodiesBeforeTheNextStep) {
    TestWorld w;
    GameObject* wall = Block(w, "wall", {0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f});
    GameObject* drone = Ball(w, "drone", {0.0f, 0.0f, 20.0f});
    drone->GetComponent<Rigidbody>()->SetIsKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, &hit));
    EXPECT_EQ(hit.transform, &wall->transform());
    // At 30 the wall is behind the drone at 20, which becomes the nearest hit.
    wall->transform().SetPosition({0.0f, 0.0f, 30.0f});
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, &hit));
    EXPECT_EQ(hit.transform, &drone->transform());
    drone->transform().SetPosition({0.0f, 0.0f, 40.0f});
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, &hit));
    // With the drone at 40 the wall is nearest again, its near face at 30 - 0.5 = 29.5.
    EXPECT_NEAR(hit.distance, 29.5f, 1e-3f);
}

// Fights are flown thousands of units from the origin, where a ray that passes a round by a few
// centimetres, through a corner of its box, must not hit it (somewhere far down the ray), and one
// that clips it hits it where it enters.
TEST(PhysicsRaycast, PassesBesideASmallBallFarFromTheOrigin) {
    TestWorld w;
    const Vector3 centre{0.0f, 300.0f, -14000.0f};
    GameObject* round = w.Create("round");
    round->transform().SetPosition(centre);
    round->AddComponent<SphereCollider>()->SetRadius(0.3f);
    int wrongHits = 0;
    for (int i = 0; i < 200; ++i) {
        const float turn = static_cast<float>(i) * 0.01f;
        const Vector3 direction = Vector3{Mathf::Sin(turn) * 0.2f, 0.002f, 1.0f}.normalized();
        // This vector and its cross product with the direction span the plane across the ray;
        // their normalized sum points diagonally, toward a corner of the ball's box.
        const Vector3 side = Vector3::Cross(Vector3::up, direction).normalized();
        const Vector3 corner = (side + Vector3::Cross(direction, side)).normalized();
        for (const float reach : {600.0f, 2000.0f}) {
            RaycastHit hit;
            // At 0.4 off the centre the ray clears the 0.3 radius, yet its offset along each of
            // the two axes is only about 0.4 / sqrt(2) = 0.28, so it still runs through the box.
            wrongHits += Physics::Raycast(centre + corner * 0.4f - direction * 66.0f, direction, reach, &hit);
            // Clipping it 0.2 off its centre: it enters sqrt(0.3² - 0.2²) before the closest point.
            ASSERT_TRUE(Physics::Raycast(centre + corner * 0.2f - direction * 66.0f, direction, reach, &hit));
            // The entry is expected at about 66 - 0.224 = 65.776. Floats near 14000 are spaced
            // about 0.001 apart, so the tolerance is wider than in the tests near the origin.
            EXPECT_NEAR(hit.distance, 66.0f - Mathf::Sqrt(0.05f), 0.05f);
        }
    }
    EXPECT_EQ(wrongHits, 0);
}

// A push acts in the solver, after Bullet has boxed the body for the step; the ray after the step
// finds the body where it ended up, not where it was boxed.
TEST(PhysicsRaycast, SeesABodyWhereItsStepLeftIt) {
    TestWorld w;
    GameObject* ball = Ball(w, "ball", Vector3::zero);
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    Steps(w, 1);
    // At mass 1 and a step of 0.02 s the force adds 200 units per second, which moves the ball 200
    // * 0.02 = 4 units.
    body->AddForce({10000.0f, 0.0f, 0.0f});   // 4 units in one step
    Steps(w, 1);
    const Vector3 at = ball->transform().position();
    // If the push had not carried the ball well away from its start, the ray below would prove
    // nothing.
    ASSERT_GT(at.x, 3.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(at + Vector3::up * 10.0f, Vector3::down, &hit));
    EXPECT_EQ(hit.transform, &ball->transform());
    EXPECT_NEAR(hit.distance, 9.5f, 1e-2f);
}

TEST(PhysicsOverlapSphere, ReportsEveryColliderOnceIncludingTriggers) {
    TestWorld w;
    GameObject* twin = Block(w, "twin", {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto* second = twin->AddComponent<SphereCollider>();
    second->SetCenter({0.0f, 1.0f, 0.0f});
    GameObject* zone = Block(w, "zone", {-2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    GameObject* body = Ball(w, "body", {0.0f, 0.0f, 2.0f});
    Block(w, "far", {0.0f, 0.0f, -10.0f}, {1.0f, 1.0f, 1.0f});

    auto found = Physics::OverlapSphere(Vector3::zero, 3.0f);
    auto countOn = [&](GameObject* g) {
        return std::count_if(found.begin(), found.end(), [&](Collider* c) { return &c->gameObject() == g; });
    };
    // The four are the twin's box and sphere, the trigger zone and the ball; the far block starts
    // 9.5 units away.
    EXPECT_EQ(found.size(), 4u);
    EXPECT_EQ(countOn(twin), 2);
    EXPECT_EQ(countOn(zone), 1);
    EXPECT_EQ(countOn(body), 1);

    // A sphere that only reaches the twin's box, not its raised sphere.
    found = Physics::OverlapSphere({2.0f, -1.0f, 0.0f}, 0.6f);
    // The query reaches up to y = -0.4, just past the box's underside at -0.5, while the raised
    // sphere starts at y = 0.5.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], twin->GetComponent<BoxCollider>());
    EXPECT_TRUE(Physics::OverlapSphere({0.0f, 50.0f, 0.0f}, 1.0f).empty());
}

// The same shot is fired twice, with the pair ignored and not, so the second run shows that the
// block really stops it.
TEST(PhysicsIgnoreCollision, AProjectilePassesThroughTheColliderItIgnores) {
    for (const bool ignore : {true, false}) {
        SCOPED_TRACE(ignore);
        TestWorld w;
        GameObject* owner = Block(w, "owner", {0.0f, 0.0f, 3.0f}, {4.0f, 4.0f, 1.0f});
        auto* ownerLog = owner->AddComponent<ContactLog>();
        GameObject* shot = Ball(w, "shot", Vector3::zero, 0.05f);
        auto* body = shot->GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity({0.0f, 0.0f, 150.0f});
        Physics::IgnoreCollision(shot->GetComponent<Collider>(), owner->GetComponent<Collider>(), ignore);
        // The pair is asked for in the opposite order to the call above, since ignoring has no
        // direction.
        EXPECT_EQ(Physics::GetIgnoreCollision(owner->GetComponent<Collider>(), shot->GetComponent<Collider>()), ignore);
        Steps(w, 10);
        if (ignore) {
            // Ten steps of 3 units carry an unhindered shot to about z = 30.
            EXPECT_GT(shot->transform().position().z, 20.0f);
            EXPECT_TRUE(ownerLog->collisions.empty());
        } else {
            EXPECT_LT(shot->transform().position().z, 3.0f);
            EXPECT_EQ(ownerLog->collisions, std::vector<std::string>{"shot"});
        }
    }
}

// Two bodies pass through each other only when they share a group other than 0. Group 0 means no
// group: two bodies left at 0 still collide, and so does a grouped body with an ungrouped one.
TEST(PhysicsCollisionGroup, BodiesOfOneGroupPassThroughEachOtherAndOthersStillMeet) {
    struct Case {
        int groupA, groupB;
        bool pass;
    };
    for (const Case c : {Case{3, 3, true}, Case{3, 4, false}, Case{0, 0, false}, Case{3, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.groupA << " against " << c.groupB);
        TestWorld w;
        GameObject* a = Ball(w, "a", {0.0f, 0.0f, -2.0f});
        GameObject* b = Ball(w, "b", {0.0f, 0.0f, 2.0f});
        auto* logA = a->AddComponent<ContactLog>();
        for (auto [g, group, speed] : {std::tuple{a, c.groupA, 20.0f}, std::tuple{b, c.groupB, -20.0f}}) {
            auto* body = g->GetComponent<Rigidbody>();
            body->SetUseGravity(false);
            body->SetVelocity({0.0f, 0.0f, speed});
            body->SetCollisionGroup(group);
        }
        Steps(w, 25);   // half a second: 10 units each way, through each other's start
        if (c.pass) {
            // Unhindered, a goes from -2 to about 8 and b from 2 to about -8.
            EXPECT_GT(a->transform().position().z, 5.0f);
            EXPECT_LT(b->transform().position().z, -5.0f);
            EXPECT_TRUE(logA->collisions.empty());
        } else {
            EXPECT_LT(a->transform().position().z, b->transform().position().z) << "they met and bounced";
            EXPECT_EQ(logA->collisions, std::vector<std::string>{"b"});
        }
    }
}

TEST(PhysicsIgnoreCollision, WorksForChildCollidersAndCanBeUndone) {
    TestWorld w;
    Ground(w);
    GameObject* jet = w.Create("jet");
    jet->transform().SetPosition({0.0f, 3.0f, 0.0f});
    jet->AddComponent<Rigidbody>();
    GameObject* gear = w.Create("gear", &jet->transform());
    gear->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    auto* wheel = gear->AddComponent<SphereCollider>();
    jet->AddComponent<SphereCollider>();   // the fuselage, at the body's origin
    // The ground's box is the only BoxCollider in this world, so the lookup by type finds it.
    Physics::IgnoreCollision(wheel, Object::FindObjectOfType<BoxCollider>());
    Steps(w, 100);
    // The wheel's underside lies 1.5 below the body's origin and the fuselage's 0.5 below it, so
    // the resting height tells which of the two carries the jet.
    EXPECT_NEAR(jet->transform().position().y, 0.5f, 0.05f);   // rests on the fuselage, wheel sunk
    Physics::IgnoreCollision(wheel, Object::FindObjectOfType<BoxCollider>(), false);
    // Lifted clear first, because the wheel is sunk in the ground at this point and now collides
    // with it again.
    jet->transform().SetPosition({0.0f, 3.0f, 0.0f});
    Steps(w, 100);
    EXPECT_NEAR(jet->transform().position().y, 1.5f, 0.05f);   // the wheel holds it up again
}

} // namespace
} // namespace Engine::Testing

namespace Engine::Testing {
namespace {

TEST(PhysicsRaycast, StartingInsideAColliderDoesNotHitIt) {
    // Aim rays start at the aircraft's own position, inside its collider.
    TestWorld w;
    Ball(w, "jet", Vector3::zero, 2.0f)->GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* target = Block(w, "target", {0.0f, 0.0f, 20.0f}, {1.0f, 1.0f, 1.0f});
    RaycastHit hit;
    // The ray leaves the ball of radius 2 from within and has to go on to the block instead of
    // reporting the ball at distance zero.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, &hit));
    EXPECT_EQ(hit.transform, &target->transform());
}

// A crowd of balls over a few hundred units with the ground under them, as a fight spreads over
// the broadphase's cells: every ray, long or short, from inside the crowd or beside it, meets the
// nearest ball on its way or else the ground, as working it out ball by ball says.
TEST(PhysicsRaycast, MeetsTheNearestOfACrowdSpreadFarAndWide) {
    TestWorld w;
    // Inside this test the local type hides the Ball helper, so the spheres are built by hand
    // below, without a Rigidbody.
    struct Ball {
        Vector3 centre;
        float radius;
        const Collider* collider;
    };
    RandomGenerator random(5);
    std::vector<Ball> balls;
    for (int i = 0; i < 300; ++i) {
        const Vector3 at{random.Range(-300.0f, 300.0f), random.Range(5.0f, 80.0f), random.Range(-300.0f, 300.0f)};
        const float radius = random.Range(0.5f, 6.0f);
        GameObject* g = w.Create("ball");
        g->transform().SetPosition(at);
        auto* collider = g->AddComponent<SphereCollider>();
        collider->SetRadius(radius);
        balls.push_back({at, radius, collider});
    }
    // Centred at -0.5 with a height of 1, the block has its top face at y = 0, which the ground
    // calculation below relies on.
    const Collider* ground = Block(w, "ground", {0.0f, -0.5f, 0.0f}, {2000.0f, 1.0f, 2000.0f})->GetComponent<Collider>();
    int ballHits = 0;
    for (int i = 0; i < 600; ++i) {
        const Vector3 origin{random.Range(-400.0f, 400.0f), random.Range(1.0f, 100.0f), random.Range(-400.0f, 400.0f)};
        // Half of them aimed at some ball, past others on the way.
        const Ball& aimed = balls[static_cast<size_t>(random.Range(0, static_cast<int>(balls.size())))];
        const Vector3 direction = i % 2 ? (aimed.centre + random.InsideUnitSphere() * 8.0f - origin).normalized()
                                        : random.OnUnitSphere();
        const float reach = i % 4 == 0 ? Mathf::Infinity : random.Range(1.0f, 800.0f);
        // Nearest and second-nearest entry along the ray; a ray starting inside a ball passes out of it.
        float nearest = reach, second = reach;
        const Collider* expected = nullptr;
        // Keeps the two smallest entry distances. Both start at the reach, so anything beyond it
        // is never expected. With a reach of 100 and offers of 40 and then 25, nearest ends at 25
        // and second at 40.
        auto offer = [&](float t, const Collider* c) {
            if (t >= nearest) {
                second = std::min(second, t);
                return;
            }
            second = nearest;
            nearest = t;
            expected = c;
        };
        for (const Ball& b : balls) {
            const Vector3 m = origin - b.centre;
            const float along = Vector3::Dot(m, direction);
            const float outside = m.sqrMagnitude() - b.radius * b.radius;
            // Solves for where the ray crosses the sphere's surface; a negative value means it
            // passes beside. For a ball of radius 2 lying 10 straight ahead, along is -10, outside
            // is 96 and disc is 4, so the entry is at 10 - 2 = 8.
            const float disc = along * along - outside;
            // A positive outside drops balls the ray starts in, and the last condition drops balls
            // behind the origin.
            if (outside > 0.0f && disc >= 0.0f && -along - std::sqrt(disc) >= 0.0f) offer(-along - std::sqrt(disc), b.collider);
        }
        // Origins have y of at least 1, so only a ray heading down can meet the ground's top. From
        // y = 10 with a direction y of -0.5 it does so at t = 20.
        if (direction.y < 0.0f) {
            const float t = -origin.y / direction.y;
            const Vector3 at = origin + direction * t;
            if (std::abs(at.x) < 1000.0f && std::abs(at.z) < 1000.0f) offer(t, ground);
        }
        RaycastHit hit;
        const bool met = Physics::Raycast(origin, direction, reach, &hit);
        SCOPED_TRACE("ray " + std::to_string(i));
        ASSERT_EQ(met, expected != nullptr);
        if (!met) continue;
        EXPECT_NEAR(hit.distance, nearest, 1.0f);   // Bullet places a grazing hit on a ball loosely
        // When two entries lie within the distance tolerance of each other, either collider may be
        // reported, so identity is checked only when the nearest is clearly ahead.
        if (second - nearest > 1.0f) {
            EXPECT_EQ(hit.collider, expected);
        }
        ballHits += hit.collider != ground;
    }
    // Guards against a run in which nearly every ray met the ground or nothing.
    EXPECT_GT(ballHits, 50);
}

// The pre-test may say yes too often, never too rarely: whatever a ray meets, the pre-test let it
// through. Every kind of shape, turned and unevenly scaled, against rays from all around it.
TEST(PhysicsRayMayMeet, NeverRulesOutWhatARaycastMeets) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> build;
    };
    const Case cases[] = {
        {"sphere", [](GameObject& g) { g.AddComponent<SphereCollider>()->SetRadius(1.5f); }},
        {"box", [](GameObject& g) { g.AddComponent<BoxCollider>()->SetSize({4.0f, 0.5f, 2.0f}); }},
        {"offset capsule along x", [](GameObject& g) {
             auto* c = g.AddComponent<CapsuleCollider>();
             c->SetDirection(0);
             c->SetRadius(0.4f);
             c->SetHeight(5.0f);
             c->SetCenter({1.0f, 0.5f, 0.0f});
         }},
        {"mesh", [](GameObject& g) {
             g.AddComponent<MeshCollider>()->SetMesh({{-2, 0, -2}, {3, 0, -1}, {0, 0, 4}, {0, 2.5f, 0}},
                                                     {0, 1, 2, 0, 1, 3, 1, 2, 3, 2, 0, 3});
         }},
        {"height field", [](GameObject& g) {
             g.AddComponent<TerrainCollider>()->SetHeights(3, 3, {0, 1, 0, 2, 3, 1, 0, 1, 0.5f}, 6.0f, 6.0f);
         }},
    };
    RandomGenerator random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        GameObject* g = w.Create(c.name);
        g->transform().SetPosition({3.0f, -2.0f, 1.0f});
        g->transform().SetRotation(Quaternion::Euler(20.0f, 35.0f, -10.0f));
        g->transform().SetLocalScale({1.5f, 0.8f, 1.2f});
        c.build(*g);
        const Collider* collider = g->GetComponent<Collider>();
        // Aimed all over the sphere's neighbourhood, so many rays graze the shape itself.
        const Collider::BoundingSphere bound = collider->boundingSphere();
        int met = 0, ruledOut = 0;
        for (int i = 0; i < 4000; ++i) {
            // At 1.2 to 4 bounding radii from the centre, each origin lies outside the bounding
            // sphere, so no ray starts inside the shape.
            const Vector3 origin = bound.centre + random.OnUnitSphere() * random.Range(1.2f, 4.0f) * bound.radius;
            // The target point may lie up to 1.3 radii from the centre, so some rays aim past the
            // shape. The vector is not normalized, so both calls have to cope with any length.
            const Vector3 toward = bound.centre + random.InsideUnitSphere() * 1.3f * bound.radius - origin;
            const float reach = random.Range(0.5f, 5.0f) * bound.radius;
            RaycastHit hit;
            const bool meets = Physics::Raycast(origin, toward, reach, &hit) && hit.collider == collider;
            const bool may = Physics::RayMayMeet(origin, toward, reach, *collider);
            if (meets) {
                ++met;
                // Only this direction is checked per ray: a pre-test that says yes to a ray that
                // misses costs time, while a wrong no would lose a hit.
                EXPECT_TRUE(may) << "ray " << i;
            }
            ruledOut += !may;
        }
        // Without enough real hits the check inside the loop would hardly ever run.
        EXPECT_GT(met, 200);
        EXPECT_GT(ruledOut, 500) << "the pre-test rules something out";
    }
}

// The ball has radius 1 around z = 10, so its near side is at z = 9. A ray 0.9 to the side still
// meets it, one 1.5 to the side does not, and a reach of 8.5 ends half a unit short.
TEST(PhysicsRayMayMeet, RulesOutRaysThatPassBesideFallShortOrPointAway) {
    TestWorld w;
    GameObject* ball = Ball(w, "ball", {0.0f, 0.0f, 10.0f}, 1.0f);
    const Collider& collider = *ball->GetComponent<Collider>();
    EXPECT_TRUE(Physics::RayMayMeet(Vector3::zero, Vector3::forward, 100.0f, collider));
    EXPECT_TRUE(Physics::RayMayMeet({0.9f, 0.0f, 0.0f}, Vector3::forward * 5.0f, 100.0f, collider)) << "any length";
    EXPECT_FALSE(Physics::RayMayMeet({1.5f, 0.0f, 0.0f}, Vector3::forward, 100.0f, collider)) << "beside";
    EXPECT_FALSE(Physics::RayMayMeet(Vector3::zero, Vector3::forward, 8.5f, collider)) << "short";
    EXPECT_FALSE(Physics::RayMayMeet(Vector3::zero, Vector3::back, 100.0f, collider)) << "away";
    EXPECT_FALSE(Physics::RayMayMeet(Vector3::zero, Vector3::zero, 100.0f, collider)) << "no direction";
    // The origin is inside the ball. Raycast reports no hit on a collider it starts in, so this
    // yes is one of the needless ones the pre-test may give.
    EXPECT_TRUE(Physics::RayMayMeet({0.0f, 0.0f, 10.5f}, Vector3::back, 0.1f, collider)) << "from inside";
}

} // namespace
} // namespace Engine::Testing
