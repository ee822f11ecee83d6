/*
 * Turns a collider's geometry and lossy scale into a Bullet shape plus the offset at which to
 * place it. Sizes use the absolute scale, since Bullet needs positive dimensions, while offsets
 * and mesh vertices keep the sign so that mirrored objects land on the correct side. Mesh and
 * height shapes only point at their data, so the caller must hold the keepAlive entries for as
 * long as the shape exists. Geometry without enough data leaves the shape null.
 */
#include "platform/backends/bullet/BulletShapeFactory.h"

#include "platform/backends/bullet/BulletMath.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Bullet's default collision margin; smaller shapes get a proportionally smaller one.
constexpr float kMargin = 0.04f;
// Floor for radii and half extents, so a zero scale still gives a shape with some volume.
constexpr float kSmallest = 1e-4f;

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
} // namespace

BulletShapeFactory::Part BulletShapeFactory::Build(const Collider::Geometry& g, const Vector3& lossyScale,
                                                   std::vector<std::shared_ptr<void>>& keepAlive) {
    using Kind = Collider::Geometry::Kind;
    const Vector3 scale = Abs(lossyScale);
    Part part;
    // With centre x 1 and scale x -2 the offset is -2. The height field case replaces this value
    // with its own.
    part.offset = BulletMath::ToBullet(Vector3::Scale(g.center, lossyScale));
    switch (g.kind) {
    case Kind::Sphere: {
        // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 3, 2)
        // gives 1.5.
        const float r = std::max(std::fabs(g.radius) * std::max({scale.x, scale.y, scale.z}), kSmallest);
        part.shape = std::make_unique<btSphereShape>(r);
        break;
    }
    case Kind::Box: {
        const Vector3 half = Abs(Vector3::Scale(g.size, scale)) * 0.5f;
        const btVector3 extents(std::max(half.x, kSmallest), std::max(half.y, kSmallest), std::max(half.z, kSmallest));
        auto box = std::make_unique<btBoxShape>(extents);
        // The margin lies inside the box and must stay below its half extent. A slab 0.02 thick
        // has a half extent of 0.01 and gets a margin of 0.005.
        box->setMargin(std::min(kMargin, static_cast<float>(extents[extents.minAxis()]) * 0.5f));
        part.shape = std::move(box);
        break;
    }
    case Kind::Capsule: {
        const int axis = g.direction;
        const float axisScale = scale[axis];
        const float sideScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        const float r = std::max(std::fabs(g.radius) * sideScale, kSmallest);
        // Bullet's capsule height leaves out the two caps. Height 2 with radius 0.5 leaves 1
        // between the cap centres; a height below the diameter leaves 0, which is a sphere.
        const float between = std::max(std::fabs(g.height) * axisScale - 2.0f * r, 0.0f);
        if (axis == 0)
            part.shape = std::make_unique<btCapsuleShapeX>(r, between);
        else if (axis == 2)
            part.shape = std::make_unique<btCapsuleShapeZ>(r, between);
        else
            part.shape = std::make_unique<btCapsuleShape>(r, between);
        break;
    }
    case Kind::Mesh: {
        if (!g.vertices || !g.triangles || g.triangles->size() < 3) break;
        auto mesh = std::make_shared<btTriangleMesh>();
        const auto& v = *g.vertices;
        const auto& t = *g.triangles;
        // A trailing incomplete triangle is dropped: 7 indices give 2 triangles. The scale is
        // baked into the vertices, so the shape itself needs no local scaling.
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            auto at = [&](int index) { return BulletMath::ToBullet(Vector3::Scale(v[static_cast<size_t>(index)], lossyScale)); };
            mesh->addTriangle(at(t[i]), at(t[i + 1]), at(t[i + 2]), true);
        }
        part.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        keepAlive.push_back(std::move(mesh));
        break;
    }
    case Kind::HeightField: {
        if (!g.heights || g.columns < 2 || g.rows < 2) break;
        // Bullet reads the heights in place, hence a private copy that later edits of the source
        // cannot change. It needs columns times rows entries.
        auto heights = std::make_shared<std::vector<float>>(*g.heights);
        const auto [low, high] = std::minmax_element(heights->begin(), heights->end());
        const float minH = *low;
        const float maxH = std::max(*high, minH + kSmallest);
        auto field = std::make_unique<btHeightfieldTerrainShape>(g.columns, g.rows, heights->data(), minH, maxH, 1, false);
        const float dx = g.size.x / static_cast<float>(g.columns - 1);
        const float dz = g.size.z / static_cast<float>(g.rows - 1);
        // Samples sit at cell corners, so 5 columns over a width of 8 are 8 / 4 = 2 apart. The
        // heights are scaled by y alone.
        field->setLocalScaling(btVector3(dx * scale.x, scale.y, dz * scale.z));
        // Bullet centres the field on its bounding box; ours starts at the object's origin.
        part.offset = btVector3(g.size.x * 0.5f * lossyScale.x, (minH + maxH) * 0.5f * lossyScale.y,
                                g.size.z * 0.5f * lossyScale.z);
        part.shape = std::move(field);
        keepAlive.push_back(std::move(heights));
        break;
    }
    }
    return part;
}

float BulletShapeFactory::InnerRadius(const btCollisionShape& shape) {
    btVector3 low, high;
    // The box is taken at identity, so the shape's own orientation counts: half extents (1, 0.5,
    // 2) give 0.5.
    shape.getAabb(btTransform::getIdentity(), low, high);
    const btVector3 extent = (high - low) * 0.5f;
    return static_cast<float>(std::max(extent[extent.minAxis()], btScalar(kSmallest)));
}

} // namespace Engine
