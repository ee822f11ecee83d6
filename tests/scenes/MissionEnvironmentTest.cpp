// The three mission worlds built in a test world: what each holds, that its ground height agrees with
// what a ray meets, and that each leaves room to fly a mission.

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkySettings.h"
#include "platform/runtime/GameObject.h"
#include "scenes/MissionEnvironment.h"
#include "support/TestWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::GameObject;
using Engine::Physics;
using Engine::RaycastHit;
using Engine::Vector3;

TEST(MissionEnvironment, EachVariantIsOneActiveRootWithGroundRunwaySunAndSky) {
    for (int variant = 1; variant <= kMissionEnvironmentCount; ++variant) {
        SCOPED_TRACE(variant);
        Engine::Testing::TestWorld w;
        GameObject* root = BuildMissionEnvironment(w.world(), variant);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name(), "Environment" + std::to_string(variant));
        EXPECT_TRUE(root->activeInHierarchy());
        EXPECT_EQ(root->transform().parent(), nullptr);
        auto terrains = root->GetComponentsInChildren<Engine::TerrainCollider>();
        ASSERT_EQ(terrains.size(), 1u);
        EXPECT_EQ(terrains[0]->gameObject().tag(), "Scene");
        GameObject* runway = w->FindWithTag("Airport");
        ASSERT_NE(runway, nullptr);
        EXPECT_TRUE(runway->transform().IsChildOf(root->transform()));
        EXPECT_NEAR(runway->transform().position().x, 0.0f, 1e-3f);
        EXPECT_NEAR(runway->transform().position().z, 0.0f, 1e-3f);
        EXPECT_NE(root->GetComponent<Engine::SkySettings>(), nullptr);
        EXPECT_EQ(root->GetComponentsInChildren<Engine::Light>().size(), 1u);
        const auto renderers = root->GetComponentsInChildren<Engine::MeshRenderer>();
        size_t tiles = 0;
        for (const auto* r : renderers) tiles += r->gameObject().name() == "GroundTile";
        EXPECT_GE(tiles, 16u) << "the ground in tiles, so what lies out of view is skipped";
        EXPECT_GT(renderers.size(), tiles + 20) << "and props on it";
    }
}

// What a built environment shows and what its ground is: every mesh by object name, place and
// vertices, and the height field, in build order.
std::string Fingerprint(GameObject& root) {
    std::string print;
    for (auto* r : root.GetComponentsInChildren<Engine::MeshRenderer>()) {
        const Vector3 p = r->transform().position();
        double sum = 0.0;
        for (const Vector3& v : r->mesh->vertices) sum += v.x + 2.0 * v.y + 3.0 * v.z;
        print += fmt::format("{} {:.2f} {:.2f} {:.2f} {} {:.3f}\n", r->gameObject().name(), p.x, p.y, p.z,
                             r->mesh->vertices.size(), sum);
    }
    for (auto* t : root.GetComponentsInChildren<Engine::TerrainCollider>())
        for (float h : t->heights()) print += fmt::format("{:.3f} ", h);
    return print;
}

// Art made ahead on a worker thread builds the very environment made on the spot, and is taken by
// one build only: the next one makes its own again.
TEST(MissionEnvironment, AVariantPreparedAheadBuildsTheSameEnvironment) {
    for (int variant = 1; variant <= kMissionEnvironmentCount; ++variant) {
        SCOPED_TRACE(variant);
        Engine::Testing::TestWorld w;
        const std::string onTheSpot = Fingerprint(*BuildMissionEnvironment(w.world(), variant));
        ASSERT_FALSE(onTheSpot.empty());
        PrepareMissionEnvironment(variant);
        PrepareMissionEnvironment(variant);   // already under way: nothing more
        EXPECT_EQ(Fingerprint(*BuildMissionEnvironment(w.world(), variant)), onTheSpot);
        EXPECT_EQ(Fingerprint(*BuildMissionEnvironment(w.world(), variant)), onTheSpot);
    }
}

TEST(MissionEnvironment, AnUnknownVariantBuildsNothingAndSaysSo) {
    Engine::Testing::TestWorld w;
    for (int variant : {0, 4, -1}) {
        EXPECT_EQ(BuildMissionEnvironment(w.world(), variant), nullptr);
        EXPECT_EQ(MissionGroundHeight(variant, 0.0f, 0.0f), 0.0f);
    }
    EXPECT_EQ(w.log().Count("no environment"), 3);
    EXPECT_TRUE(w->FindObjectsOfType<Engine::TerrainCollider>().empty());
}

// Rays straight down across the whole ground, over the plain, the hills, the mesas and the sea,
// meet the ground (or the water) where MissionGroundHeight says it is.
TEST(MissionEnvironment, GroundHeightIsWhereARayCastDownMeetsTheGround) {
    for (int variant = 1; variant <= kMissionEnvironmentCount; ++variant) {
        SCOPED_TRACE(variant);
        Engine::Testing::TestWorld w;
        ASSERT_NE(BuildMissionEnvironment(w.world(), variant), nullptr);
        int probes = 0;
        for (float x = -7500.0f; x <= 7500.0f; x += 611.0f)
            for (float z = -7500.0f; z <= 7500.0f; z += 587.0f) {
                RaycastHit hit;
                ASSERT_TRUE(Physics::Raycast({x, 3000.0f, z}, Vector3::down, &hit)) << x << ", " << z;
                const std::string what = hit.collider->gameObject().name();
                if (what != "Ground" && what != "Sea") continue;   // a prop stands there
                EXPECT_NEAR(hit.point.y, MissionGroundHeight(variant, x, z), 0.05f) << x << ", " << z << " on " << what;
                ++probes;
            }
        EXPECT_GT(probes, 500);
    }
}

// Room for a mission: a flat plain about 6 km across around the base, nothing above 400 units
// within 5 km, and hills or mountains that rise beyond it.
TEST(MissionEnvironment, EachVariantHasAFlatPlainLowHillsNearAndMountainsFar) {
    for (int variant = 1; variant <= kMissionEnvironmentCount; ++variant) {
        SCOPED_TRACE(variant);
        const float base = MissionGroundHeight(variant, 0.0f, 0.0f);
        float plainLow = base, plainHigh = base, nearHigh = 0.0f, farHigh = 0.0f;
        for (float x = -7000.0f; x <= 7000.0f; x += 50.0f)
            for (float z = -7000.0f; z <= 7000.0f; z += 50.0f) {
                const float r = std::sqrt(x * x + z * z), h = MissionGroundHeight(variant, x, z);
                if (r < 2800.0f) {
                    plainLow = std::min(plainLow, h);
                    plainHigh = std::max(plainHigh, h);
                }
                if (r < 5000.0f) nearHigh = std::max(nearHigh, h);
                else farHigh = std::max(farHigh, h);
            }
        EXPECT_GE(plainLow, base - 15.0f);
        EXPECT_LE(plainHigh, base + 30.0f);
        EXPECT_LE(nearHigh, 400.0f);
        EXPECT_GT(farHigh, 500.0f);
        // The runway's pad is dead flat.
        for (float z = -700.0f; z <= 700.0f; z += 35.0f) EXPECT_FLOAT_EQ(MissionGroundHeight(variant, 30.0f, z), base);
    }
}

TEST(MissionEnvironment, TheSnowyCoastHasSeaToTheNorthThatTheDesertLacks) {
    EXPECT_FLOAT_EQ(MissionGroundHeight(3, 0.0f, 6000.0f), 0.0f) << "the sea's surface";
    EXPECT_GT(MissionGroundHeight(2, 0.0f, 6000.0f), 0.0f);
    Engine::Testing::TestWorld w;
    GameObject* snow = BuildMissionEnvironment(w.world(), 3);
    GameObject* desert = BuildMissionEnvironment(w.world(), 2);
    RaycastHit hit;
    desert->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0.0f, 500.0f, 6000.0f}, Vector3::down, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Sea");
    EXPECT_TRUE(hit.collider->gameObject().transform().IsChildOf(snow->transform()));
}

TEST(MissionEnvironment, TheSkyFollowsTheActiveEnvironment) {
    Engine::Testing::TestWorld w;
    GameObject* desert = BuildMissionEnvironment(w.world(), 2);
    GameObject* snow = BuildMissionEnvironment(w.world(), 3);
    desert->SetActive(false);
    EXPECT_EQ(Engine::SkySettings::Active(w.world()), snow->GetComponent<Engine::SkySettings>());
    snow->SetActive(false);
    desert->SetActive(true);
    EXPECT_EQ(Engine::SkySettings::Active(w.world()), desert->GetComponent<Engine::SkySettings>());
    desert->SetActive(false);
    EXPECT_EQ(Engine::SkySettings::Active(w.world()), nullptr);
    EXPECT_EQ(w->FindObjectsOfType<Engine::Light>().size(), 0u) << "each sun goes with its world";
}

} // namespace
