#include "scenes/MissionEnvironment.h"

#include "art/EnvironmentMeshes.h"
#include "art/SceneryMeshes.h"
#include "art/StableHash.h"
#include "platform/runtime/ParallelFor.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkySettings.h"
#include "platform/runtime/GameObject.h"
#include "scenes/SceneEffects.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/World.h"
#include "platform/runtime/WorkAhead.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <mutex>
#include <vector>

using namespace Engine;
using Art::EnvironmentMeshes;
using Art::Hash01;

namespace {

// The ground of every variant: 16 km square centred on the origin, a sample every 80 units, drawn in
// tiles of 20 x 20 cells (1.6 km) so the renderer skips what is out of view.
constexpr float kGroundSize = 16000.0f;
constexpr int kGroundSamples = 201;
constexpr int kTileCells = 20;
constexpr float kCell = kGroundSize / static_cast<float>(kGroundSamples - 1);

// The plain around the base: flat out to this radius, hills and mountains beyond it.
constexpr float kPlainRadius = 3000.0f;
// The runway along +Z through the origin, and the flat pad it lies on.
constexpr float kRunwayLength = 1400.0f;
constexpr float kRunwayWidth = 45.0f;
constexpr float kPadHalfWidth = 420.0f;
constexpr float kPadHalfLength = 1000.0f;

// ---- Shapes of the ground ---------------------------------------------------------------------

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Smooth value noise in [0, 1] with features about `scale` units apart.
float Noise(float x, float z, float scale, uint32_t seed) {
    const float fx = x / scale, fz = z / scale;
    const float ix = std::floor(fx), iz = std::floor(fz);
    const float tx = Smooth(0.0f, 1.0f, fx - ix), tz = Smooth(0.0f, 1.0f, fz - iz);
    const auto at = [&](float cx, float cz) {
        // Lattice coordinates wrap as unsigned numbers: negative ones hash as well as positive.
        const auto lattice = [](float c) { return static_cast<uint32_t>(static_cast<int32_t>(c)); };
        return Hash01(lattice(cx) * 73856093u ^ lattice(cz) * 19349663u, seed);
    };
    const float a = at(ix, iz), b = at(ix + 1, iz), c = at(ix, iz + 1), d = at(ix + 1, iz + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

// Sharp-crested ridges in [0, 1], three octaves.
float Ridges(float x, float z, float scale, uint32_t seed) {
    float sum = 0.0f, weight = 0.0f, amplitude = 1.0f;
    for (int o = 0; o < 3; ++o) {
        const float n = 1.0f - std::fabs(2.0f * Noise(x, z, scale, seed + static_cast<uint32_t>(o)) - 1.0f);
        sum += n * n * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
        scale *= 0.5f;
    }
    return sum / weight;
}

// 0 on the runway's pad, rising to 1 a few hundred units beyond it.
float OffPad(float x, float z) {
    const float outside = std::max(std::fabs(x) - kPadHalfWidth, std::fabs(z) - kPadHalfLength);
    return Smooth(0.0f, 400.0f, outside);
}

float Radius(float x, float z) { return std::sqrt(x * x + z * z); }

// Green hills: rolling ground, forested ridges and snowy tops far out.
float HillsHeight(float x, float z) {
    const float r = Radius(x, z);
    const float rolling = 12.0f * Noise(x, z, 700.0f, 11) * OffPad(x, z);
    const float hills = 360.0f * Smooth(kPlainRadius, 5000.0f, r) * Noise(x, z, 1500.0f, 12);
    const float range = 700.0f * Smooth(5500.0f, 7500.0f, r) * Ridges(x, z, 2400.0f, 13);
    return 10.0f + rolling + hills + range;
}

// The desert: dunes on the plain, mesas standing around it, a high escarpment on the horizon.
struct Mesa {
    float x, z, radius, height;
};
constexpr Mesa kMesas[] = {
    {3700, 900, 420, 300},    {3500, -1700, 300, 220}, {1400, 3800, 380, 320},  {-1500, 3600, 260, 200},
    {-3800, 1200, 460, 330},  {-3600, -1400, 340, 250}, {-1200, -3900, 420, 290}, {1700, -3600, 240, 180},
    {4400, 2700, 300, 340},   {-4300, -3000, 320, 310}, {2800, 4400, 230, 240},   {-600, 4600, 260, 270},
    {900, -4600, 280, 320},
};

float DesertHeight(float x, float z) {
    const float r = Radius(x, z);
    const float dunes = (4.0f + 4.0f * std::sin(x / 230.0f + 2.0f * std::sin(z / 410.0f)) * std::cos(z / 320.0f)) * OffPad(x, z);
    float h = 8.0f + dunes + 60.0f * Smooth(kPlainRadius, 5000.0f, r) * Noise(x, z, 900.0f, 21);
    for (const Mesa& m : kMesas) {
        const float d = Radius(x - m.x, z - m.z) * (1.0f + 0.12f * (Noise(x, z, 260.0f, 22) - 0.5f));
        const float cliff = Smooth(m.radius + 70.0f, m.radius, d);              // sheer walls
        const float talus = 0.3f * Smooth(m.radius + 360.0f, m.radius + 40.0f, d);   // the scree at their feet
        h = std::max(h, 8.0f + m.height * std::max(cliff, talus));
    }
    const float escarpment = Smooth(6000.0f, 6700.0f, r + 500.0f * (Noise(x, z, 1600.0f, 23) - 0.5f));
    return h + escarpment * (420.0f + 160.0f * Noise(x, z, 500.0f, 24));
}

// The snowy coast: the sea to the north, a plain round the base, mountains on the other sides.
float CoastLine(float x) { return 3400.0f + 350.0f * std::sin(x / 1300.0f) + 180.0f * std::sin(x / 470.0f + 1.0f); }

float SnowHeight(float x, float z) {
    const float r = Radius(x, z);
    const float coast = CoastLine(x);
    const float inland = 1.0f - Smooth(coast - 1400.0f, coast - 300.0f, z);   // mountains fade out by the shore
    const float ridges = Ridges(x, z, 2200.0f, 31);
    const float foothills = 370.0f * Smooth(kPlainRadius, 4800.0f, r) * (0.35f + 0.65f * ridges);
    const float range = 1000.0f * Smooth(5200.0f, 7000.0f, r) * ridges;
    const float drift = 6.0f * Noise(x, z, 500.0f, 32) * OffPad(x, z);
    const float land = 12.0f + drift + (foothills + range) * inland;
    // Past the shore the ground falls away under the water.
    return land - 90.0f * Smooth(coast - 100.0f, coast + 500.0f, z);
}

// ---- The variants ------------------------------------------------------------------------------

struct Look {
    float (*height)(float, float);
    bool sea;
    EnvironmentMeshes::Palette palette;
    Color zenith, horizon, below;
    float fogDensity;
    Vector3 sunEuler;
    Color sunColor;
    float sunIntensity;
};

Look LookOf(int variant) {
    Look look{};
    switch (variant) {
    case 1:
        look.height = HillsHeight;
        look.palette = {{0.6f, 0.58f, 0.45f}, {0.36f, 0.55f, 0.26f}, {0.22f, 0.4f, 0.19f}, {0.46f, 0.44f, 0.4f},
                        {0.93f, 0.94f, 0.96f}, {0.42f, 0.4f, 0.37f}, -1000.0f, 160.0f, 560.0f, 1.1f};
        look.zenith = {0.2f, 0.42f, 0.8f};
        look.horizon = {0.72f, 0.82f, 0.92f};
        look.below = {0.66f, 0.75f, 0.82f};
        look.fogDensity = 1.0f;
        look.sunEuler = {40.0f, 30.0f, 0.0f};
        look.sunColor = {1.0f, 0.97f, 0.9f};
        look.sunIntensity = 1.05f;
        break;
    case 2:
        look.height = DesertHeight;
        look.palette = {{0.8f, 0.7f, 0.5f}, {0.82f, 0.69f, 0.5f}, {0.76f, 0.52f, 0.34f}, {0.68f, 0.38f, 0.24f},
                        {0.74f, 0.46f, 0.3f}, {0.62f, 0.3f, 0.19f}, -1000.0f, 120.0f, 400.0f, 1.0f};
        look.zenith = {0.25f, 0.48f, 0.82f};
        look.horizon = {0.93f, 0.84f, 0.7f};
        look.below = {0.88f, 0.78f, 0.64f};
        look.fogDensity = 0.8f;
        look.sunEuler = {55.0f, -40.0f, 0.0f};
        look.sunColor = {1.0f, 0.93f, 0.8f};
        look.sunIntensity = 1.15f;
        break;
    case 3:
        look.height = SnowHeight;
        look.sea = true;
        look.palette = {{0.36f, 0.35f, 0.33f}, {0.92f, 0.94f, 0.98f}, {0.62f, 0.66f, 0.72f}, {0.42f, 0.44f, 0.48f},
                        {0.97f, 0.98f, 1.0f}, {0.3f, 0.31f, 0.34f}, 2.0f, 260.0f, 640.0f, 0.65f};
        look.zenith = {0.3f, 0.46f, 0.7f};
        look.horizon = {0.76f, 0.82f, 0.9f};
        look.below = {0.7f, 0.76f, 0.84f};
        look.fogDensity = 1.0f;
        look.sunEuler = {30.0f, 200.0f, 0.0f};
        look.sunColor = {1.0f, 0.9f, 0.8f};
        look.sunIntensity = 0.95f;
        break;
    default: break;
    }
    return look;
}

float SampleX(int column) { return static_cast<float>(column) * kCell - kGroundSize * 0.5f; }

std::vector<float> GroundSamples(const Look& look) {
    std::vector<float> h(static_cast<size_t>(kGroundSamples) * kGroundSamples);
    // Rows several at once: the height functions depend on the point alone.
    ParallelFor(kGroundSamples, kGroundSamples * 64, [&](size_t j0, size_t j1) {
        for (int j = static_cast<int>(j0); j < static_cast<int>(j1); ++j)
            for (int i = 0; i < kGroundSamples; ++i) h[static_cast<size_t>(j) * kGroundSamples + i] = look.height(SampleX(i), SampleX(j));
    });
    return h;
}

// Scenery, made for this build alone and never read back: once drawn, only the GPU holds its mesh.
GameObject* Prop(World& world, Transform& parent, const char* name, std::shared_ptr<Mesh> mesh, const Vector3& position,
                 float yaw = 0.0f) {
    if (mesh) mesh->MarkNoLongerReadable();
    GameObject* g = world.CreateGameObject(name, &parent);
    g->transform().SetLocalPosition(position);
    g->transform().SetLocalRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    g->AddComponent<MeshRenderer>(std::move(mesh));
    return g;
}

// A solid prop: flying into it ends like flying into the ground.
void Solid(GameObject* g, const Vector3& size) {
    g->SetTag("Scene");
    auto* box = g->AddComponent<BoxCollider>();
    box->SetCenter({0.0f, size.y * 0.5f, 0.0f});
    box->SetSize(size);
}

// A mesh where the variant puts it.
struct Placed {
    std::shared_ptr<Mesh> mesh;
    Vector3 position;
    float yaw = 0.0f;
};

// What a variant's build takes longest to make and makes from code alone: the ground's heights and
// tiles, the sea, the clouds and the scattered props (forests, rocks). It touches no world, so it
// can be made on a worker thread while the scene is being set up.
struct EnvironmentArt {
    std::vector<float> heights;
    std::vector<EnvironmentMeshes::Tile> groundTiles;
    std::shared_ptr<Mesh> sea;
    std::vector<Placed> clouds;
    std::vector<Placed> scattered;
};

void BuildGround(World& world, Transform& root, const Look& look, EnvironmentArt& art) {
    GameObject* ground = world.CreateGameObject("Ground", &root);
    ground->SetTag("Scene");
    ground->transform().SetLocalPosition({-kGroundSize * 0.5f, 0.0f, -kGroundSize * 0.5f});
    for (auto& tile : art.groundTiles) Prop(world, ground->transform(), "GroundTile", std::move(tile.mesh), tile.offset);
    ground->AddComponent<TerrainCollider>()->SetHeights(kGroundSamples, kGroundSamples, std::move(art.heights), kGroundSize,
                                                        kGroundSize);
    if (!look.sea) return;
    GameObject* sea = Prop(world, root, "Sea", std::move(art.sea), Vector3::zero);
    sea->SetTag("Scene");
    auto* water = sea->AddComponent<BoxCollider>();
    water->SetCenter({0.0f, -5.0f, 0.0f});
    water->SetSize({kGroundSize, 10.0f, kGroundSize});
}

// Fair-weather clouds high over the plain: few over the desert, more over the hills and the coast.
std::vector<Placed> Clouds(int variant) {
    const int clouds = variant == 2 ? 4 : 12;
    std::vector<Placed> placed;
    for (int k = 0; k < clouds; ++k) {
        const float a = static_cast<float>(k) * 2.39996f + static_cast<float>(variant);   // golden-angle spiral
        const float d = 900.0f + 3800.0f * std::sqrt((static_cast<float>(k) + 0.5f) / static_cast<float>(clouds));
        const float size = 160.0f + 120.0f * Hash01(static_cast<uint32_t>(k), static_cast<uint32_t>(variant));
        placed.push_back({Art::SceneryMeshes::Cloud(size, static_cast<uint32_t>(k + 10 * variant)),
                          {std::sin(a) * d, 1050.0f + 200.0f * Hash01(static_cast<uint32_t>(k), 40), std::cos(a) * d}, a * 57.3f});
    }
    return placed;
}

void BuildSky(World& world, GameObject& root, const Look& look, EnvironmentArt& art) {
    auto* sky = root.AddComponent<SkySettings>();
    sky->zenith = look.zenith;
    sky->horizon = look.horizon;
    sky->below = look.below;
    sky->fogDensity = look.fogDensity;
    auto* sun = world.CreateGameObject("Sun", &root.transform())->AddComponent<Light>();
    sun->transform().SetLocalRotation(Quaternion::Euler(look.sunEuler.x, look.sunEuler.y, look.sunEuler.z));
    sun->color = look.sunColor;
    sun->intensity = look.sunIntensity;
    GameObject* group = world.CreateGameObject("Clouds", &root.transform());
    for (Placed& cloud : art.clouds) Prop(world, group->transform(), "Cloud", std::move(cloud.mesh), cloud.position, cloud.yaw);
}

// The air base at the origin, the same layout everywhere, in the variant's colours.
void BuildBase(World& world, Transform& root, const Look& look, int variant) {
    const float pad = look.height(0.0f, 0.0f);
    GameObject* base = world.CreateGameObject("Base", &root);
    GameObject* runway = Prop(world, base->transform(), "Runway", Art::SceneryMeshes::Runway(kRunwayLength, kRunwayWidth),
                              {0.0f, pad + 0.3f, 0.0f});
    runway->SetTag("Airport");   // landing on it never hurts
    auto* strip = runway->AddComponent<BoxCollider>();
    strip->SetCenter({0.0f, -0.25f, 0.0f});
    strip->SetSize({kRunwayWidth, 0.5f, kRunwayLength});
    const Color roof = variant == 2 ? Color(0.76f, 0.68f, 0.52f) : variant == 3 ? Color(0.5f, 0.55f, 0.6f) : Color(0.46f, 0.52f, 0.44f);
    for (int k = 0; k < 4; ++k)
        Solid(Prop(world, base->transform(), "Hangar", EnvironmentMeshes::Hangar(40.0f, 50.0f, roof),
                   {140.0f, pad, -300.0f + 80.0f * static_cast<float>(k)}, -90.0f),
              {40.0f, 18.0f, 50.0f});
    Solid(Prop(world, base->transform(), "ControlTower", EnvironmentMeshes::ControlTower(30.0f), {110.0f, pad, 120.0f}),
          {10.0f, 40.0f, 10.0f});
    SceneEffects::RadarMast(world, base->transform(), {135.0f, pad, 150.0f});
    const Color paint = variant == 2 ? Color(0.9f, 0.88f, 0.82f) : Color(0.78f, 0.3f, 0.22f);
    for (int k = 0; k < 6; ++k)
        Solid(Prop(world, base->transform(), "OilTank", EnvironmentMeshes::OilTank(11.0f, 12.0f, paint),
                   {-130.0f - 32.0f * static_cast<float>(k % 3), pad, 260.0f + 32.0f * static_cast<float>(k / 3)}),
              {22.0f, 15.0f, 22.0f});
    for (int k = 0; k < 3; ++k)
        Solid(Prop(world, base->transform(), "Building",
                   Art::SceneryMeshes::Building({24.0f, 10.0f + 4.0f * static_cast<float>(k), 30.0f}, Color(0.74f, 0.7f, 0.62f)),
                   {-140.0f, pad, -260.0f + 70.0f * static_cast<float>(k)}),
              {24.0f, 10.0f + 4.0f * static_cast<float>(k), 30.0f});
}

// Points scattered over a ring around the origin, each kept when `keep` likes the ground there.
template <class Keep>
std::vector<Vector3> Scatter(const Look& look, int tries, float inner, float outer, uint32_t seed, Keep keep) {
    std::vector<Vector3> points;
    for (int k = 0; k < tries; ++k) {
        const float a = Hash01(static_cast<uint32_t>(k), seed) * 6.2831853f;
        const float d = std::sqrt(inner * inner + (outer * outer - inner * inner) * Hash01(static_cast<uint32_t>(k), seed + 1));
        const float x = std::sin(a) * d, z = std::cos(a) * d;
        const float h = look.height(x, z);
        const float slope = std::fabs(look.height(x + 20.0f, z) - h) / 20.0f + std::fabs(look.height(x, z + 20.0f) - h) / 20.0f;
        if (keep(x, z, h, slope)) points.push_back({x, h, z});
    }
    return points;
}

std::vector<Placed> DesertRocks(const Look& look) {
    const auto boulders = Scatter(look, 160, 700.0f, 5200.0f, 50, [](float, float, float h, float slope) { return h < 90.0f && slope < 0.5f; });
    std::vector<Placed> rocks;
    for (size_t k = 0; k < boulders.size() && k < 40; ++k) {
        const float size = 14.0f + 30.0f * Hash01(static_cast<uint32_t>(k), 51);
        rocks.push_back({EnvironmentMeshes::Rock(size, static_cast<uint32_t>(k), Color(0.66f, 0.42f, 0.28f)),
                         boulders[k] - Vector3(0.0f, size * 0.1f, 0.0f), 360.0f * Hash01(static_cast<uint32_t>(k), 52)});
    }
    return rocks;
}

void BuildDesertProps(World& world, Transform& root, const Look& look, EnvironmentArt& art) {
    GameObject* rocks = world.CreateGameObject("Rocks", &root);
    for (Placed& rock : art.scattered) Prop(world, rocks->transform(), "Rock", std::move(rock.mesh), rock.position, rock.yaw);
    // An oil field out on the plain.
    GameObject* field = world.CreateGameObject("OilField", &root);
    for (int k = 0; k < 5; ++k) {
        const float x = -1800.0f + 45.0f * static_cast<float>(k % 3), z = -900.0f + 45.0f * static_cast<float>(k / 3);
        Solid(Prop(world, field->transform(), "OilTank", EnvironmentMeshes::OilTank(14.0f, 16.0f, Color(0.82f, 0.8f, 0.72f)),
                   {x, look.height(x, z), z}),
              {28.0f, 20.0f, 28.0f});
    }
}

// Pines on the gentle slopes above the plain, one forest mesh per 2 km square so culling still works.
std::vector<Placed> SnowForests(const Look& look) {
    const auto pines = Scatter(look, 9000, 1200.0f, 6500.0f, 60, [](float x, float z, float h, float slope) {
        return h > 14.0f && h < 420.0f && slope < 0.8f && z < CoastLine(x) - 150.0f && Noise(x, z, 500.0f, 61) > 0.6f &&
               OffPad(x, z) > 0.99f;
    });
    constexpr float kPatch = 2000.0f;
    std::vector<std::vector<Vector3>> patches(64);
    for (const Vector3& p : pines) {
        const int px = std::clamp(static_cast<int>((p.x + 8000.0f) / kPatch), 0, 7), pz = std::clamp(static_cast<int>((p.z + 8000.0f) / kPatch), 0, 7);
        patches[static_cast<size_t>(pz * 8 + px)].push_back(p - Vector3(0.0f, 1.0f, 0.0f));
    }
    // The patches' meshes are built several at once; their objects are made in order.
    std::vector<std::shared_ptr<Mesh>> meshes(patches.size());
    ParallelFor(patches.size(), pines.size() / patches.size() * 50 + 1, [&](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k)
            if (!patches[k].empty()) meshes[k] = EnvironmentMeshes::Forest(patches[k], {16.0f, 22.0f, 13.0f, 19.0f});
    });
    std::vector<Placed> forests;
    for (auto& mesh : meshes)
        if (mesh) forests.push_back({std::move(mesh), Vector3::zero});
    return forests;
}

void BuildSnowProps(World& world, Transform& root, EnvironmentArt& art) {
    GameObject* forests = world.CreateGameObject("Forests", &root);
    for (Placed& forest : art.scattered) Prop(world, forests->transform(), "Forest", std::move(forest.mesh), forest.position);
    // A few warships riding at anchor off the coast.
    GameObject* fleet = world.CreateGameObject("Ships", &root);
    const float ships[][3] = {{-1800.0f, 4700.0f, 70.0f}, {-600.0f, 5200.0f, 80.0f}, {900.0f, 4900.0f, 100.0f}, {2300.0f, 5600.0f, 60.0f}};
    for (const auto& s : ships)
        Solid(Prop(world, fleet->transform(), "Ship", EnvironmentMeshes::Ship(s[2]), {s[0], 0.0f, s[1]}, 80.0f + s[0] * 0.01f),
              {s[2] * 0.14f, s[2] * 0.25f, s[2]});
}

std::vector<Placed> HillForest(const Look& look) {
    const auto trees = Scatter(look, 2500, 1000.0f, 6000.0f, 70, [](float x, float z, float h, float slope) {
        return h > 16.0f && h < 400.0f && slope < 0.7f && OffPad(x, z) > 0.99f;
    });
    return {{EnvironmentMeshes::Forest(trees, {18.0f, 24.0f, 14.0f}, Color(0.16f, 0.34f, 0.16f)), Vector3::zero}};
}

void BuildHillProps(World& world, Transform& root, EnvironmentArt& art) {
    for (Placed& forest : art.scattered) Prop(world, root, "Forest", std::move(forest.mesh), forest.position);
}

EnvironmentArt MakeArt(int variant) {
    const Look look = LookOf(variant);
    EnvironmentArt art;
    art.heights = GroundSamples(look);
    art.groundTiles = EnvironmentMeshes::Ground(kGroundSamples, kGroundSamples, art.heights, kGroundSize, kGroundSize,
                                                kTileCells, look.palette);
    if (look.sea) art.sea = EnvironmentMeshes::Sea(kGroundSize, Color(0.08f, 0.22f, 0.36f));
    art.clouds = Clouds(variant);
    if (variant == 1) art.scattered = HillForest(look);
    if (variant == 2) art.scattered = DesertRocks(look);
    if (variant == 3) art.scattered = SnowForests(look);
    return art;
}

// Art being made ahead, one slot per variant, each taken by the next build of its variant. (The
// futures come from StartAhead, so one still being made at exit is waited for.)
struct ArtAhead {
    std::mutex mutex;
    std::array<std::future<EnvironmentArt>, kMissionEnvironmentCount> variants;
};

ArtAhead& TheArtAhead() {
    static ArtAhead ahead;
    return ahead;
}

EnvironmentArt TakeArt(int variant) {
    std::future<EnvironmentArt> made;
    {
        ArtAhead& ahead = TheArtAhead();
        std::lock_guard lock(ahead.mutex);
        made = std::move(ahead.variants[static_cast<size_t>(variant - 1)]);
    }
    return made.valid() ? made.get() : MakeArt(variant);
}

} // namespace

void PrepareMissionEnvironment(int variant) {
    if (variant < 1 || variant > kMissionEnvironmentCount) return;   // the build reports it
    ArtAhead& ahead = TheArtAhead();
    std::lock_guard lock(ahead.mutex);
    auto& slot = ahead.variants[static_cast<size_t>(variant - 1)];
    if (!slot.valid()) slot = StartAhead([variant] { return MakeArt(variant); });
}

GameObject* BuildMissionEnvironment(World& world, int variant) {
    if (variant < 1 || variant > kMissionEnvironmentCount) {
        Debug::LogError(fmt::format("BuildMissionEnvironment: no environment {} (1..{})", variant, kMissionEnvironmentCount));
        return nullptr;
    }
    World::BuildScope scope(world);
    const Look look = LookOf(variant);
    EnvironmentArt art = TakeArt(variant);
    GameObject* root = world.CreateGameObject(fmt::format("Environment{}", variant));
    BuildSky(world, *root, look, art);
    BuildGround(world, root->transform(), look, art);
    BuildBase(world, root->transform(), look, variant);
    if (variant == 1) BuildHillProps(world, root->transform(), art);
    if (variant == 2) BuildDesertProps(world, root->transform(), look, art);
    if (variant == 3) BuildSnowProps(world, root->transform(), art);
    return root;
}

GameObject* BuildMissionEnvironmentStandIn(World& world, int variant) {
    if (variant < 1 || variant > kMissionEnvironmentCount) {
        Debug::LogError(fmt::format("BuildMissionEnvironmentStandIn: no environment {} (1..{})", variant, kMissionEnvironmentCount));
        return nullptr;
    }
    GameObject* root = world.CreateGameObject(fmt::format("Environment{}", variant));
    root->SetActive(false);
    return root;
}

float MissionGroundHeight(int variant, float x, float z) {
    if (variant < 1 || variant > kMissionEnvironmentCount) return 0.0f;
    const Look look = LookOf(variant);
    const float seaLevel = look.sea ? 0.0f : -1e30f;
    const float fx = (x + kGroundSize * 0.5f) / kCell, fz = (z + kGroundSize * 0.5f) / kCell;
    if (fx < 0.0f || fz < 0.0f || fx > kGroundSamples - 1 || fz > kGroundSamples - 1) return std::max(0.0f, seaLevel);
    const int i = std::min(static_cast<int>(fx), kGroundSamples - 2), j = std::min(static_cast<int>(fz), kGroundSamples - 2);
    const float tx = fx - static_cast<float>(i), tz = fz - static_cast<float>(j);
    const float x0 = SampleX(i), x1 = SampleX(i + 1), z0 = SampleX(j), z1 = SampleX(j + 1);
    // The cell's two triangles meet on the diagonal from (x1, z0) to (x0, z1), as the collider's do.
    float h;
    if (tx + tz <= 1.0f) {
        const float h00 = look.height(x0, z0);
        h = h00 + tx * (look.height(x1, z0) - h00) + tz * (look.height(x0, z1) - h00);
    } else {
        const float h11 = look.height(x1, z1);
        h = h11 + (1.0f - tx) * (look.height(x0, z1) - h11) + (1.0f - tz) * (look.height(x1, z0) - h11);
    }
    return std::max(h, seaLevel);
}
