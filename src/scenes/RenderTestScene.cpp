/*
 * Builds the test scenes in code. The three public builders all go through BuildRenderTest, which
 * lays out ground and scenery with BuildWorld and then adds jets, a missile, cameras, music, HUD
 * and canvas. The cockpit flag only picks the view RenderTestViews starts in, and the effects
 * scene puts its wreck, explosion and live missile on top of the finished scene. Order matters
 * because later steps use earlier objects: the cameras hang from the player's jet, the HUD takes
 * the enemy and the muzzle flash, and the camera button calls the views component.
 */
#include "scenes/RenderTestScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Object.h"
#include "scenes/CombatAssets.h"
#include "scenes/CombatTemplates.h"

#include "art/AircraftMeshes.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/input/OnScreenControls.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "art/SceneryMeshes.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/render/TextureLibrary.h"
#include "platform/runtime/World.h"
#include "scenes/RenderTestFlight.h"
#include "scenes/RenderTestHud.h"
#include "scenes/RenderTestViews.h"

#include <cmath>

using namespace Engine;

namespace {

constexpr float kTerrainSize = 6000.0f;   // world units on a side
constexpr int kTerrainSamples = 81;       // per side
constexpr float kCruise = 40.0f;          // units per second, all jets alike so the picture holds

// Rolling hills rising to mountains away from the airfield, flat around it.
std::vector<float> TerrainHeights() {
    // Stored row by row: j picks the row along z and i the sample along x, 81 * 81 = 6561 heights
    // in all.
    std::vector<float> h(static_cast<size_t>(kTerrainSamples) * kTerrainSamples);
    // 81 samples have 80 gaps between them, so the step is 6000 / 80 = 75 units. Dividing by the
    // sample count instead would stop the terrain short of its far edge.
    const float step = kTerrainSize / static_cast<float>(kTerrainSamples - 1);
    for (int j = 0; j < kTerrainSamples; ++j)
        for (int i = 0; i < kTerrainSamples; ++i) {
            // Coordinates are centred on the airfield: i = 0 gives -3000, i = 40 gives 0 and i =
            // 80 gives 3000. BuildWorld shifts the ground by the same half size, so these match
            // world positions.
            const float x = static_cast<float>(i) * step - kTerrainSize * 0.5f;
            const float z = static_cast<float>(j) * step - kTerrainSize * 0.5f;
            const float hills = 40.0f * std::sin(x * 0.004f) * std::cos(z * 0.0035f) + 25.0f * std::sin((x + z) * 0.009f);
            const float distance = std::sqrt(x * x + z * z);
            // Zero within 1400 units of the centre. Beyond that the sine factor, from 0 to 2,
            // varies the slope: 2400 units out with the sine at 0, the height added is 1000 * 0.2
            // = 200.
            const float mountains = std::max(0.0f, distance - 1400.0f) * 0.2f * (1.0f + std::sin(x * 0.002f + 1.0f));
            // A mask that is 0 inside |x| <= 120, |z| <= 500 and reaches 1 at 300 units past
            // either limit. At x = 270, z = 0 the larger excess is 150, so the hills stand at half
            // height.
            const float airfield = std::clamp((std::max(std::fabs(x) - 120.0f, std::fabs(z) - 500.0f)) / 300.0f, 0.0f, 1.0f);
            // The hills can dip to -65, which the added 30 only lifts to -35, so the outer max
            // flattens such hollows to 0.
            h[static_cast<size_t>(j) * kTerrainSamples + i] = std::max(0.0f, (hills + 30.0f + mountains) * airfield);
        }
    return h;
}

GameObject* MeshObject(World& world, const char* name, std::shared_ptr<Mesh> mesh, const Vector3& position,
                       const Quaternion& rotation = Quaternion::identity, Transform* parent = nullptr) {
    GameObject* g = world.CreateGameObject(name, parent);
    g->AddComponent<MeshRenderer>(std::move(mesh));
    // With a parent, position and rotation are local to it, as for the ground tiles and tracers;
    // without one they are world values.
    if (parent) {
        g->transform().SetLocalPosition(position);
        g->transform().SetLocalRotation(rotation);
    } else {
        g->transform().SetPositionAndRotation(position, rotation);
    }
    return g;
}

// The trail is a child, so its emitter moves with the parent. The system is returned so that a
// caller can change single settings, as the fire does with startSpeed. At 40 particles a second
// living 3 seconds, about 120 are alive at once.
ParticleSystem* SmokeTrail(World& world, Transform& parent, const Vector3& local, const Color& color, float size) {
    GameObject* g = world.CreateGameObject("Trail", &parent);
    g->transform().SetLocalPosition(local);
    g->transform().SetLocalRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));   // emit backwards
    auto* p = g->AddComponent<ParticleSystem>();
    p->startColor = color;
    p->startSize = size;
    p->startSpeed = 2.0f;
    p->startLifetime = 3.0f;
    p->emissionRate = 40.0f;
    p->shapeAngle = 8.0f;
    p->fadeOut = 0.0f;
    return p;
}

void BuildWorld(World& world) {
    auto* sun = world.CreateGameObject("Sun")->AddComponent<Light>();
    sun->transform().SetRotation(Quaternion::Euler(42.0f, 35.0f, 0.0f));   // from behind the player, on the left
    sun->color = Color(1.0f, 0.96f, 0.88f);
    sun->intensity = 1.05f;

    // The ground in tiles, so the renderer draws only those in view.
    GameObject* ground = world.CreateGameObject("Ground");
    ground->SetTag("Ground");
    // Puts the terrain's corner at -3000 in x and z, so its middle lies at the world origin. The
    // tile offsets below are local to this corner.
    ground->transform().SetPosition({-kTerrainSize * 0.5f, 0.0f, -kTerrainSize * 0.5f});
    for (auto& tile : Art::SceneryMeshes::TerrainTiles(kTerrainSamples, kTerrainSamples, TerrainHeights(), kTerrainSize,
                                                   kTerrainSize, 12))
        MeshObject(world, "GroundTile", tile.mesh, tile.offset, Quaternion::identity, &ground->transform());
    // The ground under the runway has height 0, so the 0.3 lift keeps the two surfaces from
    // flickering through each other at equal depth.
    MeshObject(world, "Runway", Art::SceneryMeshes::Runway(700.0f, 36.0f), {0.0f, 0.3f, 100.0f});
    // blocks[i] and sizes[i] belong to the same building, so both arrays and the loop's 6 must
    // change together. Each position lies inside the rectangle where TerrainHeights gives 0, which
    // suits a base at y = 0.
    const Vector3 blocks[] = {{70, 0, 20}, {95, 0, 60}, {75, 0, 120}, {105, 0, 170}, {-80, 0, 260}, {-100, 0, 320}};
    const Vector3 sizes[] = {{18, 22, 24}, {14, 34, 14}, {26, 12, 40}, {16, 46, 16}, {20, 18, 30}, {12, 28, 12}};
    for (int i = 0; i < 6; ++i)
        MeshObject(world, "Building", Art::SceneryMeshes::Building(sizes[i], Color(0.72f - 0.04f * i, 0.68f, 0.6f + 0.03f * i)),
                   blocks[i]);
    // Each cloud's place depends only on i, so the layout repeats on each run: z goes from 250 to
    // 1210 in steps of 160, x swings within 500 units of the centre, and the height alternates
    // between 260 and 285.
    for (uint32_t i = 0; i < 7; ++i) {
        const float a = static_cast<float>(i) * 0.9f;
        MeshObject(world, "Cloud", Art::SceneryMeshes::Cloud(70.0f + 10.0f * static_cast<float>(i % 3), i + 1),
                   {std::sin(a) * 500.0f, 260.0f + 25.0f * static_cast<float>(i % 2), 250.0f + static_cast<float>(i) * 160.0f},
                   Quaternion::Euler(0.0f, 40.0f * static_cast<float>(i), 0.0f));
    }
    // A building on fire by the runway, lighting its surroundings.
    GameObject* fire = world.CreateGameObject("Fire");
    // The third building stands at (75, 0, 120) with a y size of 12, so the fire burns one unit
    // above that. Move the two together.
    fire->transform().SetPosition({75.0f, 13.0f, 120.0f});
    fire->transform().SetRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));   // emit upwards
    auto* flames = fire->AddComponent<ParticleSystem>();
    flames->startColor = Color(1.0f, 0.5f, 0.12f, 0.9f);
    flames->startSize = 7.0f;
    flames->startSpeed = 9.0f;
    flames->startLifetime = 1.4f;
    flames->emissionRate = 60.0f;
    flames->fadeOut = 0.0f;
    // SmokeTrail turns its emitter away from the parent's forward axis, which points up here, so
    // the smoke would go down. The negative speed sends it back up.
    SmokeTrail(world, fire->transform(), {0.0f, 0.0f, 0.0f}, Color(0.25f, 0.25f, 0.27f, 0.55f), 12.0f)->startSpeed = -14.0f;
    auto* glow = fire->AddComponent<Light>();
    glow->type = LightType::Point;
    glow->color = Color(1.0f, 0.55f, 0.2f);
    glow->intensity = 2.0f;
    glow->range = 70.0f;
}

// Declared early so that the public builders can call it. The definition further down is the same
// function, since all unnamed namespaces of one source file are one namespace.
void BuildRenderTest(World& world, bool cockpitView);

} // namespace

void BuildRenderTestScene(World& world) { BuildRenderTest(world, false); }

void BuildRenderTestCockpitScene(World& world) { BuildRenderTest(world, true); }

void BuildEffectsTestScene(World& world) {
    BuildRenderTest(world, false);
    // The scope inside BuildRenderTest ended when it returned, so another is opened for the
    // Instantiate calls, which name no world themselves.
    World::BuildScope scope(world);
    // Ahead of the player's jet (at 0, 120, -180, flying +Z), in the chase camera's view.
    Object::Instantiate(CombatTemplates::Wreck(CombatAssets::Kill()), {-16.0f, 130.0f, -105.0f}, Quaternion::Euler(0.0f, 60.0f, 0.0f));
    Object::Instantiate(CombatTemplates::ExplosionEffect(), {24.0f, 127.0f, -95.0f}, Quaternion::identity);
    GameObject* missile = Object::Instantiate(CombatTemplates::HomingMissile(), {12.0f, 118.0f, -140.0f}, Quaternion::Euler(-2.0f, 8.0f, 0.0f));
    // The velocity follows the new missile's own forward axis, so the rotation passed to
    // Instantiate also aims it. At 120 units per second it flies at three times the cruise speed.
    if (auto* body = missile->GetComponent<Rigidbody>()) body->SetVelocity(missile->transform().forward() * 120.0f);
}

namespace {

void BuildRenderTest(World& world, bool cockpitView) {
    World::BuildScope scope(world);
    BuildWorld(world);

    // The player's missile jet, its wingman in the gun jet and an enemy ahead, all at cruise.
    const Quaternion level = Quaternion::Euler(0.0f, 0.0f, 0.0f);
    GameObject* player = MeshObject(world, "PlayerJet", Art::AircraftMeshes::MissileJet(), {0.0f, 120.0f, -180.0f}, level);
    player->SetTag("Player");
    player->AddComponent<RenderTestFlight>()->speed = kCruise;
    player->AddComponent<AudioListener>();
    GameObject* wingman = MeshObject(world, "Wingman", Art::AircraftMeshes::GunJet(), {22.0f, 124.0f, -160.0f}, level);
    // Against the 6 second bank period, a phase of 1.5 puts the wingman a quarter cycle ahead of
    // the player, and the enemy's 3.0 half a cycle, so the jets do not rock in step.
    wingman->AddComponent<RenderTestFlight>()->phase = 1.5f;
    // The 4 degree heading carries the enemy towards +X at about 40 * sin(4) = 2.8 units per
    // second relative to the player.
    GameObject* enemy = MeshObject(world, "Enemy", Art::AircraftMeshes::EnemyJet(), {-14.0f, 136.0f, -70.0f},
                                   Quaternion::Euler(0.0f, 4.0f, 0.0f));
    enemy->AddComponent<RenderTestFlight>()->phase = 3.0f;
    SmokeTrail(world, enemy->transform(), {0.0f, 0.0f, -7.0f}, Color(0.3f, 0.3f, 0.32f, 0.6f), 3.5f);
    for (auto* jet : {player, wingman, enemy}) jet->GetComponent<RenderTestFlight>()->speed = kCruise;

    // The wingman's gun: tracers streaming ahead and a muzzle flash that fire shows.
    for (int i = 0; i < 4; ++i)
        MeshObject(world, "Tracer", Art::AircraftMeshes::Tracer(5.0f), {0.0f, -0.35f, 16.0f + 14.0f * static_cast<float>(i)},
                   Quaternion::identity, &wingman->transform());
    GameObject* muzzle = world.CreateGameObject("MuzzleFlash", &wingman->transform());
    muzzle->transform().SetLocalPosition({0.0f, -0.35f, 7.8f});
    auto* flash = muzzle->AddComponent<ParticleSystem>();
    // With a rate of 0 the flash emits nothing by itself. Its particles come from Emit: 10 while
    // the scene is built and 12 for each shot in RenderTestHud.
    flash->emissionRate = 0.0f;
    flash->startColor = Color(1.0f, 0.8f, 0.3f, 1.0f);
    flash->startSize = 1.6f;
    flash->startSpeed = 6.0f;
    flash->startLifetime = 0.12f;
    flash->Emit(10);

    // A missile on its way to the enemy.
    GameObject* missile = MeshObject(world, "Missile", Art::AircraftMeshes::Missile(), {-6.0f, 128.0f, -128.0f},
                                     Quaternion::Euler(-3.0f, -3.0f, 0.0f));
    // At 44 units per second it gains about 4 on the enemy, so the 58 units between them along z
    // take roughly 15 seconds to close. RenderTestFlight only flies straight; nothing steers it at
    // the enemy.
    missile->AddComponent<RenderTestFlight>()->speed = kCruise * 1.1f;
    missile->GetComponent<RenderTestFlight>()->bankDegrees = 0.0f;
    SmokeTrail(world, missile->transform(), {0.0f, 0.0f, -1.8f}, Color(0.9f, 0.9f, 0.88f, 0.7f), 1.4f);

    // Views: chase behind and above the player's jet, cockpit in its canopy.
    GameObject* chaseObject = world.CreateGameObject("ChaseCamera", &player->transform());
    chaseObject->SetTag("MainCamera");
    chaseObject->transform().SetLocalPosition({0.0f, 5.0f, -24.0f});
    chaseObject->transform().SetLocalRotation(Quaternion::Euler(7.0f, 0.0f, 0.0f));
    auto* chase = chaseObject->AddComponent<Camera>();
    chase->farClipPlane = 4000.0f;
    GameObject* cockpitObject = world.CreateGameObject("CockpitCamera", &player->transform());
    cockpitObject->transform().SetLocalPosition({0.0f, 1.25f, 2.2f});
    cockpitObject->transform().SetLocalRotation(Quaternion::Euler(4.0f, 0.0f, 0.0f));
    auto* cockpit = cockpitObject->AddComponent<Camera>();
    // The camera sits within the jet's own mesh, so a close near plane keeps the parts right in
    // front of it from being cut away.
    cockpit->nearClipPlane = 0.1f;
    cockpit->farClipPlane = 4000.0f;
    cockpit->fieldOfView = 70.0f;
    auto* views = world.CreateGameObject("Views")->AddComponent<RenderTestViews>();
    views->chase = chase;
    views->cockpit = cockpit;
    // RenderTestViews reads this in Start, when it enables one camera and disables the other, so
    // it has to be set while the scene is built.
    views->startInCockpit = cockpitView;

    auto* music = world.CreateGameObject("Music")->AddComponent<AudioSource>();
    music->clip = SoundLibrary::Get("music");
    music->loop = true;
    music->volume = 0.3f;

    // HUD: the immediate-mode layer and the on-screen controls.
    GameObject* hudObject = world.CreateGameObject("Hud");
    auto* hud = hudObject->AddComponent<RenderTestHud>();
    hud->target = enemy;
    hud->muzzleFlash = flash;
    // RenderTestHud looks for an AudioSource on its own object to play the gun, so the two must
    // share hudObject. Each shot is played on demand, so nothing needs to start with the scene.
    hudObject->AddComponent<AudioSource>()->playOnAwake = false;
    hudObject->AddComponent<OnScreenControls>();

    // The canvas: a title, the camera button and a few images.
    GameObject* canvasObject = world.CreateGameObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    const auto element = [&](const char* name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 position) {
        GameObject* g = world.CreateGameObject(name, parent);
        auto* rt = g->AddComponent<RectTransform>();
        // One value for both anchors and the pivot pins the element's matching corner to the
        // parent's. The camera button, with anchor (1, 1) and position (-24, -18), has its top
        // right corner 24 units left of and 18 below the canvas's.
        rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(position);
        return g;
    };
    auto* title = element("Title", &canvasObject->transform(), {0.0f, 1.0f}, {600, 40}, {24, -18})->AddComponent<Text>(
        "CONTRAIL  -  RENDER TEST");
    title->fontSize = 26;
    GameObject* buttonObject = element("CameraButton", &canvasObject->transform(), {1.0f, 1.0f}, {200, 56}, {-24, -18});
    auto* buttonImage = buttonObject->AddComponent<Image>(Sprite::Create(TextureLibrary::Get("roundedbox")));
    buttonImage->color = Color(0.12f, 0.2f, 0.3f, 0.85f);
    buttonObject->AddComponent<Button>()->onClick.AddHandler(views, "btn_SwitchCamera");
    GameObject* labelObject = world.CreateGameObject("Label", &buttonObject->transform());
    auto* labelRect = labelObject->AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero sizeDelta stretch the label over the whole button,
    // so it stays centred if the button's size changes.
    labelRect->anchorMin = {0.0f, 0.0f};
    labelRect->anchorMax = {1.0f, 1.0f};
    labelRect->sizeDelta = {0.0f, 0.0f};
    labelRect->SetAnchoredPosition({0.0f, 0.0f});
    auto* label = labelObject->AddComponent<Text>("Camera (C)");
    label->fontSize = 20;
    label->alignment = TextAnchor::MiddleCenter;
    // The label covers the button, so it must let the pointer through to the image beneath.
    label->raycastTarget = false;
    auto* reload = element("Reload", &canvasObject->transform(), {1.0f, 1.0f}, {56, 56}, {-24, -90})
                       ->AddComponent<Image>(Sprite::Create(TextureLibrary::Get("circle")));
    reload->type = ImageType::Filled;
    reload->fillMethod = FillMethod::Radial360;
    // A radial fill of 0.7 draws 252 of the circle's 360 degrees.
    reload->SetFillAmount(0.7f);
    reload->color = Color(1.0f, 0.65f, 0.2f, 0.9f);
    reload->raycastTarget = false;
    auto* radar = element("Radar", &canvasObject->transform(), {0.5f, 0.0f}, {150, 150}, {0, 20})
                      ->AddComponent<Image>(Sprite::Create(TextureLibrary::Get("radar")));
    radar->color = Color(0.6f, 1.0f, 0.65f, 1.0f);
    radar->raycastTarget = false;
    // Offsets from the radar's centre. The farther one, (12, 52), is about 53 units out, within
    // the 75 from centre to edge of the 150-unit image.
    for (Vector2 blip : {Vector2(-22, 30), Vector2(12, 52)}) {
        auto* b = element("Blip", &radar->transform(), {0.5f, 0.5f}, {10, 10}, blip)
                      ->AddComponent<Image>(Sprite::Create(TextureLibrary::Get("blip")));
        b->color = Color(1.0f, 0.3f, 0.25f, 1.0f);
        b->raycastTarget = false;
    }
}

} // namespace
