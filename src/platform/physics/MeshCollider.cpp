/*
 * Checks a triangle mesh before storing it and hands it on as borrowed pointers. SetMesh replaces
 * both lists together, then reports the change.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/runtime/Debug.h"

namespace Engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    bool valid = triangles.size() % 3 == 0;
    // The negative test comes first, since a negative index cast to size_t would turn into a huge
    // value.
    for (int index : triangles)
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) valid = false;
    if (!valid) {
        // Logged before the clearing below, so the message still shows the vertex count that was
        // passed in.
        Debug::LogError(fmt::format("MeshCollider on '{}': the triangle list does not fit {} vertices; mesh dropped",
                                    name(), vertices.size()));
        vertices.clear();
        triangles.clear();
    }
    _vertices = std::move(vertices);
    _triangles = std::move(triangles);
    ShapeChanged();
}

Collider::Geometry MeshCollider::geometry() const {
    Geometry g;
    g.kind = Geometry::Kind::Mesh;
    // These point at the collider's own vectors, so they are good only while it lives, and the
    // next SetMesh changes what they show.
    g.vertices = &_vertices;
    g.triangles = &_triangles;
    return g;
}

} // namespace Engine
