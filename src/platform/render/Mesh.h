#pragma once
// Triangle geometry filled by code: positions, normals and colours per vertex, and three indices per
// triangle. Front faces wind clockwise seen from outside (the left-handed convention), so for a
// closed shape Cross(b - a, c - a) points out of it. A renderer uploads the mesh again whenever
// `version()` changes; call MarkModified() after editing the arrays.

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;   // empty, or one per vertex
    std::vector<Color> colors;      // empty (white), or one per vertex
    std::vector<uint32_t> indices;  // triangles

    static std::shared_ptr<Mesh> Create(std::string name = {});

    size_t triangleCount() const { return indices.size() / 3; }
    // Vertex normals as the area-weighted average of the faces around each vertex.
    void RecalculateNormals();
    void SetColor(const Color& color);
    void Clear();
    // True when every index names a vertex, the index count is a multiple of 3 and the per-vertex
    // arrays are empty or match the vertex count.
    bool IsValid() const;
    // Axis-aligned bounds of the vertices (both zero for an empty mesh).
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;

    uint32_t version() const { return _version; }
    void MarkModified() { ++_version; }

private:
    uint32_t _version = 0;
};

} // namespace Engine
