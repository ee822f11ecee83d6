// Body dynamics: gravity, force modes, explosions, drag, kinematic and pose hand-over with Transform.

#include "platform/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine::Testing {
namespace {

struct GravityCase {
    bool useGravity;
    Vector3 gravity;
    Vector3 velocityAfterOneSecond;
};

TEST(RigidbodyGravity, FollowsTheFlagAndTheWorldSetting) {
    const GravityCase cases[] = {
        {true, {0.0f, -9.81f, 0.0f}, {0.0f, -9.81f, 0.0f}},
        {false, {0.0f, -9.81f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {true, {2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "useGravity " << c.useGravity << " gravity.x " << c.gravity.x);
        TestWorld w;
        // A new world starts from the default again, so gravity set by the previous case must not
        // carry over.
        EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
        Physics::SetGravity(c.gravity);
        auto* body = Ball(w, "ball", {0.0f, 10.0f, 0.0f})->GetComponent<Rigidbody>();
        body->SetUseGravity(c.useGravity);
        Steps(w, 50);
        EXPECT_NEAR(body->velocity().x, c.velocityAfterOneSecond.x, 0.01f);
        EXPECT_NEAR(body->velocity().y, c.velocityAfterOneSecond.y, 0.01f);
        // Semi-implicit Euler over 50 steps of 0.02 s: the drop is g·dt²·(50·51/2).
        const float drop = c.useGravity ? -c.gravity.y * 0.02f * 0.02f * 1275.0f : 0.0f;
        // For 9.81 the drop is 9.81 × 0.0004 × 1275 = 5.003, leaving the ball at about 4.997. The
        // continuous formula would give a drop of 4.905, which this tolerance rejects.
        EXPECT_NEAR(body->transform().position().y, 10.0f - drop, 1e-3f);
    }
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;   // after one 0.02 s step, mass 2, push of 4
};

TEST(RigidbodyForces, EachModeScalesByMassAndTimeAsDocumented) {
    const ForceCase cases[] = {
        {ForceMode::Force, 4.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 4.0f * 0.02f},
        {ForceMode::Impulse, 4.0f / 2.0f},
        {ForceMode::VelocityChange, 4.0f},
    };
    // A mass of 2 and a push of 4 give speeds of 0.04, 0.08, 2 and 4, so no two modes can be
    // confused.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TestWorld w;
        auto* body = Ball(w, "ball", {0.0f, 0.0f, 0.0f})->GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetMass(2.0f);
        body->AddForce({4.0f, 0.0f, 0.0f}, c.mode);
        Steps(w, 1);
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f);
        // A force lasts one step only.
        Steps(w, 1);
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f);
    }
}

TEST(RigidbodyForces, AngularVelocityTurnsTheTransformAboutTheAxis) {
    TestWorld w;
    auto* body = Ball(w, "ball", {0.0f, 0.0f, 0.0f})->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    // Angular drag would slow the spin, and 25 steps would then fall short of the quarter turn.
    body->SetAngularDrag(0.0f);
    body->AddTorque({0.0f, Mathf::PI, 0.0f}, ForceMode::VelocityChange);   // half a turn per second
    Steps(w, 25);
    const Vector3 forward = body->transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 0.01f);   // a quarter turn about +y takes the nose from +z to +x
    EXPECT_NEAR(forward.z, 0.0f, 0.01f);
    EXPECT_NEAR(body->angularVelocity().y, Mathf::PI, 1e-4f);
}

TEST(RigidbodyForces, FreezeRotationIgnoresTorques) {
    TestWorld w;
    auto* body = Ball(w, "ball", {0.0f, 0.0f, 0.0f})->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    body->AddTorque({0.0f, 50.0f, 0.0f}, ForceMode::Impulse);
    Steps(w, 10);
    // Compared with the exact identity, so the body must not pick up a turn and lose it again
    // later.
    EXPECT_EQ(body->transform().rotation(), Quaternion::identity);
}

TEST(RigidbodyForces, KinematicBodiesIgnoreForcesAndGravity) {
    TestWorld w;
    auto* body = Ball(w, "ball", {0.0f, 3.0f, 0.0f})->GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    // On a dynamic body this push would mean a climb of about 20 units in ten steps.
    body->AddForce({0.0f, 100.0f, 0.0f}, ForceMode::VelocityChange);
    Steps(w, 10);
    EXPECT_EQ(body->transform().position(), Vector3(0.0f, 3.0f, 0.0f));
}

struct ExplosionCase {
    Vector3 at;
    float expectedSpeed;    // impulse 100 at the centre, radius 5, mass 1
    float expectedRise;     // y / |v| of the push
};

// The expected speed is 100 × (1 - distance / 5) at mass 1: 80 at distance 1, 40 at 3 and 2 at
// 4.9. Distance runs to the ball's centre and not to its surface, as the 4.9 case shows.
TEST(RigidbodyExplosion, FallsOffLinearlyToNothingAtTheRadius) {
    const float s = std::sqrt(0.5f);
    const ExplosionCase cases[] = {
        {{1.0f, 0.0f, 0.0f}, 80.0f, 0.0f},
        {{3.0f, 0.0f, 0.0f}, 40.0f, 0.0f},
        {{0.0f, 0.0f, -4.9f}, 2.0f, 0.0f},
        {{6.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
        {{0.0f, 0.0f, 5.1f}, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.x + c.at.z);
        TestWorld w;
        auto* body = Ball(w, "ball", c.at, 0.1f)->GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->AddExplosionForce(100.0f, Vector3::zero, 5.0f, 0.0f, ForceMode::Impulse);
        // Read with no step in between, so the impulse must act on the velocity at once.
        EXPECT_NEAR(body->velocity().magnitude(), c.expectedSpeed, 1e-3f);
        EXPECT_NEAR(body->velocity().y, c.expectedRise, 1e-3f);
    }
    // The upwards modifier lowers the point the push comes from, so it lifts.
    TestWorld w;
    auto* body = Ball(w, "ball", {3.0f, 0.0f, 0.0f}, 0.1f)->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    // The modifier moves the origin of the push down to (0, -3, 0), so the ball at (3, 0, 0) is
    // pushed along (1, 1, 0). The strength still falls off from the real centre: distance 3 gives
    // 40, which s = 0.707 splits evenly into x and y.
    body->AddExplosionForce(100.0f, Vector3::zero, 5.0f, 3.0f, ForceMode::Impulse);
    EXPECT_NEAR(body->velocity().x, 40.0f * s, 1e-3f);
    EXPECT_NEAR(body->velocity().y, 40.0f * s, 1e-3f);
}

TEST(RigidbodyDrag, ShrinksVelocityByOneOverOnePlusDragTimesStep) {
    TestWorld w;
    auto* body = Ball(w, "ball", Vector3::zero)->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(5.0f);
    body->SetVelocity({10.0f, 0.0f, 0.0f});
    Steps(w, 1);
    // Dividing gives 10 / 1.1 = 9.09, where a plain factor of 1 - 0.1 would give 9.
    EXPECT_NEAR(body->velocity().x, 10.0f / (1.0f + 5.0f * 0.02f), 1e-3f);
}

TEST(RigidbodyPose, TransformWritesMoveTheBodyAndKeepItsVelocity) {
    TestWorld w;
    auto* body = Ball(w, "ball", Vector3::zero)->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0.0f, 0.0f, 10.0f});
    Steps(w, 5);
    EXPECT_NEAR(body->position().z, 1.0f, 1e-4f);
    // The write also puts z back to 0, so the one step after it ends at 10 × 0.02 = 0.2 and not at
    // 1.2.
    body->transform().SetPosition({50.0f, 0.0f, 0.0f});
    Steps(w, 1);
    EXPECT_NEAR(body->position().x, 50.0f, 1e-4f);
    EXPECT_NEAR(body->position().z, 0.2f, 1e-4f);
}

TEST(RigidbodyPose, FlightStyleSteeringSetsRotationAndVelocityEachStep) {
    // What the flight model does every fixed step: turn the body, then fly along the nose.
    class Steer : public Component {
    public:
        void FixedUpdate() override {
            auto* body = GetComponent<Rigidbody>();
            body->MoveRotation(body->rotation() * Quaternion::Euler(0.0f, 1.8f, 0.0f));
            // Turning a body does not turn its velocity, so the velocity is rebuilt from the nose
            // direction in each step.
            body->SetVelocity(body->rotation() * Vector3::forward * 20.0f);
        }
    };
    TestWorld w;
    GameObject* jet = Ball(w, "jet", Vector3::zero);
    jet->GetComponent<Rigidbody>()->SetUseGravity(false);
    jet->AddComponent<Steer>();
    Steps(w, 50);   // 90 degrees in total
    EXPECT_NEAR(jet->transform().forward().x, 1.0f, 1e-3f);
    // A quarter circle of length 20: radius 40/π, ending near (r, 0, r).
    const float r = 40.0f / Mathf::PI;
    // Fifty straight moves of 0.4 units only approximate the arc, hence the wide tolerance.
    EXPECT_NEAR(jet->transform().position().x, r, 0.5f);
    EXPECT_NEAR(jet->transform().position().z, r, 0.5f);
}

TEST(RigidbodyPose, KinematicMovesPushDynamicBodies) {
    TestWorld w;
    GameObject* pusher = Block(w, "pusher", {-2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto* kinematic = pusher->AddComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    auto* ball = Ball(w, "ball", {0.0f, 0.0f, 0.0f})->GetComponent<Rigidbody>();
    ball->SetUseGravity(false);
    for (int i = 0; i < 50; ++i) {
        // Each target builds on the position reached in the last step, so a step must follow each
        // move. Fifty moves of 0.1 lead from -2 to 3.
        kinematic->MovePosition(kinematic->position() + Vector3(0.1f, 0.0f, 0.0f));
        Steps(w, 1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 3.0f, 1e-4f);
    // The pusher's front face ends at 3.5 and the ball's radius is 0.5, so its centre belongs at
    // 4.0 or beyond; 0.1 is allowed for contact slack.
    EXPECT_GT(ball->position().x, 3.9f);   // never inside the pusher
    EXPECT_GT(ball->velocity().x, 1.0f);
}

TEST(RigidbodyPose, VelocitySetWhileInactiveIsKeptUntilActivated) {
    TestWorld w;
    GameObject* g = Ball(w, "ball", Vector3::zero);
    auto* body = g->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    g->SetActive(false);
    body->SetVelocity({0.0f, 0.0f, 5.0f});
    Steps(w, 5);
    EXPECT_EQ(g->transform().position(), Vector3::zero);
    g->SetActive(true);
    Steps(w, 5);
    // The first five steps ran while the object was inactive, so just the last five count: 5 ×
    // 0.02 × 5 = 0.5.
    EXPECT_NEAR(g->transform().position().z, 0.5f, 1e-4f);
    g->SetActive(false);   // leaving keeps the motion too
    EXPECT_NEAR(body->velocity().z, 5.0f, 1e-4f);
}

} // namespace
} // namespace Engine::Testing
