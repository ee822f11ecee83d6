#pragma once
// Triangle geometry filled by code: positions, normals and colours per vertex, and three indices per
// triangle. Front faces wind clockwise seen from outside (the left-handed convention), so for a
// closed shape Cross(b - a, c - a) points out of it. A renderer uploads the mesh again whenever
// `version()` changes; call MarkModified() after editing the arrays.
//
// Scenery that nothing reads back can be marked no longer readable: a renderer that has copied it
// to the GPU then frees its arrays (the memory of a mesh is otherwise held twice), keeping its
// triangle count and bounds, and goes on drawing it. A renderer that draws no pixels (headless)
// keeps the arrays, so a test still reads every vertex.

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

    size_t triangleCount() const { return _arraysReleased ? _releasedTriangles : indices.size() / 3; }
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

    void MarkNoLongerReadable() { _readable = false; }
    bool readable() const { return _readable; }
    // Called by a renderer once the GPU holds this version of the arrays: frees them unless the mesh
    // is readable. True when they went.
    bool ReleaseArraysAfterUpload();
    bool arraysReleased() const { return _arraysReleased; }

    uint32_t version() const { return _version; }
    void MarkModified() {
        ++_version;
        _arraysReleased = false;   // new arrays were given
    }

private:
    uint32_t _version = 0;
    bool _readable = true;
    bool _arraysReleased = false;
    size_t _releasedTriangles = 0;
    Vector3 _releasedMin, _releasedMax;
};

} // namespace Engine
