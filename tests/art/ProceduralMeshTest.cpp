/*
 * Checks the generated aircraft and scenery meshes by their geometry alone, without drawing them.
 * One parameterised test builds each listed shape and checks its validity, winding and length
 * along z. The tests after it cover what is particular to a shape: the jets' proportions and
 * colours, the tracer's missing normals, and how terrain is laid out from a grid of heights or
 * refused. Size limits are ranges where a shape may be restyled, and close to exact where the
 * caller passes the dimensions.
 */
#include "art/AircraftMeshes.h"
#include "art/SceneryMeshes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace Engine {
namespace {

// Holds a function rather than a mesh, so that the shape is built inside the test that checks it
// and not while the tests are being registered.
struct MeshCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    float minLength, maxLength;   // extent along z
    // gtest finds this by name lookup and prints the shape's name for a failing case; without it
    // the output would be the struct's raw bytes.
    friend void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }
};

class ProceduralMeshTest : public ::testing::TestWithParam<MeshCase> {};

// Every face must be wound the way its normal points (front faces clockwise from outside, so the
// renderer culls the right side), and unlit faces carry zero normals.
TEST_P(ProceduralMeshTest, IsValidWoundOutwardAndSized) {
    const auto mesh = GetParam().make();
    ASSERT_TRUE(mesh->IsValid());
    ASSERT_GT(mesh->triangleCount(), 10u);
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    for (size_t t = 0; t < mesh->triangleCount(); ++t) {
        const uint32_t a = mesh->indices[3 * t], b = mesh->indices[3 * t + 1], c = mesh->indices[3 * t + 2];
        // The normal of the first corner stands for the whole triangle.
        const Vector3 n = mesh->normals[a];
        if (n.sqrMagnitude() == 0.0f) continue;   // unlit
        // With a = (0, 0, 0), b = (0, 0, 1) and c = (1, 0, 0) the cross product is (0, 1, 0), so
        // this order faces up; swapping b and c turns it down. A triangle with no area gives zero
        // and fails as well.
        const Vector3 face = Vector3::Cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[c] - mesh->vertices[a]);
        EXPECT_GT(Vector3::Dot(face, n), 0.0f) << GetParam().name << " triangle " << t;
    }
    const float length = mesh->boundsMax().z - mesh->boundsMin().z;
    EXPECT_GE(length, GetParam().minLength);
    EXPECT_LE(length, GetParam().maxLength);
}

// The closing lambda names each test after its shape. gtest accepts only letters, digits and
// underscores there, so a new case needs a name without spaces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ProceduralMeshTest,
    ::testing::Values(MeshCase{"MissileJet", [] { return Art::AircraftMeshes::MissileJet(); }, 11.0f, 14.0f},
                      MeshCase{"GunJet", [] { return Art::AircraftMeshes::GunJet(); }, 11.0f, 15.0f},
                      MeshCase{"EnemyJet", [] { return Art::AircraftMeshes::EnemyJet(); }, 11.0f, 14.0f},
                      MeshCase{"Missile", [] { return Art::AircraftMeshes::Missile(); }, 2.8f, 4.0f},
                      MeshCase{"Runway", [] { return Art::SceneryMeshes::Runway(600.0f, 30.0f); }, 599.0f, 601.0f},
                      MeshCase{"Building", [] { return Art::SceneryMeshes::Building({10, 20, 12}); }, 11.9f, 12.5f},
                      MeshCase{"Cloud", [] { return Art::SceneryMeshes::Cloud(60.0f, 3); }, 20.0f, 70.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AircraftMeshesTest, JetsPointNoseForwardAndSpreadWingsAlongX) {
    for (const auto& mesh : {Art::AircraftMeshes::MissileJet(), Art::AircraftMeshes::GunJet(), Art::AircraftMeshes::EnemyJet()}) {
        // Wings symmetric about x = 0, wider than the body is tall.
        EXPECT_NEAR(mesh->boundsMax().x, -mesh->boundsMin().x, 0.01f) << mesh->name;
        EXPECT_GT(mesh->boundsMax().x - mesh->boundsMin().x, 8.5f) << mesh->name;
        EXPECT_LT(mesh->boundsMax().y - mesh->boundsMin().y, 4.0f) << mesh->name;
        // The point furthest forward is on the centre line (the nose or the gun), not a wing tip.
        size_t front = 0;
        for (size_t i = 0; i < mesh->vertices.size(); ++i)
            if (mesh->vertices[i].z > mesh->vertices[front].z) front = i;
        // The tolerance of 0.3 leaves room for a nose or barrel with some width, whose foremost
        // vertices sit slightly off the centre line.
        EXPECT_NEAR(mesh->vertices[front].x, 0.0f, 0.3f) << mesh->name;
    }
}

TEST(AircraftMeshesTest, PlayerJetsDifferInShapeAndColour) {
    const auto missile = Art::AircraftMeshes::MissileJet();
    const auto gun = Art::AircraftMeshes::GunJet();
    // Colours are cut to whole hundredths and gathered in a set, so tiny float differences, vertex
    // order and repeats do not count, only which colours appear.
    const auto colours = [](const Mesh& m) {
        std::set<std::tuple<int, int, int>> set;
        for (const Color& c : m.colors) set.insert({int(c.r * 100), int(c.g * 100), int(c.b * 100)});
        return set;
    };
    EXPECT_NE(colours(*missile), colours(*gun));
    EXPECT_GT(gun->boundsMax().z, missile->boundsMax().z + 1.0f);   // the barrel sticks out
}

TEST(AircraftMeshesTest, TracerIsUnlit) {
    const auto tracer = Art::AircraftMeshes::Tracer(4.0f);
    // Without this an empty list of normals would let the loop below pass with nothing checked.
    ASSERT_FALSE(tracer->normals.empty());
    for (const Vector3& n : tracer->normals) EXPECT_EQ(n.sqrMagnitude(), 0.0f);
    // The tracer trails behind its origin: a length of 4 runs from z = -4 to 0.
    EXPECT_NEAR(tracer->boundsMin().z, -4.0f, 1e-4f);
    EXPECT_NEAR(tracer->boundsMax().z, 0.0f, 1e-4f);
}

TEST(SceneryMeshesTest, TerrainFollowsTheHeightFieldLayout) {
    // 3 columns (x) by 2 rows (z); one raised sample at column 2, row 1.
    const std::vector<float> heights{0, 0, 0, 0, 0, 50};
    // Heights are stored row by row, so column 2 of row 1 is index 1 * 3 + 2 = 5. The last two
    // arguments are the full extents, which puts that sample at x = 100, z = 40. The grid has 2 by
    // 1 cells of two triangles each, hence 4.
    const auto mesh = Art::SceneryMeshes::Terrain(3, 2, heights, 100.0f, 40.0f);
    ASSERT_EQ(mesh->triangleCount(), 4u);
    bool sawPeak = false;
    for (const Vector3& v : mesh->vertices) {
        if (v.y > 1.0f) {
            EXPECT_EQ(v, Vector3(100.0f, 50.0f, 40.0f));
            sawPeak = true;
        }
        EXPECT_GT(mesh->normals[0].y, 0.0f);   // faces point up
    }
    // Makes sure the raised sample was met at all, as the check inside the loop is skipped for
    // flat vertices.
    EXPECT_TRUE(sawPeak);
}

TEST(SceneryMeshesTest, TerrainWithAMismatchedHeightCountIsEmpty) {
    Testing::TestWorld w;
    EXPECT_EQ(Art::SceneryMeshes::Terrain(3, 3, std::vector<float>(8, 0.0f), 10, 10)->triangleCount(), 0u);
    // Here the count of 3 does match, but a single column has no cells to make triangles from.
    EXPECT_EQ(Art::SceneryMeshes::Terrain(1, 3, std::vector<float>(3, 0.0f), 10, 10)->triangleCount(), 0u);
    EXPECT_TRUE(w.log().Contains("needs 9 heights, got 8"));
}

} // namespace
} // namespace Engine
