/*
 * Checks triangle meshes and the list of renderers a world draws. The primitive shapes are
 * measured against ideal bounds and areas, while small hand-built meshes go through normal
 * recalculation and the release of their arrays. A mesh carries a version that tells a renderer
 * whether to upload again, so the tests watch when it changes and when it stays. The draw list
 * test is the one that needs a world, because the render module it asks belongs to one.
 */
#include "platform/runtime/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderModule.h"
#include "platform/runtime/World.h"
#include "platform/math/MathTestHelpers.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using MathTesting::Near;

TEST(PrimitiveMeshes, AreClosedOutwardFacingShapesOfTheRightSize) {
    const float pi = Mathf::PI;
    // Slant length of a cone of radius 0.5 and height 1: sqrt(0.25 + 1), about 1.118. Base and
    // side together are then pi * 0.5 * (0.5 + 1.118), about 2.54.
    const float coneSide = std::sqrt(0.5f * 0.5f + 1.0f);
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vector3 extent;   // half size of the bounds
        float area;       // of the ideal shape
        // A fraction of the ideal area, not an absolute amount: for the sphere 0.01 allows about
        // 0.126 either way of 12.57. Flat facets can only approximate a curved surface, so the
        // round shapes get more room than the box.
        float areaTolerance;
    };
    const Case cases[] = {
        {"box", PrimitiveMeshes::Box({2, 4, 6}), {1, 2, 3}, 2 * (8 + 24 + 12), 1e-3f},
        {"sphere", PrimitiveMeshes::Sphere(1.0f, 48, 24), {1, 1, 1}, 4 * pi, 0.01f},
        {"cylinder", PrimitiveMeshes::Cylinder(0.5f, 2.0f, 48), {0.5f, 1, 0.5f}, 2 * pi * 0.5f * 2 + 2 * pi * 0.25f, 0.01f},
        {"cone", PrimitiveMeshes::Cone(0.5f, 1.0f, 48), {0.5f, 0.5f, 0.5f}, pi * 0.5f * (0.5f + coneSide), 0.01f},
    };
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        // Fatal checks, because the loops below index the vertices through the indices and the
        // normals by vertex number.
        ASSERT_TRUE(m.IsValid()) << c.name;
        ASSERT_EQ(m.normals.size(), m.vertices.size()) << c.name;
        EXPECT_TRUE(Near(m.boundsMax(), c.extent, 1e-4f)) << c.name;
        EXPECT_TRUE(Near(m.boundsMin(), -c.extent, 1e-4f)) << c.name;
        float area = 0.0f;
        int inward = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], d = m.vertices[m.indices[i + 2]];
            // The cross product is as long as twice the triangle's area, hence the half below, and
            // its direction depends on the winding.
            const Vector3 n = Vector3::Cross(b - a, d - a);
            area += n.magnitude() * 0.5f;
            // The shapes are convex and centred on the origin, so the direction to a face's middle
            // points outward. A triangle without area gives a dot product of 0 and counts as
            // inward too.
            if (Vector3::Dot(n, (a + b + d) / 3.0f) <= 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0) << c.name << ": faces must wind clockwise seen from outside";
        EXPECT_NEAR(area, c.area, c.area * c.areaTolerance) << c.name;
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            EXPECT_NEAR(m.normals[i].magnitude(), 1.0f, 1e-4f) << c.name;
            EXPECT_GE(Vector3::Dot(m.normals[i], m.vertices[i]), 0.0f) << c.name << " normal " << i;
        }
    }
}

TEST(Mesh, RecalculatesFaceNormalsAndBumpsItsVersion) {
    auto mesh = Mesh::Create("quad");
    // A square in the XY plane wound clockwise seen from -Z: it faces -Z (toward a camera at the origin
    // looking down +Z from behind it).
    mesh->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    // Both triangles run the same way round. For the first, (0,1,0) x (1,1,0) = (0,0,-1), which is
    // the expected normal.
    mesh->indices = {0, 1, 2, 0, 2, 3};
    const uint32_t before = mesh->version();
    mesh->RecalculateNormals();
    for (const Vector3& n : mesh->normals) EXPECT_TRUE(Near(n, Vector3::back));
    EXPECT_NE(mesh->version(), before);
    // Index 9 points past the four vertices, and seven indices no longer make whole triangles.
    mesh->indices.push_back(9);
    EXPECT_FALSE(mesh->IsValid());
}

TEST(Mesh, GivesUpItsArraysAfterUploadOnlyWhenNoLongerReadable) {
    const auto make = [] {
        auto mesh = Mesh::Create("tri");
        mesh->vertices = {{-1, 0, 2}, {0, 3, 2}, {1, 0, -4}};
        mesh->indices = {0, 1, 2};
        mesh->SetColor(Color::red);
        return mesh;
    };
    auto kept = make();
    EXPECT_FALSE(kept->ReleaseArraysAfterUpload());
    EXPECT_EQ(kept->vertices.size(), 3u);

    auto scenery = make();
    scenery->MarkNoLongerReadable();
    // Read after the marking, so the comparison below covers the release alone.
    const uint32_t version = scenery->version();
    EXPECT_TRUE(scenery->ReleaseArraysAfterUpload());
    EXPECT_FALSE(scenery->ReleaseArraysAfterUpload());   // once
    EXPECT_TRUE(scenery->vertices.empty() && scenery->colors.empty() && scenery->indices.empty());
    EXPECT_EQ(scenery->vertices.capacity(), 0u);   // the memory went, not only the size
    // What a renderer still asks of it: the same version (nothing to upload again), its size and bounds.
    EXPECT_EQ(scenery->version(), version);
    EXPECT_EQ(scenery->triangleCount(), 1u);
    EXPECT_TRUE(Near(scenery->boundsMin(), Vector3(-1, 0, -4)));
    EXPECT_TRUE(Near(scenery->boundsMax(), Vector3(1, 3, 2)));
    EXPECT_TRUE(scenery->IsValid());

    // Given new arrays, it reads them again.
    scenery->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    scenery->indices = {0, 1, 2, 0, 2, 3};
    // Needed after the arrays are filled: size and bounds come from them again, so the top corner
    // drops from (1, 3, 2) to (1, 1, 0).
    scenery->MarkModified();
    EXPECT_FALSE(scenery->arraysReleased());
    EXPECT_EQ(scenery->triangleCount(), 2u);
    EXPECT_TRUE(Near(scenery->boundsMax(), Vector3(1, 1, 0)));
}

TEST(RenderModule, DrawListIsEnabledRenderersBySortingOrder) {
    Testing::TestWorld w;
    RenderModule& render = RenderModule::Of(w.world());
    auto box = PrimitiveMeshes::Box();
    auto* a = w.Create("a")->AddComponent<MeshRenderer>(box);
    a->sortingOrder = 5;
    auto* b = w.Create("b")->AddComponent<MeshRenderer>(box, Color::red);
    b->sortingOrder = -1;
    auto* c = w.Create("c")->AddComponent<MeshRenderer>(box);
    c->sortingOrder = 5;
    // Two separate ways to be left out: here the component is disabled, below the whole object is
    // inactive.
    w.Create("hidden")->AddComponent<MeshRenderer>(box)->SetEnabled(false);
    GameObject* inactive = w.Create("inactive");
    inactive->AddComponent<MeshRenderer>(box);
    inactive->SetActive(false);
    // Lowest sortingOrder first: b at -1, then a and c, which tie at 5 and keep the order they
    // were created in.
    EXPECT_EQ(render.DrawList(), (std::vector<Renderer*>{b, a, c}));
    EXPECT_EQ(b->color, Color::red);
}
