#pragma once
// Low-poly meshes for the mission environments: ground coloured by a palette, the sea, and the props
// that stand around a base (hangars, a control tower, oil tanks), in a desert (rocks) and in the
// snow (pines, ships). Same conventions as SceneryMeshes (+Z forward, +Y up, world units, each prop
// standing on y = 0 at its origin).

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Art {

using namespace Engine;

class EnvironmentMeshes {
public:
    // Ground colours by height (world units) and steepness: `low` at the bottom blending into `mid`
    // by `midHeight`, `high` from there to `peakHeight`, `peak` above it; faces steeper than
    // `cliffSlope` (the rise over the run) take `cliff`. Below `shoreHeight` the ground is `shore`.
    struct Palette {
        Color shore{0.6f, 0.58f, 0.5f};
        Color low{0.76f, 0.64f, 0.44f};
        Color mid{0.72f, 0.52f, 0.34f};
        Color high{0.6f, 0.38f, 0.26f};
        Color peak{0.9f, 0.9f, 0.92f};
        Color cliff{0.55f, 0.3f, 0.2f};
        float shoreHeight = -1000.0f;
        float midHeight = 80.0f;
        float peakHeight = 100000.0f;
        float cliffSlope = 1.2f;
    };
    struct Tile {
        Vector3 offset;
        std::shared_ptr<Mesh> mesh;
    };
    // The ground over a height field laid out as TerrainCollider takes it (rows × columns samples,
    // row by row along z, from (0, 0) to (sizeX, sizeZ)), cut into tiles of `tileQuads` cells a
    // side. Each cell is split along the diagonal from its (x + 1, z) corner to its (x, z + 1) corner,
    // as the height-field collider splits it, so what a pilot sees is what he hits. A height count
    // that does not match gives no tiles.
    static std::vector<Tile> Ground(int columns, int rows, const std::vector<float>& heights, float sizeX, float sizeZ,
                                    int tileQuads, const Palette& palette);
    // A flat water surface `size` across centred on the origin, its top at y = 0, in a few shades.
    static std::shared_ptr<Mesh> Sea(float size, const Color& color);

    // A round-roofed hangar along +Z, its open front facing +Z.
    static std::shared_ptr<Mesh> Hangar(float width = 40.0f, float length = 50.0f, const Color& roof = Color(0.55f, 0.58f, 0.55f));
    static std::shared_ptr<Mesh> ControlTower(float height = 30.0f);
    static std::shared_ptr<Mesh> OilTank(float radius = 10.0f, float height = 12.0f, const Color& paint = Color(0.85f, 0.85f, 0.8f));
    // A weathered boulder about `size` across; `seed` picks its shape.
    static std::shared_ptr<Mesh> Rock(float size, uint32_t seed, const Color& color);
    // Many pines in one mesh (one draw for a whole forest): one tree per base point, `heights`
    // giving each tree's height (cycled when shorter than `bases`).
    static std::shared_ptr<Mesh> Forest(const std::vector<Vector3>& bases, const std::vector<float>& heights,
                                        const Color& needles = Color(0.13f, 0.3f, 0.2f));
    // A grey warship about `length` long, bow along +Z, its waterline at y = 0.
    static std::shared_ptr<Mesh> Ship(float length = 90.0f);
};

} // namespace Art
