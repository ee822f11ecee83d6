#pragma once
// Static scenery from a triangle mesh (ground, buildings). The simulation keeps its own copy.

#include "platform/physics/Collider.h"

#include <vector>

namespace Engine {

class MeshCollider final : public Collider {
public:
    // `triangles` holds three indices into `vertices` per triangle; a bad index drops the mesh
    // (logged) and leaves the collider empty.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<int>& triangles() const { return _triangles; }

    Geometry geometry() const override;
    bool CanJoinBody() const override { return false; }

private:
    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
};

} // namespace Engine
