#pragma once
// Low-poly meshes of the world around the fight: the ground from a height field, a runway,
// buildings and clouds. Same conventions as AircraftMeshes (+Z forward, +Y up, world units).

#include "platform/math/Color.h"
#include "platform/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Art {

using namespace Engine;

class SceneryMeshes {
public:
    // The ground over a height field laid out as TerrainCollider takes it: `heights` holds
    // rows × columns samples, row by row along z, each row along x, covering (0, 0) to (sizeX,
    // sizeZ) of the object's local x-z plane. Flat-shaded, coloured by height (sand by the water
    // line at 0, grass, rock, snow above `snowLine`). Fewer than 2 × 2 samples, or a height count that
    // does not match, gives an empty mesh.
    static std::shared_ptr<Mesh> Terrain(int columns, int rows, const std::vector<float>& heights, float sizeX,
                                         float sizeZ, float snowLine = 220.0f);
    // The same ground cut into square tiles of `tileQuads` × `tileQuads` cells, so a renderer can
    // skip the tiles out of view: each tile's mesh with its offset in the field's local frame.
    struct Tile {
        Vector3 offset;
        std::shared_ptr<Mesh> mesh;
    };
    static std::vector<Tile> TerrainTiles(int columns, int rows, const std::vector<float>& heights, float sizeX,
                                          float sizeZ, int tileQuads = 16, float snowLine = 220.0f);
    // A runway along +Z, centred on the origin, its top at y = 0: asphalt with a dashed centre line,
    // edge lines and threshold bars.
    static std::shared_ptr<Mesh> Runway(float length = 600.0f, float width = 30.0f);
    // A block standing on y = 0 with a flat roof and bands of windows.
    static std::shared_ptr<Mesh> Building(const Vector3& size, const Color& wall = Color(0.7f, 0.68f, 0.62f));
    // A puffy cloud about `size` wide made of a few faceted blobs; `seed` picks its shape.
    static std::shared_ptr<Mesh> Cloud(float size = 60.0f, uint32_t seed = 1);
};

} // namespace Art
