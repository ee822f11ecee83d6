/*
 * Builds box, sphere, cylinder and cone meshes in code. Each builder appends vertices first, then
 * hands index triples to AddOutward, which settles the winding, so builders needn't order corners
 * with care. That test compares against the origin, so it holds only while a shape is convex and
 * centred there. Finish runs last, once the vertices and triangles are in place, to supply missing
 * normals and the colour.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <cmath>

namespace Engine {

namespace {

// Appends triangle (a, b, c), flipped if needed so it faces away from the origin. Every primitive
// here is convex around the origin, so the centroid tells outside from inside. Triangles without
// area (at a sphere's poles) are dropped.
void AddOutward(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const Vector3& pa = m.vertices[a];
    const Vector3& pb = m.vertices[b];
    const Vector3& pc = m.vertices[c];
    // The cross product's length is twice the triangle's area, so the threshold below, taken on
    // the squared length, drops areas under about 5e-8.
    const Vector3 n = Vector3::Cross(pb - pa, pc - pa);
    if (n.sqrMagnitude() < 1e-14f) return;
    const Vector3 centroid = (pa + pb + pc) / 3.0f;
    // A normal pointing against the centroid points inward; swapping two corners reverses the
    // winding and with it the normal.
    if (Vector3::Dot(n, centroid) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

uint32_t AddVertex(Mesh& m, const Vector3& p) {
    m.vertices.push_back(p);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A ring of `segments` + 1 vertices (the last repeats the first, so texture seams stay possible).
uint32_t AddRing(Mesh& m, float radius, float y, int segments) {
    // The size before adding is the index of the ring's first vertex; callers reach vertex j as
    // first + j.
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        AddVertex(m, {radius * std::cos(phi), y, radius * std::sin(phi)});
    }
    return first;
}

// A fan of triangles around a centre vertex. The cap adds its own ring rather than reusing the
// side's, so the flat end and the side share no vertices and can have different normals at the
// rim.
void AddCap(Mesh& m, float radius, float y, int segments) {
    const uint32_t centre = AddVertex(m, {0.0f, y, 0.0f});
    const uint32_t ring = AddRing(m, radius, y, segments);
    for (int j = 0; j < segments; ++j) AddOutward(m, centre, ring + j, ring + j + 1);
}

void Finish(Mesh& m, const Color& color) {
    // Normals a builder has already filled in are kept, as Sphere needs; the other shapes arrive
    // without any and have them computed from their triangles.
    if (m.normals.empty()) m.RecalculateNormals();
    m.SetColor(color);
}

} // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::Box(const Vector3& size, const Color& color) {
    auto mesh = Mesh::Create("Box");
    const Vector3 h = size * 0.5f;
    // For each face: its normal n and two axes u, v with Cross(u, v) = n.
    const Vector3 faces[6][3] = {
        {Vector3::right, Vector3::up, Vector3::forward},   {Vector3::left, Vector3::forward, Vector3::up},
        {Vector3::up, Vector3::forward, Vector3::right},   {Vector3::down, Vector3::right, Vector3::forward},
        {Vector3::forward, Vector3::right, Vector3::up},   {Vector3::back, Vector3::up, Vector3::right},
    };
    for (const auto& f : faces) {
        // Scaling an axis by the half size leaves its half extent. For size (2, 4, 6) the right
        // face gets n = (1, 0, 0), u = (0, 2, 0), v = (0, 0, 3), so p00 is (1, -2, -3).
        const Vector3 n = Vector3::Scale(f[0], h), u = Vector3::Scale(f[1], h), v = Vector3::Scale(f[2], h);
        // Four new vertices per face, 24 in all: corners are not shared between faces, which keeps
        // the shading flat.
        const uint32_t p00 = AddVertex(*mesh, n - u - v), p10 = AddVertex(*mesh, n + u - v);
        const uint32_t p11 = AddVertex(*mesh, n + u + v), p01 = AddVertex(*mesh, n - u + v);
        AddOutward(*mesh, p00, p10, p11);
        AddOutward(*mesh, p00, p11, p01);
    }
    Finish(*mesh, color);
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Sphere(float radius, int segments, int rings, const Color& color) {
    auto mesh = Mesh::Create("Sphere");
    segments = segments < 3 ? 3 : segments;
    rings = rings < 2 ? 2 : rings;
    // Rings run from the top pole (theta 0, y = radius) down to the bottom one. Both pole rings
    // have full vertex counts with nearly coincident points, so the index arithmetic below is the
    // same for each row.
    for (int i = 0; i <= rings; ++i) {
        const float theta = Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        AddRing(*mesh, radius * std::sin(theta), radius * std::cos(theta), segments);
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(rings); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            // a and b lie on ring i, c and d right below them on the next. With 24 segments the
            // stride is 25, so i = 1, j = 2 gives 27, 28, 52 and 53.
            const uint32_t a = i * stride + j, b = a + 1, c = a + stride, d = c + 1;
            AddOutward(*mesh, a, b, d);
            AddOutward(*mesh, a, d, c);
        }
    // On a sphere around the origin a vertex's direction is its normal. Setting it here, before
    // Finish, gives smooth shading.
    for (const Vector3& p : mesh->vertices) mesh->normals.push_back(p.normalized());
    Finish(*mesh, color);
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Cylinder(float radius, float height, int segments, const Color& color) {
    auto mesh = Mesh::Create("Cylinder");
    segments = segments < 3 ? 3 : segments;
    const float h = height * 0.5f;
    const uint32_t bottom = AddRing(*mesh, radius, -h, segments);
    const uint32_t top = AddRing(*mesh, radius, h, segments);
    for (int j = 0; j < segments; ++j) {
        AddOutward(*mesh, bottom + j, bottom + j + 1, top + j + 1);
        AddOutward(*mesh, bottom + j, top + j + 1, top + j);
    }
    AddCap(*mesh, radius, -h, segments);
    AddCap(*mesh, radius, h, segments);
    Finish(*mesh, color);
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Cone(float radius, float height, int segments, const Color& color) {
    auto mesh = Mesh::Create("Cone");
    segments = segments < 3 ? 3 : segments;
    const float h = height * 0.5f;
    const uint32_t ring = AddRing(*mesh, radius, -h, segments);
    // One tip vertex per side triangle, so the tip's normals follow each side instead of pointing up.
    for (int j = 0; j < segments; ++j) {
        const uint32_t tip = AddVertex(*mesh, {0.0f, h, 0.0f});
        AddOutward(*mesh, ring + j, ring + j + 1, tip);
    }
    AddCap(*mesh, radius, -h, segments);
    Finish(*mesh, color);
    return mesh;
}

} // namespace Engine
