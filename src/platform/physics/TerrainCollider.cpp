/*
 * Stores a checked grid of heights, describes it to the physics world and samples it between grid
 * points. SetHeights either accepts the whole grid or empties the collider, so the other methods
 * can rely on at least 2 by 2 samples whenever _heights is not empty.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/runtime/Debug.h"
#include "platform/math/Mathf.h"

namespace Engine {

void TerrainCollider::SetHeights(int columns, int rows, std::vector<float> heights, float sizeX, float sizeZ) {
    // The count checks come first, so negative counts never reach the casts to size_t.
    if (columns < 2 || rows < 2 || sizeX <= 0.0f || sizeZ <= 0.0f ||
        heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
        Debug::LogError(fmt::format("TerrainCollider on '{}': {} heights do not make a {} x {} grid of size {} x {}",
                                    name(), heights.size(), columns, rows, sizeX, sizeZ));
        columns = rows = 0;
        sizeX = sizeZ = 0.0f;
        heights.clear();
    }
    _columns = columns;
    _rows = rows;
    _sizeX = sizeX;
    _sizeZ = sizeZ;
    _heights = std::move(heights);
    ShapeChanged();
}

float TerrainCollider::SampleHeight(float x, float z) const {
    if (_heights.empty() || x < 0.0f || z < 0.0f || x > _sizeX || z > _sizeZ) return 0.0f;
    const float fx = x / _sizeX * static_cast<float>(_columns - 1);
    const float fz = z / _sizeZ * static_cast<float>(_rows - 1);
    // On the far edge fx equals the last column, so the cell is held one back to keep cx + 1
    // inside the grid. With 5 columns and size 8, x = 8 gives fx = 4, cx = 3 and tx = 1, which
    // lands on the last sample.
    const int cx = Mathf::Min(static_cast<int>(fx), _columns - 2);
    const int cz = Mathf::Min(static_cast<int>(fz), _rows - 2);
    const float tx = fx - static_cast<float>(cx);
    const float tz = fz - static_cast<float>(cz);
    auto at = [&](int c, int r) { return _heights[static_cast<size_t>(r) * static_cast<size_t>(_columns) + static_cast<size_t>(c)]; };
    // Blends along x on the two rows around the point, then between those rows along z.
    const float near = Mathf::Lerp(at(cx, cz), at(cx + 1, cz), tx);
    const float far = Mathf::Lerp(at(cx, cz + 1), at(cx + 1, cz + 1), tx);
    return Mathf::Lerp(near, far, tz);
}

Collider::Geometry TerrainCollider::geometry() const {
    Geometry g;
    g.kind = Geometry::Kind::HeightField;
    g.heights = &_heights;
    g.columns = _columns;
    g.rows = _rows;
    // The y size stays 0 because the vertical extent comes from the heights themselves.
    g.size = Vector3(_sizeX, 0.0f, _sizeZ);
    return g;
}

} // namespace Engine
