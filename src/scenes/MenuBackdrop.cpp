/*
 * Builds a fixed landscape from generated meshes and hands back the camera that looks at it. A
 * grid of heights, held at zero around the origin so the airfield lies flat, goes to the terrain
 * tiler, and the tiles hang under a ground object shifted so that the grid's middle is the world's
 * origin. Runway, buildings and clouds are then placed in world coordinates, so they fit the land
 * only while that shift and the height formula agree.
 */
#include "scenes/MenuBackdrop.h"

#include "art/SceneryMeshes.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Engine;

namespace {

constexpr float kMenuGroundSize = 4000.0f;   // world units on a side, centred on the runway
constexpr int kMenuGroundSamples = 49;

std::vector<float> Heights() {
    // Stored row by row with x running fastest: sample (i, j) sits at j * 49 + i. The 49 samples
    // span 48 gaps, hence the minus one below: 4000 / 48 is about 83.3 units a step.
    std::vector<float> h(static_cast<size_t>(kMenuGroundSamples) * kMenuGroundSamples);
    const float step = kMenuGroundSize / static_cast<float>(kMenuGroundSamples - 1);
    for (int j = 0; j < kMenuGroundSamples; ++j)
        for (int i = 0; i < kMenuGroundSamples; ++i) {
            const float x = static_cast<float>(i) * step - kMenuGroundSize * 0.5f;
            const float z = static_cast<float>(j) * step - kMenuGroundSize * 0.5f;
            const float hills = 30.0f * std::sin(x * 0.005f) * std::cos(z * 0.004f) + 20.0f * std::sin((x - z) * 0.008f);
            const float ridge = std::max(0.0f, z - 600.0f) * 0.18f * (1.0f + std::sin(x * 0.003f));
            // Zero on the field, one in the open, and a ramp 250 units wide between. At x = 225, z
            // = 0 the larger excess is 125, so the land has half its height there; from |x| = 350
            // or |z| = 670 outward it has all of it.
            const float airfield = std::clamp(std::max(std::fabs(x) - 100.0f, std::fabs(z) - 420.0f) / 250.0f, 0.0f, 1.0f);
            h[static_cast<size_t>(j) * kMenuGroundSamples + i] = std::max(0.0f, (hills + 25.0f + ridge) * airfield);
        }
    return h;
}

} // namespace

namespace MenuBackdrop {

GameObject* Prop(World& world, const char* name, std::shared_ptr<Mesh> mesh, const Vector3& position,
                 const Quaternion& rotation, Transform* parent) {
    GameObject* g = world.CreateGameObject(name, parent);
    g->AddComponent<MeshRenderer>(std::move(mesh));
    g->transform().SetLocalPosition(position);
    g->transform().SetLocalRotation(rotation);
    return g;
}

Camera* Build(World& world, const Vector3& cameraPosition, const Quaternion& cameraRotation) {
    auto* sun = world.CreateGameObject("Sun")->AddComponent<Light>();
    sun->transform().SetRotation(Quaternion::Euler(28.0f, -40.0f, 0.0f));
    sun->color = Color(1.0f, 0.9f, 0.78f);
    sun->intensity = 1.1f;

    GameObject* ground = world.CreateGameObject("Ground");
    ground->transform().SetPosition({-kMenuGroundSize * 0.5f, 0.0f, -kMenuGroundSize * 0.5f});
    for (auto& tile : Art::SceneryMeshes::TerrainTiles(kMenuGroundSamples, kMenuGroundSamples, Heights(), kMenuGroundSize, kMenuGroundSize, 12))
        Prop(world, "GroundTile", tile.mesh, tile.offset, Quaternion::identity, &ground->transform());
    Prop(world, "Runway", Art::SceneryMeshes::Runway(700.0f, 36.0f), {0.0f, 0.3f, 0.0f}, Quaternion::identity);
    const Vector3 blocks[] = {{60, 0, -120}, {82, 0, -80}, {64, 0, -30}, {-70, 0, 60}};
    const Vector3 sizes[] = {{18, 14, 26}, {12, 30, 12}, {24, 10, 34}, {16, 22, 16}};
    // Both arrays are read by the same index, so another building needs an entry in each and a
    // higher count here.
    for (int i = 0; i < 4; ++i)
        Prop(world, "Building", Art::SceneryMeshes::Building(sizes[i], Color(0.7f - 0.05f * i, 0.66f, 0.6f)), blocks[i],
             Quaternion::identity);
    for (uint32_t i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 1.1f;
        Prop(world, "Cloud", Art::SceneryMeshes::Cloud(80.0f + 15.0f * static_cast<float>(i % 3), i + 3),
             {std::sin(a) * 600.0f, 220.0f + 30.0f * static_cast<float>(i % 2), 300.0f + static_cast<float>(i) * 180.0f},
             Quaternion::Euler(0.0f, 50.0f * static_cast<float>(i), 0.0f));
    }

    GameObject* cameraObject = world.CreateGameObject("MenuCamera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPositionAndRotation(cameraPosition, cameraRotation);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->nearClipPlane = 0.3f;
    // The ground's corners are about 2,830 units from the origin, so a camera near the field has
    // all of it within this distance.
    camera->farClipPlane = 5000.0f;
    camera->backgroundColor = Color(0.45f, 0.58f, 0.78f, 1.0f);
    return camera;
}

} // namespace MenuBackdrop
