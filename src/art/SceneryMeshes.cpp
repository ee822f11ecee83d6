/*
 * Turns grids, sizes and seeds into low-poly meshes, each built by a MeshBuilder local to the
 * call, so no state is kept between calls. Terrain colours a height grid triangle by triangle
 * through GroundColor, and TerrainTiles copies pieces of the same grid and passes each one to
 * Terrain. Runway, Building and Cloud stack boxes or lofts instead. Variation comes from Hash01
 * alone, so equal arguments give the same shape and colours.
 */
#include "art/SceneryMeshes.h"

#include "art/StableHash.h"
#include "platform/runtime/Debug.h"
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace Art {

using namespace Engine;

namespace {

// The bands scale with `snowLine`. At 220, forest starts turning to rock at 77, and a height of
// 100 gives (100 - 77) / 66, about a third of the way. Neither divisor can be zero, because those
// branches need a height of at least 2 that is still below the snow line.
Color GroundColor(float height, float snowLine, float jitter) {
    const Color sand{0.76f, 0.7f, 0.5f}, grass{0.33f, 0.52f, 0.24f}, forest{0.2f, 0.38f, 0.18f},
        rock{0.48f, 0.45f, 0.42f}, snow{0.94f, 0.95f, 0.97f};
    Color c;
    if (height < 2.0f) c = sand;
    else if (height < snowLine * 0.35f) c = Color::Lerp(grass, forest, (height - 2.0f) / (snowLine * 0.35f));
    else if (height < snowLine) c = Color::Lerp(forest, rock, (height - snowLine * 0.35f) / (snowLine * 0.3f));
    else c = snow;
    // A jitter of 0 to 1 gives a factor of 0.92 to 1.08, shared by the three channels so that only
    // the brightness shifts.
    const float k = 0.92f + 0.16f * jitter;   // facets differ a little, so slopes read
    return {c.r * k, c.g * k, c.b * k, 1.0f};
}

} // namespace

std::shared_ptr<Mesh> SceneryMeshes::Terrain(int columns, int rows, const std::vector<float>& heights, float sizeX,
                                             float sizeZ, float snowLine) {
    MeshBuilder b("Terrain");
    // One column or row would make the spacing below divide by zero, and a wrong count would let
    // `at` read outside `heights`. The casts come before the product so that it cannot overflow an
    // int.
    if (columns < 2 || rows < 2 || heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
        Debug::LogWarning(fmt::format("SceneryMeshes: a {} x {} terrain needs {} heights, got {}", columns, rows,
                                      columns * rows, heights.size()));
        return b.Build();
    }
    // N samples span N - 1 cells: 5 columns over 100 units stand 25 apart, and the last one lands
    // on `sizeX`.
    const float dx = sizeX / static_cast<float>(columns - 1);
    const float dz = sizeZ / static_cast<float>(rows - 1);
    auto at = [&](int i, int j) {
        return Vector3(dx * static_cast<float>(i), heights[static_cast<size_t>(j) * columns + i], dz * static_cast<float>(j));
    };
    for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i + 1 < columns; ++i) {
            const Vector3 p00 = at(i, j), p10 = at(i + 1, j), p01 = at(i, j + 1), p11 = at(i + 1, j + 1);
            // Faces point up: "inside" is well below each triangle.
            const auto tri = [&](const Vector3& a, const Vector3& c, const Vector3& d, uint32_t k) {
                // The mean of the three corners sets the colour, so corners at 70, 80 and 90 are
                // coloured as height 80.
                const Vector3 mid = (a + c + d) / 3.0f;
                // `k` tells the two triangles of a cell apart. The cell index counts within this
                // mesh, so it starts again at 0 in each tile.
                const float jitter = Hash01(static_cast<uint32_t>(j * columns + i), k);
                b.Triangle(a, c, d, mid - Vector3(0, 1000.0f, 0), GroundColor(mid.y, snowLine, jitter));
            };
            tri(p00, p10, p11, 0);
            tri(p00, p11, p01, 1);
        }
    return b.Build();
}

std::vector<SceneryMeshes::Tile> SceneryMeshes::TerrainTiles(int columns, int rows, const std::vector<float>& heights,
                                                             float sizeX, float sizeZ, int tileQuads, float snowLine) {
    std::vector<Tile> tiles;
    // A `tileQuads` below 1 would keep the loops from advancing. It falls back to one tile with
    // the whole ground, while bad samples give one tile whose mesh Terrain leaves empty.
    if (columns < 2 || rows < 2 || heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows) ||
        tileQuads < 1) {
        tiles.push_back({Vector3::zero, Terrain(columns, rows, heights, sizeX, sizeZ, snowLine)});
        return tiles;
    }
    const float dx = sizeX / static_cast<float>(columns - 1);
    const float dz = sizeZ / static_cast<float>(rows - 1);
    // With 40 columns and 16 quads, tiles start at columns 0, 16 and 32 and hold 17, 17 and 8
    // samples.
    for (int j0 = 0; j0 + 1 < rows; j0 += tileQuads)
        for (int i0 = 0; i0 + 1 < columns; i0 += tileQuads) {
            // Neighbouring tiles share their edge samples, so the ground has no cracks.
            const int c = std::min(tileQuads, columns - 1 - i0) + 1;
            const int r = std::min(tileQuads, rows - 1 - j0) + 1;
            std::vector<float> part(static_cast<size_t>(c) * r);
            for (int j = 0; j < r; ++j)
                for (int i = 0; i < c; ++i)
                    part[static_cast<size_t>(j) * c + i] = heights[static_cast<size_t>(j0 + j) * columns + (i0 + i)];
            // The offset has no height because the samples keep their own, which also keeps the
            // colour bands right. The size passed on makes Terrain arrive at the same spacing
            // again.
            tiles.push_back({Vector3(dx * static_cast<float>(i0), 0.0f, dz * static_cast<float>(j0)),
                             Terrain(c, r, part, dx * static_cast<float>(c - 1), dz * static_cast<float>(r - 1), snowLine)});
        }
    return tiles;
}

std::shared_ptr<Mesh> SceneryMeshes::Runway(float length, float width) {
    MeshBuilder b("Runway");
    const Color asphalt{0.22f, 0.22f, 0.24f}, paint{0.92f, 0.92f, 0.9f};
    b.Box({0.0f, -0.25f, 0.0f}, {width, 0.5f, length}, asphalt);
    // Markings stand a few centimetres proud of the asphalt so they never fight it for depth.
    const float y = 0.04f;
    const float dash = 30.0f;
    // Each 30 unit dash is followed by a 30 unit gap. A length of 600 gives eight dashes, starting
    // at -240 and ending at 210; a length of 150 or less gives none.
    for (float z = -length * 0.5f + 60.0f; z + dash < length * 0.5f - 60.0f; z += dash * 2.0f)
        b.Box({0.0f, y, z + dash * 0.5f}, {0.9f, 0.08f, dash}, paint);
    for (float side : {1.0f, -1.0f}) b.Box({side * (width * 0.5f - 1.0f), y, 0.0f}, {0.6f, 0.08f, length - 4.0f}, paint);
    for (float end : {1.0f, -1.0f})
        for (int k = 0; k < 8; ++k) {
            // Eight bars sit evenly about the centre line: at a width of 30 they are 1.5 wide and
            // 3 apart, from x = -10.5 to 10.5.
            const float x = (static_cast<float>(k) - 3.5f) * width / 10.0f;
            b.Box({x, y, end * (length * 0.5f - 20.0f)}, {width / 20.0f, 0.08f, 24.0f}, paint);
        }
    return b.Build();
}

std::shared_ptr<Mesh> SceneryMeshes::Building(const Vector3& size, const Color& wall) {
    MeshBuilder b("Building");
    b.Box({0.0f, size.y * 0.5f, 0.0f}, size, wall);
    // The roof slab rests on top of the block, so the mesh ends 0.6 above `size.y`.
    b.Box({0.0f, size.y + 0.3f, 0.0f}, {size.x * 0.96f, 0.6f, size.z * 0.96f}, Color(0.35f, 0.35f, 0.37f));
    const Color glass{0.32f, 0.42f, 0.52f};
    // Window bands every 4 units of height, set just outside the walls.
    for (float y = 3.0f; y + 1.5f < size.y; y += 4.0f) {
        // Two crossing boxes make one band, each showing 0.05 outside two opposite walls and
        // stopping short of the corners. A height of 12 gets bands at 3 and 7; 4.5 or less gets
        // none.
        b.Box({0.0f, y, 0.0f}, {size.x + 0.1f, 1.2f, size.z * 0.8f}, glass);
        b.Box({0.0f, y, 0.0f}, {size.x * 0.8f, 1.2f, size.z + 0.1f}, glass);
    }
    return b.Build();
}

std::shared_ptr<Mesh> SceneryMeshes::Cloud(float size, uint32_t seed) {
    MeshBuilder b("Cloud");
    // At least four blobs, so the division by `blobs - 1` below is never by zero.
    const int blobs = 4 + static_cast<int>(Hash01(seed, 99) * 3.0f);
    for (int k = 0; k < blobs; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(blobs - 1) - 0.5f;
        // At size 60 the radii run from 12 to 19.2 while the centres spread from x = -22.5 to
        // 22.5, so neighbours overlap into one mass.
        const float r = size * (0.2f + 0.12f * Hash01(seed, static_cast<uint32_t>(k)));
        const Vector3 c{t * size * 0.75f, r * 0.3f * Hash01(seed + 7, static_cast<uint32_t>(k)),
                        (Hash01(seed + 3, static_cast<uint32_t>(k)) - 0.5f) * size * 0.3f};
        const float shade = 0.95f + 0.05f * Hash01(seed + 11, static_cast<uint32_t>(k));
        // Flattened underneath, round on top, like a fair-weather cumulus.
        b.Loft({{c.z - r, c.x, c.y, 0.0f, 0.0f},
                {c.z - r * 0.7f, c.x, c.y, r * 0.7f, r * 0.55f},
                {c.z, c.x, c.y + r * 0.05f, r, r * 0.7f},
                {c.z + r * 0.7f, c.x, c.y, r * 0.7f, r * 0.55f},
                {c.z + r, c.x, c.y, 0.0f, 0.0f}},
               7, Color(shade, shade, shade));
    }
    return b.Build();
}

} // namespace Art
