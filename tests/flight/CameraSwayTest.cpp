/*
 * Hangs a swaying camera on a moving parent and compares its local offset and lean with values
 * worked out from the parent's motion per step. Frames last exactly one fixed step, so each
 * expected value comes from the last step alone. The parent is moved first and the camera read
 * after the frame, since the sway answers to the change between two steps.
 */
#include "flight/CameraSway.h"

#include "flight/FlightScene.h"
#include "platform/math/MathTestHelpers.h"

namespace {

using namespace FlightTesting;
using MathTesting::Near;
using MathTesting::SameRotation;

using CameraSwayTest = FlightScene;

// With no parent there is no motion to follow, so twenty steps must leave the pose as it was set
// and the measured magnitude at 0.
TEST_F(CameraSwayTest, WithoutAParentNothingMoves) {
    Engine::GameObject* g = w.Create("camera");
    g->transform().SetLocalPosition({1, 2, 3});
    g->transform().SetLocalRotation(Quaternion::Euler(5, 10, 15));
    auto* sway = g->AddComponent<CameraSway>();
    Steps(20);
    EXPECT_TRUE(Near(g->transform().localPosition(), {1, 2, 3}));
    EXPECT_TRUE(SameRotation(g->transform().localRotation(), Quaternion::Euler(5, 10, 15)));
    EXPECT_FLOAT_EQ(sway->parentMagnitude, 0.0f);
}

TEST_F(CameraSwayTest, BobsWithTheParentsClimbAndLeansWithItsTurn) {
    Engine::GameObject* jet = w.Create("jet");
    auto* body = jet->AddComponent<Engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 5, 0});   // climbing 0.1 a step
    Engine::GameObject* camera = w.Create("cockpit", &jet->transform());
    const Vector3 rest{0, 1, 2};
    camera->transform().SetLocalPosition(rest);
    auto* sway = camera->AddComponent<CameraSway>();
    const float dt = float(kStep);
    // Read from the component, so the expected offsets scale with whatever sensitivity it has.
    const float s = sway->SwaySensitivity;

    float heading = 0;
    for (int i = 0; i < 60; ++i) {   // turning right a degree a step
        heading += 1;
        jet->transform().SetLocalRotation(Quaternion::Euler(0, heading, 0));
        w.Frame(kStep);
    }
    const Vector3 offset = camera->transform().localPosition() - rest;
    EXPECT_NEAR(offset.y, 0.1f * s * dt, 1e-4f);   // the climb of the last step times S·Δ
    // Sideways the camera moves on a small circle of radius Δ·S·Δ. Its phase is not predicted
    // here, so x and z are only held within the radius.
    EXPECT_LE(std::abs(offset.x), dt * s * dt + 1e-6f);
    EXPECT_LE(std::abs(offset.z), dt * s * dt + 1e-6f);
    // A twentieth of the parent's speed: 0.05 × 5 = 0.25.
    EXPECT_NEAR(sway->parentMagnitude, 0.05f * 5.0f, 1e-4f);
    EXPECT_NEAR(camera->transform().localEulerAngles().y, 1.0f, 0.01f);   // leans one step's turn into it

    body->SetVelocity({});   // the parent stops and holds its heading: the sway settles back
    for (int i = 0; i < 60; ++i) w.Frame(kStep);
    const Vector3 settled = camera->transform().localPosition() - rest;
    EXPECT_NEAR(settled.y, 0.0f, 1e-5f);
    EXPECT_NEAR(settled.x, dt * s * dt, 1e-6f);   // rate 0: the circle stops at cos 0 = 1
    EXPECT_NEAR(sway->parentMagnitude, 0.0f, 1e-6f);
    // Euler angles may come back as 359.99 instead of −0.01, so the distance to 0 is taken around
    // the circle.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(camera->transform().localEulerAngles().y, 0.0f), 0.0f, 0.01f);
}

} // namespace
