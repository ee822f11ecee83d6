#pragma once
// Builds flat-shaded low-poly meshes from convex parts: boxes, slabs (a flat outline given a
// thickness, for wings and fins) and lofts (rings along an axis, for fuselages, missiles, tanks).
// Every face gets its own vertices and its face normal, so the facets read under a single light.
//
// Each part is convex, so the builder winds each face away from the part's centre: a caller never
// has to think about winding, and a mirrored placement (negative scale) still comes out right.
// Parts go through the placement set with SetPlacement, in the mesh's own units.
//
// A part marked unlit gets zero normals: the renderer draws such faces at their full colour,
// unshaded (tracers, flames, lamps).

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/math/Vector3.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class MeshBuilder {
public:
    // One ring of a loft: at `z` along the loft's axis, centred on (x, y), half-extents rx × ry.
    struct Section {
        float z = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
        float rx = 0.5f;
        float ry = 0.5f;
    };

    explicit MeshBuilder(std::string name);

    // Everything added after this goes through `placement` (identity to start with).
    void SetPlacement(const Matrix4x4& placement) { _placement = placement; }
    void ResetPlacement() { _placement = Matrix4x4::identity; }
    // Parts added after this are unlit (zero normals) or lit again.
    void SetUnlit(bool unlit) { _unlit = unlit; }

    void Box(const Vector3& centre, const Vector3& size, const Color& color);
    // A flat convex outline of four points, thickened by `thickness` along `normal` (both sides).
    void Slab(const std::array<Vector3, 4>& outline, const Vector3& normal, float thickness, const Color& color);
    // Rings of `sides` points (at least 3) joined face to face along +Z; a ring with zero
    // half-extents closes the loft in a point. The end rings are capped.
    void Loft(const std::vector<Section>& sections, int sides, const Color& color);
    // A single triangle facing away from `inside`.
    void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& inside, const Color& color);

    // Room for `triangles` more triangles, for a builder that knows its size (a ground of many cells).
    void Reserve(size_t triangles);

    size_t triangleCount() const { return _mesh->indices.size() / 3; }
    // The finished mesh; the builder is empty afterwards.
    std::shared_ptr<Mesh> Build();

private:
    void Face(Vector3 a, Vector3 b, Vector3 c, const Vector3& inside, const Color& color);
    void Convex(const std::vector<Vector3>& points, const std::vector<std::array<int, 3>>& faces, const Color& color);

    std::string _name;
    std::shared_ptr<Mesh> _mesh;
    Matrix4x4 _placement;
    bool _unlit = false;
};

} // namespace Engine
