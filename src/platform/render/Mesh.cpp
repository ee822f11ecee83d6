/*
 * Fills, checks and measures triangle geometry held in public arrays, and can free those arrays
 * while still answering for their triangle count and bounds. Edits made by the methods here end in
 * MarkModified, which raises the version and ends the released state.
 */
#include "platform/render/Mesh.h"

namespace Engine {

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    return mesh;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle that names a missing vertex is skipped whole, before any normal is touched.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Unnormalised: its length is twice the triangle's area, which weights the average.
        const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = n.normalized();
    MarkModified();
}

void Mesh::SetColor(const Color& color) {
    colors.assign(vertices.size(), color);
    MarkModified();
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    colors.clear();
    indices.clear();
    // Also ends a released state, so the count and bounds come from the now empty arrays and not
    // from the saved values.
    MarkModified();
}

bool Mesh::ReleaseArraysAfterUpload() {
    if (_readable || _arraysReleased) return false;
    // The count and bounds must be saved while the arrays are full and before _arraysReleased is
    // set, since from then on their getters return the saved values. The version stays as it is:
    // the geometry has not changed, and a raised version would ask for an upload of empty arrays.
    _releasedTriangles = triangleCount();
    _releasedMin = boundsMin();
    _releasedMax = boundsMax();
    // Swapped with empty ones, so the memory goes, not only the size.
    std::vector<Vector3>().swap(vertices);
    std::vector<Vector3>().swap(normals);
    std::vector<Color>().swap(colors);
    std::vector<uint32_t>().swap(indices);
    _arraysReleased = true;
    return true;
}

// A mesh without vertices or indices passes, and so does one whose arrays were released.
bool Mesh::IsValid() const {
    if (indices.size() % 3 != 0) return false;
    if (!normals.empty() && normals.size() != vertices.size()) return false;
    if (!colors.empty() && colors.size() != vertices.size()) return false;
    for (uint32_t i : indices)
        if (i >= vertices.size()) return false;
    return true;
}

Vector3 Mesh::boundsMin() const {
    if (_arraysReleased) return _releasedMin;
    if (vertices.empty()) return Vector3::zero;
    Vector3 m = vertices.front();
    for (const Vector3& v : vertices) m = Vector3::Min(m, v);
    return m;
}

Vector3 Mesh::boundsMax() const {
    if (_arraysReleased) return _releasedMax;
    if (vertices.empty()) return Vector3::zero;
    Vector3 m = vertices.front();
    for (const Vector3& v : vertices) m = Vector3::Max(m, v);
    return m;
}

} // namespace Engine
