// Enter callbacks: once per touch, to both sides, to the body's object, to disabled components, and
// safe against callbacks that destroy or deactivate what they touched.

#include "platform/physics/PhysicsScene.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

// Each log holds the names of the objects its side was told about, so its length counts the enter
// calls. Lying on the ground for many steps must add no further entry.
TEST(ContactCallbacks, EnterOncePerTouchOnBothSidesAndAgainAfterSeparating) {
    TestWorld w;
    auto* groundLog = Ground(w)->AddComponent<ContactLog>();
    GameObject* ball = Ball(w, "ball", {0.0f, 2.0f, 0.0f});
    auto* ballLog = ball->AddComponent<ContactLog>();
    Steps(w, 150);   // falls, lands, rests
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(ballLog->collisions, std::vector<std::string>{"ground"});
    EXPECT_EQ(groundLog->collisions, std::vector<std::string>{"ball"});

    // Lifting the ball through its transform ends the touch, so the second landing counts as a new
    // one.
    ball->transform().SetPosition({0.0f, 3.0f, 0.0f});
    Steps(w, 150);
    EXPECT_EQ(ballLog->collisions.size(), 2u);
    EXPECT_EQ(groundLog->collisions.size(), 2u);
    // Contact between two solid colliders must not be reported as a trigger as well.
    EXPECT_TRUE(ballLog->triggers.empty());
}

TEST(ContactCallbacks, CollisionDescribesTheOtherSideAndTheContact) {
    TestWorld w;
    GameObject* ground = Ground(w);
    auto* groundLog = ground->AddComponent<ContactLog>();
    // Leaves a gap of 0.1 under the ball, which speed 5 closes in about one 0.02 s step. The
    // impact speed therefore stays close to 5 and the bounds of 4.5 below hold.
    GameObject* ball = Ball(w, "ball", {0.0f, 0.6f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetVelocity({0.0f, -5.0f, 0.0f});
    auto* ballLog = ball->AddComponent<ContactLog>();
    Steps(w, 10);
    // Asserted rather than expected, because front() on an empty vector is undefined.
    ASSERT_EQ(ballLog->details.size(), 1u);
    const Collision& seenByBall = ballLog->details.front();
    EXPECT_EQ(seenByBall.collider, ground->GetComponent<Collider>());
    // The ground has no Rigidbody, so the ball is given null here, while the ground is given the
    // ball's body.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.transform, &ground->transform());
    // The velocity is that of the other side relative to the receiver: 0 - (-5) = 5 for the ball,
    // and about -5 for the ground.
    EXPECT_GT(seenByBall.relativeVelocity.y, 4.5f);   // the ground comes up at the ball
    ASSERT_FALSE(seenByBall.contacts.empty());
    // The normal points towards the receiver, so it is up for the ball and down for the ground.
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0.0f, 0.1f);
    EXPECT_EQ(seenByBall.contacts[0].thisCollider, ball->GetComponent<Collider>());

    ASSERT_EQ(groundLog->details.size(), 1u);
    const Collision& seenByGround = groundLog->details.front();
    EXPECT_EQ(seenByGround.rigidbody, body);
    EXPECT_LT(seenByGround.relativeVelocity.y, -4.5f);
    EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST(ContactCallbacks, TriggerEnterReachesBothSidesAndStopsNothing) {
    TestWorld w;
    GameObject* zone = Block(w, "zone", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    // Turns the block into a zone that reports overlap without pushing back. It spans y from -0.5
    // to 0.5, right in the ball's path.
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* ball = Ball(w, "ball", {0.0f, 3.0f, 0.0f});
    auto* ballLog = ball->AddComponent<ContactLog>();
    Steps(w, 60);
    EXPECT_EQ(zoneLog->triggers, std::vector<std::string>{"ball"});
    EXPECT_EQ(ballLog->triggers, std::vector<std::string>{"zone"});
    EXPECT_TRUE(zoneLog->collisions.empty());
    // Ending well below the zone also shows that the ball passed right through, and the logs above
    // still hold one entry for each side.
    EXPECT_LT(ball->transform().position().y, -3.0f);   // fell through
}

TEST(ContactCallbacks, KinematicBodyEntersAStaticTrigger) {
    TestWorld w;
    GameObject* zone = Block(w, "heal", {5.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* plane = Ball(w, "plane", Vector3::zero);
    // A kinematic body is not driven by forces, so the plane moves just as the loop moves its
    // transform.
    plane->GetComponent<Rigidbody>()->SetIsKinematic(true);
    // Forty moves of 0.25 take the plane from x = 0 to 10, right across the zone between 4 and 6.
    // Stepping after each move lets the simulation see the overlap; one jump to the end would pass
    // over it.
    for (int i = 0; i < 40; ++i) {
        plane->transform().Translate({0.25f, 0.0f, 0.0f}, Space::World);
        Steps(w, 1);
    }
    EXPECT_EQ(zoneLog->triggers, std::vector<std::string>{"plane"});
}

TEST(ContactCallbacks, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    TestWorld w;
    Ground(w);
    GameObject* jet = w.Create("jet");
    jet->transform().SetPosition({0.0f, 3.0f, 0.0f});
    // The body has no collider on its own object, so each touch of the jet comes through the wing.
    jet->AddComponent<Rigidbody>();
    auto* jetLog = jet->AddComponent<ContactLog>();
    GameObject* wing = w.Create("wing", &jet->transform());
    wing->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    wing->AddComponent<SphereCollider>();
    auto* wingLog = wing->AddComponent<ContactLog>();
    Steps(w, 150);
    // The touch is delivered to the collider's object and to the body's object, once each, and
    // both are told of the ground.
    EXPECT_EQ(jetLog->collisions, std::vector<std::string>{"ground"});
    EXPECT_EQ(wingLog->collisions, std::vector<std::string>{"ground"});
    // The child sphere carries the body: it rests on the ground, the parent one unit above it.
    EXPECT_NEAR(jet->transform().position().y, 1.5f, 0.05f);
    EXPECT_EQ(wing->GetComponent<Collider>()->attachedRigidbody(), jet->GetComponent<Rigidbody>());
}

TEST(ContactCallbacks, DisabledComponentsReceiveThemToo) {
    TestWorld w;
    Ground(w);
    GameObject* ball = Ball(w, "ball", {0.0f, 1.0f, 0.0f});
    auto* log = ball->AddComponent<ContactLog>();
    // The enabled flag does not hold back contact callbacks, so the log must fill all the same.
    log->SetEnabled(false);
    Steps(w, 60);
    EXPECT_EQ(log->collisions, std::vector<std::string>{"ground"});
}

TEST(ContactCallbacks, DestroyingBothSidesInACallbackIsSafe) {
    TestWorld w;
    GameObject* ground = Ground(w);
    int groundHeard = 0;
    ground->AddComponent<ContactLog>()->onCollision = [&](const Collision&) { ++groundHeard; };
    GameObject* ball = Ball(w, "ball", {0.0f, 1.0f, 0.0f});
    auto* ballLog = ball->AddComponent<ContactLog>();
    // The refs turn false once their objects are destroyed, so the test can ask about them later
    // without touching a dead pointer.
    Ref<GameObject> groundRef(ground), ballRef(ball);
    ballLog->onCollision = [&](const Collision& c) {
        // From the ball's side the collision's gameObject is the ground, so this one callback
        // destroys both ends of the contact being reported.
        Object::Destroy(c.gameObject);
        Object::Destroy(ballRef.get());
    };
    Steps(w, 60);
    EXPECT_FALSE(groundRef);
    EXPECT_FALSE(ballRef);
    // The ground still heard of the touch: destruction waits for the end of the frame.
    EXPECT_EQ(groundHeard, 1);
    // The ray runs through the places of both the ball and the ground, so a miss shows that both
    // colliders have left the scene.
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down, 100.0f));
    // Further steps must not stumble over the contact whose two sides are gone.
    Steps(w, 10);
}

// Unlike destruction, deactivation works at once, even between the two halves of one touch. The
// order in which the sides are told is left open, so both carry the same callback.
TEST(ContactCallbacks, DeactivatingTheOtherSideInACallbackSkipsItAndRemovesIt) {
    TestWorld w;
    GameObject* crate = Block(w, "crate", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f});
    auto* crateLog = crate->AddComponent<ContactLog>();
    GameObject* ball = Ball(w, "ball", {0.0f, 2.0f, 0.0f});
    auto* ballLog = ball->AddComponent<ContactLog>();
    // Whichever side hears first deactivates the other, which then hears nothing.
    int calls = 0;
    ballLog->onCollision = [&](const Collision& c) {
        ++calls;
        c.gameObject->SetActive(false);
    };
    crateLog->onCollision = [&](const Collision& c) {
        ++calls;
        c.gameObject->SetActive(false);
    };
    Steps(w, 60);
    // One call means that the second side was skipped; two would mean that an inactive object was
    // still told.
    EXPECT_EQ(calls, 1);
    // Not both may be active, whichever side was told first.
    EXPECT_FALSE(crate->activeInHierarchy() && ball->activeInHierarchy());
    Steps(w, 60);   // whatever remains keeps simulating without the other
    EXPECT_EQ(calls, 1);
}

TEST(ContactCallbacks, DeactivationRemovesTheBodyAndReactivationTouchesAgain) {
    TestWorld w;
    auto* groundLog = Ground(w)->AddComponent<ContactLog>();
    // With radius 0.5 the ball starts out touching the ground, so the first enter comes within a
    // few steps.
    GameObject* ball = Ball(w, "ball", {0.0f, 0.5f, 0.0f});
    Steps(w, 10);
    ASSERT_EQ(groundLog->collisions.size(), 1u);
    ball->SetActive(false);
    // The ray ends at y = 0.5. It can reach the ball, whose top is at 1, but not the ground at 0,
    // so the result speaks for the ball alone. No step is needed before the query.
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down, 4.5f));
    Steps(w, 10);
    ball->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down, 4.5f));
    Steps(w, 10);
    // Going inactive ended the touch, so coming back on the same spot counts as a new one.
    EXPECT_EQ(groundLog->collisions.size(), 2u);
}

TEST(ContactCallbacks, AThrowingCallbackIsLoggedAndTheOtherSideStillHears) {
    class Thrower : public Component {
    public:
        // Thrown from inside the delivery of a contact: the exception must be caught for this one
        // callback, or the ground's log would stay empty and the steps would fail.
        void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
    };
    TestWorld w;
    auto* groundLog = Ground(w)->AddComponent<ContactLog>();
    GameObject* ball = Ball(w, "ball", {0.0f, 1.0f, 0.0f});
    ball->AddComponent<Thrower>();
    std::string reported;
    // Keeps the text that says where the failure happened, which should name both the callback and
    // the object.
    w->onUncaughtFailure = [&](std::string_view where, std::string_view) { reported = where; };
    Steps(w, 60);
    EXPECT_EQ(groundLog->collisions.size(), 1u);
    EXPECT_TRUE(w.log().Contains("OnCollisionEnter"));
    EXPECT_NE(reported.find("OnCollisionEnter on 'ball'"), std::string::npos);
}

} // namespace
} // namespace Engine::Testing

namespace Engine::Testing {
namespace {

TEST(ContactCallbacks, ATriggerRidingOnABodyFollowsItAndIgnoresItsOwnBody) {
    TestWorld w;
    // One unit thick around z = 10, so its near face is at 9.5.
    auto* wallLog = Block(w, "wall", {0.0f, 0.0f, 10.0f}, {4.0f, 4.0f, 1.0f})->AddComponent<ContactLog>();
    GameObject* jet = Ball(w, "jet", Vector3::zero);
    auto* body = jet->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    auto* jetLog = jet->AddComponent<ContactLog>();
    GameObject* sensor = w.Create("sensor", &jet->transform());
    // Centre 3 ahead of the jet with radius 1, so the sensor reaches 4 ahead while the jet's own
    // ball reaches 0.5.
    sensor->transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
    auto* sensorCollider = sensor->AddComponent<SphereCollider>();
    sensorCollider->SetRadius(1.0f);
    sensorCollider->SetIsTrigger(true);
    auto* sensorLog = sensor->AddComponent<ContactLog>();
    // The sensor has no Rigidbody of its own and so belongs to the jet's body. Its overlaps with
    // that body's other collider must not be reported.
    EXPECT_EQ(sensorCollider->attachedRigidbody(), body);
    body->SetVelocity({0.0f, 0.0f, 5.0f});
    Steps(w, 60);   // jet at z = 6: the sensor (reaching to z = 10) is in the wall, the jet is not
    EXPECT_EQ(sensorLog->triggers, std::vector<std::string>{"wall"});
    EXPECT_EQ(jetLog->triggers, std::vector<std::string>{"wall"});   // the body's object hears it too
    // The wall is told of the object that holds the trigger collider, not of the one that holds
    // the body.
    EXPECT_EQ(wallLog->triggers, std::vector<std::string>{"sensor"});
    EXPECT_TRUE(jetLog->collisions.empty());
    EXPECT_NEAR(jet->transform().position().z, 6.0f, 1e-3f);   // its own trigger never held it back
    Steps(w, 60);
    // Another 60 steps would take the jet to z = 12, but its ball meets the wall's face when its
    // centre is at 9. The jet's solid collider therefore reports a collision of its own, apart
    // from the trigger.
    EXPECT_EQ(jetLog->collisions, std::vector<std::string>{"wall"});
}

} // namespace
} // namespace Engine::Testing
