/*
 * Assembles triangles into a mesh, turning each one to face away from a point inside its part. Box
 * becomes a Slab, and Slab and Loft hand points and faces to Convex, which applies the placement
 * and finds the inside point; Triangle takes that point from the caller. All of them end in Face,
 * which appends to the mesh that Build hands out.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>

namespace Engine {

MeshBuilder::MeshBuilder(std::string name) : _name(std::move(name)), _mesh(Mesh::Create(_name)) {}

void MeshBuilder::Face(Vector3 a, Vector3 b, Vector3 c, const Vector3& inside, const Color& color) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    // The cross product is twice the area, so this drops triangles smaller than about 5e-7 square
    // units, before their normal is normalised.
    if (n.sqrMagnitude() < 1e-12f) return;   // no area: a closed tip, a degenerate ring
    // A negative dot means the normal points towards the inside. For (0,0,0), (1,0,0), (0,0,1)
    // with inside (0,-1,0) the normal is (0,-1,0) and the dot is -1, so b and c swap and the
    // normal becomes (0,1,0).
    if (Vector3::Dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    const Vector3 normal = _unlit ? Vector3::zero : n.normalized();
    const auto first = static_cast<uint32_t>(_mesh->vertices.size());
    for (const Vector3& p : {a, b, c}) {
        _mesh->vertices.push_back(p);
        _mesh->normals.push_back(normal);
        _mesh->colors.push_back(color);
    }
    _mesh->indices.insert(_mesh->indices.end(), {first, first + 1, first + 2});
}

void MeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& inside,
                           const Color& color) {
    // The inside point is placed too, so Face compares points in one space. The winding is decided
    // after placement, which is why a mirroring one needs no special case.
    Face(_placement.MultiplyPoint3x4(a), _placement.MultiplyPoint3x4(b), _placement.MultiplyPoint3x4(c),
         _placement.MultiplyPoint3x4(inside), color);
}

// The faces may list their corners in either order, as Face settles the winding. The mean of the
// points serves as the inside point, which holds only for a convex part. At least one point is
// needed for the division, and the face indices are not checked.
void MeshBuilder::Convex(const std::vector<Vector3>& points, const std::vector<std::array<int, 3>>& faces,
                         const Color& color) {
    std::vector<Vector3> placed;
    placed.reserve(points.size());
    Vector3 centre;
    for (const Vector3& p : points) {
        placed.push_back(_placement.MultiplyPoint3x4(p));
        centre += placed.back();
    }
    centre /= static_cast<float>(placed.size());
    for (const auto& f : faces) Face(placed[f[0]], placed[f[1]], placed[f[2]], centre, color);
}

void MeshBuilder::Box(const Vector3& centre, const Vector3& size, const Color& color) {
    const Vector3 h = size * 0.5f;
    // The outline lies at mid-height and Slab adds half of size.y on each side, so the box stays
    // centred.
    Slab({centre + Vector3(-h.x, 0, -h.z), centre + Vector3(-h.x, 0, h.z), centre + Vector3(h.x, 0, h.z),
          centre + Vector3(h.x, 0, -h.z)},
         Vector3::up, size.y, color);
}

void MeshBuilder::Slab(const std::array<Vector3, 4>& outline, const Vector3& normal, float thickness,
                       const Color& color) {
    const Vector3 off = normal.normalized() * (thickness * 0.5f);
    std::vector<Vector3> p;
    for (const Vector3& o : outline) p.push_back(o + off);   // 0..3 on top
    // Corner i on top has its twin at i + 4, which the face table relies on.
    for (const Vector3& o : outline) p.push_back(o - off);   // 4..7 below
    Convex(p,
           {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7},       // top and bottom
            {0, 1, 5}, {0, 5, 4}, {1, 2, 6}, {1, 6, 5},       // the four edges
            {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}},
           color);
}

void MeshBuilder::Loft(const std::vector<Section>& sections, int sides, const Color& color) {
    if (sections.size() < 2 || sides < 3) return;
    auto ring = [&](const Section& s) {
        std::vector<Vector3> points;
        for (int i = 0; i < sides; ++i) {
            // Start at the top so an even ring has flat sides and a ridge on top, like a fuselage.
            const float a = 2.0f * Mathf::PI * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
            points.push_back({s.x + s.rx * std::sin(a), s.y + s.ry * std::cos(a), s.z});
        }
        return points;
    };
    // Each pair of neighbouring rings is a convex part with its own centre, so the whole loft may
    // swell and narrow along its length without faces turning inwards.
    for (size_t k = 0; k + 1 < sections.size(); ++k) {
        std::vector<Vector3> points = ring(sections[k]);
        const std::vector<Vector3> next = ring(sections[k + 1]);
        points.insert(points.end(), next.begin(), next.end());
        std::vector<std::array<int, 3>> faces;
        for (int i = 0; i < sides; ++i) {
            // Wraps the last side round to the first point. With 6 sides and i = 5, j is 0 and the
            // faces are {5, 0, 6} and {5, 6, 11}, where 6 and up belong to the next ring.
            const int j = (i + 1) % sides;
            faces.push_back({i, j, sides + j});
            faces.push_back({i, sides + j, sides + i});
        }
        // Caps on the end rings (a closed tip has no area and is dropped by Face).
        if (k == 0)
            for (int i = 1; i + 1 < sides; ++i) faces.push_back({0, i, i + 1});
        // A fan from the ring's first point, sides - 2 triangles. With just two sections the same
        // part gets both caps.
        if (k + 2 == sections.size())
            for (int i = 1; i + 1 < sides; ++i) faces.push_back({sides, sides + i, sides + i + 1});
        Convex(points, faces, color);
    }
}

void MeshBuilder::Reserve(size_t triangles) {
    const size_t vertices = _mesh->vertices.size() + triangles * 3;   // each face has its own three
    _mesh->vertices.reserve(vertices);
    _mesh->normals.reserve(vertices);
    _mesh->colors.reserve(vertices);
    _mesh->indices.reserve(_mesh->indices.size() + triangles * 3);
}

std::shared_ptr<Mesh> MeshBuilder::Build() {
    auto built = std::move(_mesh);
    built->MarkModified();
    // The move left _mesh empty, and the other methods use it unchecked, so a new one must follow
    // at once. The placement and the unlit flag carry over to the next mesh.
    _mesh = Mesh::Create(_name);
    return built;
}

} // namespace Engine
