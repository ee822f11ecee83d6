// Fast small bodies never tunnel: a bullet at 150 units per second (3 units per step, three times the
// wall's thickness) always stops at a one-unit wall and reports the hit.

#include "platform/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine::Testing {
namespace {

// What a gun bullet's mover does: sets the velocity along the nose every fixed step.
class KeepFlying : public Component {
public:
    Vector3 velocity;
    void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(velocity); }
};

TEST(ContinuousCollision, BulletsAtOneHundredFiftyNeverPassAOneUnitWall) {
    const float yaws[] = {0.0f, 20.0f, 45.0f, -60.0f};
    const float pitches[] = {0.0f, 30.0f};
    const float approaches[] = {0.0f, 0.37f, 1.1f, 1.9f, 2.63f};   // where inside a step the wall is crossed
    const float wallTurns[] = {0.0f, 35.0f};
    int runs = 0;
    for (const float wallTurn : wallTurns)
        for (const float yaw : yaws)
            for (const float pitch : pitches)
                for (const float approach : approaches)
                    for (const bool pushed : {false, true}) {
                        SCOPED_TRACE(::testing::Message() << "wall " << wallTurn << " yaw " << yaw << " pitch " << pitch
                                                          << " approach " << approach << " pushed " << pushed);
                        TestWorld w;
                        // Wide enough that a pushed bullet sliding along it never reaches an edge.
                        GameObject* wall = Block(w, "wall", {0.0f, 0.0f, 0.0f}, {400.0f, 400.0f, 1.0f});
                        wall->transform().SetRotation(Quaternion::Euler(0.0f, wallTurn, 0.0f));
                        auto* wallLog = wall->AddComponent<ContactLog>();
                        const Quaternion aim = Quaternion::Euler(pitch, wallTurn + yaw, 0.0f);
                        const Vector3 direction = aim * Vector3::forward;
                        const Vector3 normal = wall->transform().forward();   // the wall faces -z/+z
                        // Start 12 + approach units in front of the wall's near face along the shot.
                        const float cosine = std::fabs(Vector3::Dot(direction, normal));
                        ASSERT_GT(cosine, 0.2f);
                        const Vector3 start = -direction * ((12.0f + approach + 0.5f) / cosine);
                        GameObject* shot = Ball(w, "shot", start, 0.05f);
                        auto* body = shot->GetComponent<Rigidbody>();
                        body->SetUseGravity(false);
                        body->SetMass(0.05f);
                        body->SetVelocity(direction * 150.0f);
                        if (pushed) shot->AddComponent<KeepFlying>()->velocity = direction * 150.0f;
                        Steps(w, 20);
                        const Vector3 p = shot->transform().position();
                        // Signed distance from the wall's mid-plane along the shot's side of it.
                        const float side = Vector3::Dot(p, normal) * (Vector3::Dot(direction, normal) > 0 ? 1.0f : -1.0f);
                        EXPECT_LT(side, -0.4f);
                        EXPECT_EQ(wallLog->collisions, std::vector<std::string>{"shot"});
                        ++runs;
                    }
    EXPECT_EQ(runs, 2 * 4 * 2 * 5 * 2);
}

TEST(ContinuousCollision, DiscreteModeTunnelsWhichIsWhyContinuousIsTheDefault) {
    TestWorld w;
    Block(w, "wall", {0.0f, 0.0f, 0.0f}, {40.0f, 40.0f, 1.0f});
    GameObject* shot = Ball(w, "shot", {0.0f, 0.0f, -13.6f}, 0.05f);
    auto* body = shot->GetComponent<Rigidbody>();
    EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode::Continuous);
    body->SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
    body->SetUseGravity(false);
    body->SetVelocity({0.0f, 0.0f, 150.0f});
    Steps(w, 20);
    EXPECT_GT(shot->transform().position().z, 10.0f);
}

// A sweep costs a query through the whole world, so only what can tunnel pays for it: a body that
// moves more than its own thickness in a step and has something solid to hit with.
TEST(ContinuousCollision, OnlyASolidBodyMovingMoreThanItsOwnThicknessInAStepIsSwept) {
    enum class Shape { Sphere, None, Trigger };
    struct Case {
        const char* name;
        Shape shape;
        float radius;
        float speed;   // units per second; a step is 0.02 s
        CollisionDetectionMode mode;
        bool swept;
    };
    const auto continuous = CollisionDetectionMode::Continuous;
    const Case cases[] = {
        {"a small fast round", Shape::Sphere, 0.05f, 150.0f, continuous, true},
        {"the same round, slow", Shape::Sphere, 0.05f, 2.0f, continuous, false},
        {"a large body just under its size a step", Shape::Sphere, 4.5f, 220.0f, continuous, false},
        {"the large body just over it", Shape::Sphere, 4.5f, 230.0f, continuous, true},
        {"a body without colliders", Shape::None, 0.0f, 300.0f, continuous, false},
        {"a body with a trigger only", Shape::Trigger, 0.05f, 300.0f, continuous, false},
        {"a fast round set to discrete", Shape::Sphere, 0.05f, 150.0f, CollisionDetectionMode::Discrete, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        GameObject* g = w.Create("mover");
        if (c.shape != Shape::None) {
            auto* sphere = g->AddComponent<SphereCollider>();
            sphere->SetRadius(c.radius);
            sphere->SetIsTrigger(c.shape == Shape::Trigger);
        }
        auto* body = g->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetCollisionDetectionMode(c.mode);
        body->SetVelocity({0.0f, 0.0f, c.speed});
        EXPECT_FALSE(body->sweptLastStep()) << "before any step";
        for (int step = 0; step < 3; ++step) {
            Steps(w, 1);
            EXPECT_EQ(body->sweptLastStep(), c.swept) << "step " << step;
        }
        body->SetVelocity(Vector3::zero);
        Steps(w, 1);
        EXPECT_FALSE(body->sweptLastStep()) << "once it stops";
    }
}

TEST(ContinuousCollision, TheSweepSkipsTheCollidersOfASeveralColliderBodyTheShotIgnores) {
    struct Case {
        bool kinematic;
        bool ignoreBack;   // the front is always ignored
        bool passes;
    };
    const Case cases[] = {{true, true, true}, {false, true, true}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kinematic " << c.kinematic << " ignoring the back " << c.ignoreBack);
        TestWorld w;
        GameObject* target = TwoPartBody(w, "target", {0.0f, 0.0f, 0.0f}, c.kinematic);
        auto* log = target->AddComponent<ContactLog>();
        GameObject* shot = Ball(w, "shot", {0.0f, 0.0f, -13.6f}, 0.05f);
        auto* body = shot->GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetMass(0.05f);
        body->SetVelocity({0.0f, 0.0f, 150.0f});   // 3 units a step: only the sweep sees the 1-unit boxes
        auto* shotCollider = shot->GetComponent<Collider>();
        Physics::IgnoreCollision(shotCollider, Object::Find("front")->GetComponent<Collider>());
        if (c.ignoreBack) Physics::IgnoreCollision(shotCollider, Object::Find("back")->GetComponent<Collider>());
        Steps(w, 20);
        const float z = shot->transform().position().z;
        if (c.passes) {
            EXPECT_GT(z, 40.0f) << "flies on at full speed";
            EXPECT_TRUE(log->collisions.empty());
        } else {
            EXPECT_LT(z, 1.0f) << "stopped by the back box";
            EXPECT_EQ(log->collisions, std::vector<std::string>{"shot"});
        }
    }
}

} // namespace
} // namespace Engine::Testing
