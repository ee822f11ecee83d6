/*
 * Builds the ground of a mission and the props that stand on it. Ground checks a height field,
 * cuts it into tiles and builds them in parallel, with GroundColor choosing a colour for each
 * triangle from its height and steepness. The props are assembled from lofts and boxes in a
 * MeshBuilder of their own; round upright shapes are lofted along +Z and turned by kUpright.
 * Variation comes from Hash01 on indices and seeds rather than from a running random state, so
 * results don't depend on the order in which tiles or props are built.
 */
#include "art/EnvironmentMeshes.h"

#include "art/StableHash.h"
#include "platform/runtime/ParallelFor.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/render/MeshBuilder.h"
#include "platform/runtime/Debug.h"

#include <algorithm>
#include <cmath>

namespace Art {

using namespace Engine;

namespace {

// Scales brightness and sets alpha to 1, whatever the input's alpha was. A factor above 1
// brightens, and nothing here clamps the result.
Color Shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, 1.0f}; }

Color GroundColor(const EnvironmentMeshes::Palette& p, float height, float slope, float jitter) {
    Color c;
    if (height < p.shoreHeight) c = p.shore;
    else if (slope > p.cliffSlope) c = p.cliff;
    else if (height < p.midHeight) c = Color::Lerp(p.low, p.mid, height / std::max(p.midHeight, 1.0f));
    else if (height < p.peakHeight) c = Color::Lerp(p.mid, p.high, (height - p.midHeight) / std::max(p.peakHeight - p.midHeight, 1.0f));
    else c = p.peak;
    return Shade(c, 0.96f + 0.08f * jitter);   // facets differ a little, so slopes read
}

// Stands a loft (built along +Z) upright, its first ring on the ground.
const Quaternion kUpright = Quaternion::Euler(-90.0f, 0.0f, 0.0f);

} // namespace

std::vector<EnvironmentMeshes::Tile> EnvironmentMeshes::Ground(int columns, int rows, const std::vector<float>& heights,
                                                               float sizeX, float sizeZ, int tileQuads,
                                                               const Palette& palette) {
    std::vector<Tile> tiles;
    if (columns < 2 || rows < 2 || tileQuads < 1 ||
        heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
        Debug::LogWarning(fmt::format("EnvironmentMeshes: a {} x {} ground needs {} heights, got {}", columns, rows,
                                      columns * rows, heights.size()));
        return tiles;
    }
    // Samples sit on the cell corners, so `columns` samples bound columns - 1 cells.
    const float dx = sizeX / static_cast<float>(columns - 1);
    const float dz = sizeZ / static_cast<float>(rows - 1);
    // This is the cell count divided by tileQuads, rounded up. Ten columns make 9 cells, and with
    // tileQuads 4 that is 8 / 4 + 1 = 3 tiles, of 4, 4 and 1 cells.
    const int across = (columns - 2) / tileQuads + 1, down = (rows - 2) / tileQuads + 1;
    // The vector gets its full size before the parallel part, so each build writes its own slot
    // and nothing reallocates meanwhile.
    tiles.resize(static_cast<size_t>(across) * static_cast<size_t>(down));
    // Each tile is its own mesh, built from the heights alone: the tiles are built several at once.
    const auto build = [&](size_t tile) {
        const int i0 = static_cast<int>(tile % static_cast<size_t>(across)) * tileQuads;
        const int j0 = static_cast<int>(tile / static_cast<size_t>(across)) * tileQuads;
        // The origin's y stays 0, so vertices keep their true heights; GroundColor relies on this
        // when it compares mid.y with the palette.
        const Vector3 origin(dx * static_cast<float>(i0), 0.0f, dz * static_cast<float>(j0));
        // Vertices relative to the tile's offset; neighbouring tiles share their edge samples.
        auto at = [&](int i, int j) {
            return Vector3(dx * static_cast<float>(i), heights[static_cast<size_t>(j) * columns + i],
                           dz * static_cast<float>(j)) - origin;
        };
        MeshBuilder b("Ground");
        // The last tile in a row or column is cut short here, which also keeps the i + 1 and j + 1
        // samples inside the field.
        const int i1 = std::min(i0 + tileQuads, columns - 1), j1 = std::min(j0 + tileQuads, rows - 1);
        b.Reserve(2 * static_cast<size_t>(i1 - i0) * static_cast<size_t>(j1 - j0));
        for (int j = j0; j < j1; ++j)
            for (int i = i0; i < i1; ++i) {
                const auto tri = [&](const Vector3& a, const Vector3& c, const Vector3& d, uint32_t k) {
                    const Vector3 mid = (a + c + d) / 3.0f;
                    const Vector3 n = Vector3::Cross(c - a, d - a);
                    // The normal's horizontal part over its vertical part is the rise over the
                    // run: a face climbing 12 over 10 gives 1.2. The absolute value makes the
                    // corner order irrelevant, and the small floor avoids dividing by zero on a
                    // vertical face.
                    const float slope = std::sqrt(n.x * n.x + n.z * n.z) / std::max(std::fabs(n.y), 1e-4f);
                    // The hash uses the cell's index in the whole field, so changing tileQuads
                    // doesn't change the shading; k gives the cell's two triangles different
                    // values.
                    const float jitter = Hash01(static_cast<uint32_t>(j * columns + i), k);
                    b.Triangle(a, c, d, mid - Vector3(0, 1000.0f, 0), GroundColor(palette, mid.y, slope, jitter));
                };
                const Vector3 p00 = at(i, j), p10 = at(i + 1, j), p01 = at(i, j + 1), p11 = at(i + 1, j + 1);
                tri(p00, p01, p10, 0);
                tri(p10, p01, p11, 1);
            }
        tiles[tile] = {origin, b.Build()};
    };
    const size_t cellsPerTile = static_cast<size_t>(tileQuads) * static_cast<size_t>(tileQuads);
    // The lambdas hold references to locals and `tiles` is returned right after, so this relies on
    // ParallelFor finishing all ranges before it returns.
    ParallelFor(tiles.size(), cellsPerTile * 16, [&](size_t begin, size_t end) {
        for (size_t tile = begin; tile < end; ++tile) build(tile);
    });
    return tiles;
}

std::shared_ptr<Mesh> EnvironmentMeshes::Sea(float size, const Color& color) {
    MeshBuilder b("Sea");
    const float h = size * 0.5f;
    b.Triangle({-h, 0, -h}, {-h, 0, h}, {h, 0, -h}, {0, -10, 0}, color);
    b.Triangle({h, 0, -h}, {-h, 0, h}, {h, 0, h}, {0, -10, 0}, color);
    return b.Build();
}

std::shared_ptr<Mesh> EnvironmentMeshes::Hangar(float width, float length, const Color& roof) {
    MeshBuilder b("Hangar");
    // This is the arch's half-height, measured from y = 0: a width of 40 gives a roof 18 high.
    const float height = width * 0.45f;
    // An arched roof: the lower half of the loft lies under the ground.
    b.Loft({{-length * 0.5f, 0, 0, width * 0.5f, height}, {length * 0.5f, 0, 0, width * 0.5f, height}}, 10, roof);
    // The opening is a dark panel, not a hole. It is centred 0.1 beyond the end and 0.4 thick, so
    // it shows in front of the loft's end.
    b.Box({0.0f, height * 0.35f, length * 0.5f + 0.1f}, {width * 0.7f, height * 0.7f, 0.4f}, Color(0.16f, 0.17f, 0.18f));
    b.Box({0.0f, 0.1f, 0.0f}, {width * 1.2f, 0.2f, length * 1.3f}, Color(0.42f, 0.42f, 0.43f));   // apron
    return b.Build();
}

std::shared_ptr<Mesh> EnvironmentMeshes::ControlTower(float height) {
    MeshBuilder b("ControlTower");
    b.Box({0.0f, height * 0.5f, 0.0f}, {5.0f, height, 5.0f}, Color(0.78f, 0.76f, 0.72f));
    b.Box({0.0f, height + 2.0f, 0.0f}, {9.0f, 4.0f, 9.0f}, Color(0.25f, 0.4f, 0.5f));
    b.Box({0.0f, height + 4.3f, 0.0f}, {10.0f, 0.6f, 10.0f}, Color(0.3f, 0.3f, 0.32f));
    // The parts stack up from `height`: at 30 the cab fills 30 to 34, the roof ends at 34.6 and
    // this mast runs from 34.5 to 39.5.
    b.Box({0.0f, height + 7.0f, 0.0f}, {0.3f, 5.0f, 0.3f}, Color(0.8f, 0.2f, 0.15f));
    return b.Build();
}

std::shared_ptr<Mesh> EnvironmentMeshes::OilTank(float radius, float height, const Color& paint) {
    MeshBuilder b("OilTank");
    // Under this rotation a section's first number becomes its height above the ground. For radius
    // 10 and height 12, the wall ends at 12 and the roof narrows to radius 6 at 14.5, then closes
    // at 15.
    b.SetPlacement(Matrix4x4::Rotate(kUpright));
    b.Loft({{0, 0, 0, radius, radius}, {height, 0, 0, radius, radius}, {height + radius * 0.25f, 0, 0, radius * 0.6f, radius * 0.6f},
            {height + radius * 0.3f, 0, 0, 0.0f, 0.0f}},
           14, paint);
    // The ladder's box is already given with y up, so it must not be turned.
    b.ResetPlacement();
    b.Box({0.0f, height * 0.5f, radius}, {0.6f, height, 0.6f}, Color(0.35f, 0.35f, 0.35f));   // ladder
    return b.Build();
}

std::shared_ptr<Mesh> EnvironmentMeshes::Rock(float size, uint32_t seed, const Color& color) {
    MeshBuilder b("Rock");
    b.SetPlacement(Matrix4x4::Rotate(kUpright));
    std::vector<MeshBuilder::Section> rings;
    const int count = 4;
    for (int k = 0; k <= count; ++k) {
        const float t = static_cast<float>(k) / count;
        // The sine makes the rock bulge near mid-height and narrow towards the top, and the hash
        // varies each ring's radius.
        const float r = size * 0.5f * (0.55f + 0.45f * std::sin(t * 3.0f)) * (0.8f + 0.4f * Hash01(seed, static_cast<uint32_t>(k)));
        // Rings rise from -0.1 to 0.5 of `size`, so a rock of size 10 has its base 1 unit
        // underground and its top at 5. The offsets 5 and 9 on the seed give the sideways shift
        // and the flattening their own hash inputs. The last ring shrinks to 0.3 of its radius.
        rings.push_back({t * size * 0.6f - size * 0.1f, (Hash01(seed + 5, static_cast<uint32_t>(k)) - 0.5f) * size * 0.15f, 0.0f,
                         k == count ? r * 0.3f : r, (k == count ? r * 0.3f : r) * (0.7f + 0.3f * Hash01(seed + 9, static_cast<uint32_t>(k)))});
    }
    b.Loft(rings, 6, color);
    return b.Build();
}

std::shared_ptr<Mesh> EnvironmentMeshes::Forest(const std::vector<Vector3>& bases, const std::vector<float>& heights,
                                                const Color& needles) {
    MeshBuilder b("Forest");
    b.Reserve(bases.size() * 44);   // a trunk and two cones a tree
    const Color trunk{0.3f, 0.2f, 0.14f};
    for (size_t k = 0; k < bases.size(); ++k) {
        const float h = heights.empty() ? 14.0f : heights[k % heights.size()];
        const float turn = Hash01(static_cast<uint32_t>(k), 3) * 360.0f;
        // The tree below is modelled 1 unit tall and scaled by h. The rotation applies kUpright
        // first and the turn second; swapped, the turn would tip trees over. At h = 14 the trunk's
        // foot is 0.7 below the base point, which hides gaps on sloping ground.
        b.SetPlacement(Matrix4x4::TRS(bases[k], Quaternion::Euler(0.0f, turn, 0.0f) * kUpright, Vector3(h, h, h)));
        const Color green = Shade(needles, 0.85f + 0.3f * Hash01(static_cast<uint32_t>(k), 7));
        b.Loft({{-0.05f, 0, 0, 0.04f, 0.04f}, {0.3f, 0, 0, 0.04f, 0.04f}}, 4, trunk);
        b.Loft({{0.15f, 0, 0, 0.3f, 0.3f}, {0.65f, 0, 0, 0.0f, 0.0f}}, 6, green);
        // This cone starts at 0.45, inside the lower one that ends at 0.65, so the crown has no
        // gap.
        b.Loft({{0.45f, 0, 0, 0.22f, 0.22f}, {1.0f, 0, 0, 0.0f, 0.0f}}, 6, green);
    }
    return b.Build();
}

std::shared_ptr<Mesh> EnvironmentMeshes::Ship(float length) {
    MeshBuilder b("Ship");
    // Widths and deck heights derive from the beam, 11.7 for a length of 90. The hull's vertical
    // offsets are fixed units, so the bow rises by 1.2 at any length.
    const float beam = length * 0.13f;
    const Color hull{0.42f, 0.45f, 0.48f}, deck{0.5f, 0.52f, 0.54f}, dark{0.2f, 0.21f, 0.23f};
    b.Loft({{-length * 0.5f, 0, 0.0f, beam * 0.35f, beam * 0.3f},
            {-length * 0.4f, 0, 0.2f, beam * 0.5f, beam * 0.35f},
            {length * 0.2f, 0, 0.2f, beam * 0.5f, beam * 0.35f},
            {length * 0.42f, 0, 0.6f, beam * 0.25f, beam * 0.35f},
            {length * 0.5f, 0, 1.2f, 0.0f, 0.0f}},
           8, hull);
    b.Box({0.0f, beam * 0.3f, -length * 0.05f}, {beam * 0.7f, beam * 0.3f, length * 0.7f}, deck);
    // In beams, the deck's top is at 0.45, this block fills 0.45 to 1.05 and the bridge above it
    // 1.05 to 1.45; changing one height means moving those above.
    b.Box({0.0f, beam * 0.75f, -length * 0.08f}, {beam * 0.55f, beam * 0.6f, length * 0.2f}, hull);
    b.Box({0.0f, beam * 1.25f, -length * 0.06f}, {beam * 0.4f, beam * 0.4f, length * 0.08f}, dark);
    b.Box({0.0f, beam * 2.0f, -length * 0.1f}, {0.5f, beam * 1.6f, 0.5f}, dark);   // mast
    b.Box({0.0f, beam * 0.6f, length * 0.22f}, {beam * 0.3f, beam * 0.2f, beam * 0.3f}, dark);   // gun turret
    b.Box({0.0f, beam * 0.65f, length * 0.3f}, {0.3f, 0.3f, beam * 0.5f}, dark);
    return b.Build();
}

} // namespace Art
