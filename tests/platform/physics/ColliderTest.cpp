// Colliders follow the object model: ground kinds, scale, compound bodies, activation, re-parenting,
// destruction and static scenery moved by gameplay code.

#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace Engine::Testing {
namespace {

// One kind of ground to drop a ball on. `build` adds the collider to an empty object and may place
// or scale that object. `restingY` is the top of the ground below the ball plus the ball's radius
// of 0.5: the box is 1 high around y = 0, so 0.5 + 0.5 = 1.
struct GroundCase {
    const char* name;
    std::function<void(GameObject&)> build;
    float restingY;   // centre of a unit ball dropped at x = z = 2
};

TEST(ColliderGround, BallsComeToRestOnEveryKindOfGround) {
    const GroundCase cases[] = {
        {"box", [](GameObject& g) { g.AddComponent<BoxCollider>()->SetSize({50.0f, 1.0f, 50.0f}); }, 1.0f},
        {"mesh", [](GameObject& g) {
             // Two triangles at height 0.5, wound both ways so either side is solid.
             g.AddComponent<MeshCollider>()->SetMesh(
                 {{-20.0f, 0.5f, -20.0f}, {20.0f, 0.5f, -20.0f}, {20.0f, 0.5f, 20.0f}, {-20.0f, 0.5f, 20.0f}},
                 {0, 2, 1, 0, 3, 2});
         }, 1.0f},
        {"terrain", [](GameObject& g) {
             // A flat 3 × 3 field at height 0.5 over 40 × 40, its corner at (-20, -20).
             g.transform().SetPosition({-20.0f, 0.0f, -20.0f});
             g.AddComponent<TerrainCollider>()->SetHeights(3, 3, std::vector<float>(9, 0.5f), 40.0f, 40.0f);
         }, 1.0f},
        {"scaled sphere", [](GameObject& g) {
             // The sphere is centred under the ball at x = z = 2, so the ball lands on its highest
             // point and has no slope to roll down. The top is at -4 + 0.5 · 5 = -1.5, which puts
             // the ball's centre at -1.
             g.transform().SetPosition({2.0f, -4.0f, 2.0f});
             g.transform().SetLocalScale({5.0f, 5.0f, 5.0f});
             g.AddComponent<SphereCollider>();   // radius 0.5 at scale 5: top at y = -1.5
         }, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world, so the grounds cannot affect one another.
        TestWorld w;
        GameObject* ground = w.Create("ground");
        c.build(*ground);
        GameObject* ball = Ball(w, "ball", {2.0f, 4.0f, 2.0f});
        Steps(w, 150);
        EXPECT_NEAR(ball->transform().position().y, c.restingY, 0.06f);
        // The ball must not drift sideways, as it would if a surface normal were tilted.
        EXPECT_NEAR(ball->transform().position().x, 2.0f, 0.01f);
    }
}

TEST(ColliderGround, TerrainSurfaceMatchesItsSampledHeights) {
    TestWorld w;
    GameObject* g = w.Create("terrain");
    g->transform().SetPosition({-10.0f, 1.0f, -10.0f});
    // 3 × 3 samples over 20 × 20: rising 0 → 2 along x, with a bump of 1 in the middle row.
    auto* field = g->AddComponent<TerrainCollider>();
    // Samples run along x first and then row by row in z, 10 apart. The probe at (-7.5, 0) is a
    // quarter of the way from 0 to 2 in the middle row: 0.5, plus the object's height of 1, gives
    // 1.5.
    field->SetHeights(3, 3, {0, 1, 2, 0, 2, 2, 0, 1, 2}, 20.0f, 20.0f);
    // Along grid lines the triangles follow the samples linearly, as SampleHeight does.
    struct Probe {
        float x, z, surface;
    };
    for (const Probe p : {Probe{-5, -10, 1.5f}, Probe{5, 0, 3.0f}, Probe{0, 0, 3.0f}, Probe{-7.5f, 0, 1.5f},
                          Probe{-10, 5, 1.0f}}) {
        // Folds both coordinates into one number for the failure message: (-5, -10) shows as -510.
        SCOPED_TRACE(p.x * 100 + p.z);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({p.x, 20.0f, p.z}, Vector3::down, &hit));
        EXPECT_EQ(hit.collider, field);
        EXPECT_NEAR(hit.point.y, p.surface, 1e-3f);
        // SampleHeight works in the field's own space, measured from its corner and without the
        // object's height. Adding 10 to x and z and 1 to the result converts between that and
        // world space.
        EXPECT_NEAR(field->SampleHeight(p.x + 10.0f, p.z + 10.0f) + 1.0f, p.surface, 1e-4f);
    }
    EXPECT_FALSE(Physics::Raycast({15.0f, 20.0f, 0.0f}, Vector3::down));   // off the field
}

TEST(ColliderGround, BadMeshOrHeightsAreLoggedAndTouchNothing) {
    TestWorld w;
    GameObject* g = w.Create("ground");
    // The triangle names vertex 2, but there are only vertices 0 and 1.
    g->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
    // A 2 × 2 field needs four heights and gets three.
    g->AddComponent<TerrainCollider>()->SetHeights(2, 2, {0, 0, 0}, 10.0f, 10.0f);
    EXPECT_TRUE(w.log().Contains("MeshCollider"));
    EXPECT_TRUE(w.log().Contains("TerrainCollider"));
    EXPECT_FALSE(Physics::Raycast({0.5f, 5.0f, 0.5f}, Vector3::down));
    // Both rejected colliders are still attached here, so stepping checks that the simulation
    // copes with them.
    Steps(w, 2);
}

TEST(ColliderShapes, CentreSizeAndScaleShapeWhatRaysMeet) {
    TestWorld w;
    GameObject* g = w.Create("thing");
    g->transform().SetPosition({0.0f, 0.0f, 10.0f});
    g->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto* box = g->AddComponent<BoxCollider>();
    box->SetCenter({0.0f, 0.0f, 1.0f});
    box->SetSize({1.0f, 1.0f, 3.0f});
    auto* capsule = g->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0.0f, 5.0f, 0.0f});
    // Direction 0 lays the capsule along x. Its height includes the round caps: at scale 2 the end
    // is at 0.5 · 4 · 2 = 4, where adding the radius on top would give 5.
    capsule->SetDirection(0);
    capsule->SetHeight(4.0f);
    capsule->SetRadius(0.5f);
    RaycastHit hit;
    // Box: centre z 10 + 2, half length 1.5·2 → near face at z = 9.
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, Vector3::forward, &hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    // Capsule along x at y 10: half length 2·2 = 4 → its end at x = 4.
    ASSERT_TRUE(Physics::Raycast({20.0f, 10.0f, 10.0f}, Vector3::left, &hit));
    EXPECT_NEAR(hit.point.x, 4.0f, 1e-3f);
    EXPECT_EQ(hit.collider, capsule);
    // Changing a shape takes effect before the next query.
    box->SetSize({1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, Vector3::forward, &hit));
    // The centre stays at z = 12 and the half length drops to 0.5 · 2 = 1, so the near face is at
    // 11.
    EXPECT_NEAR(hit.distance, 11.0f, 1e-3f);
    g->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, Vector3::forward, &hit));
    // Scale affects the centre offset as well as the size: 10 + 1 - 0.5 = 10.5.
    EXPECT_NEAR(hit.distance, 10.5f, 1e-3f);
}

TEST(ColliderLifecycle, DeactivatingDisablingAndDestroyingRemoveColliders) {
    TestWorld w;
    GameObject* wall = Block(w, "wall", {0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f});
    auto* collider = wall->GetComponent<Collider>();
    EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward));
    wall->SetActive(false);
    // No step runs between the change and the query, so switching a collider off must take effect
    // at once.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
    wall->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward));
    collider->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
    // Enabled again so that the miss below can only come from the destruction.
    collider->SetEnabled(true);
    Object::Destroy(wall);
    // Runs a frame so the destruction has taken effect before the query.
    w.Frame();
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
    Steps(w, 2);
}

TEST(ColliderLifecycle, ReparentingMovesAColliderIntoAndOutOfABody) {
    TestWorld w;
    GameObject* crate = Block(w, "crate", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto* collider = crate->GetComponent<Collider>();
    GameObject* carrier = w.Create("carrier");
    carrier->transform().SetPosition({0.0f, 0.0f, 3.0f});
    auto* body = carrier->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);

    crate->transform().SetParent(&carrier->transform());
    EXPECT_EQ(collider->attachedRigidbody(), body);
    // Ten steps of 0.02 s at speed 10 carry the body 2 units. The crate keeps its world position
    // when it is parented, so it goes from z = 0 to 2.
    body->SetVelocity({0.0f, 0.0f, 10.0f});
    Steps(w, 10);
    EXPECT_NEAR(crate->transform().position().z, 2.0f, 1e-3f);   // carried along
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 2.0f}, Vector3::down, &hit));
    EXPECT_EQ(hit.rigidbody, body);

    // The body keeps its speed, so a crate that was still attached would reach z = 4 in the next
    // ten steps.
    crate->transform().SetParent(nullptr);
    Steps(w, 10);
    EXPECT_NEAR(crate->transform().position().z, 2.0f, 1e-3f);   // left behind as scenery
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 2.0f}, Vector3::down, &hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST(ColliderLifecycle, DisablingTheBodyLeavesItsCollidersAsScenery) {
    TestWorld w;
    GameObject* ball = Ball(w, "ball", {0.0f, 5.0f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody>();
    Steps(w, 10);
    body->SetEnabled(false);
    const float y = ball->transform().position().y;
    Steps(w, 10);
    // Compared exactly: with its body disabled, the ball must not move at all.
    EXPECT_EQ(ball->transform().position().y, y);
    EXPECT_EQ(ball->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(Physics::Raycast({0.0f, 20.0f, 0.0f}, Vector3::down));
    body->SetEnabled(true);   // and it carries on falling with the speed it had
    Steps(w, 1);
    // With gravity near 9.8, ten steps of 0.02 s build up a speed of about 2, or 0.04 per step.
    // Starting again from rest would drop the ball only about 0.004, so the 0.03 margin shows that
    // the speed was kept.
    EXPECT_LT(ball->transform().position().y, y - 0.03f);
}

TEST(ColliderLifecycle, MovingStaticSceneryHitsBodiesWhereItIsNow) {
    TestWorld w;
    GameObject* floor = Block(w, "floor", {0.0f, -50.0f, 0.0f}, {10.0f, 1.0f, 10.0f});
    GameObject* ball = Ball(w, "ball", {0.0f, 3.0f, 0.0f});
    // Raises the floor after it was created far below. Its top is now at y = 0, so the ball should
    // rest at 0.5; if physics still had the floor at its old place, the ball would fall straight
    // past.
    floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
    Steps(w, 100);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

} // namespace
} // namespace Engine::Testing
