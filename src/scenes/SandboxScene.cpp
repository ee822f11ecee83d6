#include "scenes/SandboxScene.h"

#include "combat/BattleCenter.h"
#include "combat/EnemySpawner.h"
#include "combat/HealActive.h"
#include "combat/Spawner.h"
#include "core/KeyPressPaused.h"
#include "core/Preferences.h"
#include "core/PropertyManager.h"
#include "effects/FlightFeedback.h"
#include "flight/CameraSway.h"
#include "flight/FlightView.h"
#include "hud/HudTextures.h"
#include "hud/Indicator.h"
#include "hud/RadarSystem.h"
#include "monetization/AdsController.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/render/Light.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshRenderer.h"
#include "platform/input/OnScreenControls.h"
#include "platform/math/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/ui/Text.h"
#include "platform/runtime/World.h"
#include "scenes/ArenaFollower.h"
#include "scenes/ClearOfTouchControls.h"
#include "scenes/MissionFlightHud.h"
#include "scenes/CombatAssets.h"
#include "scenes/SandboxReferee.h"
#include "services/property/SettingRange.h"

using Engine::Color;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;

namespace {

// The ground: 40 km square, one height sample every 312.5 m, hills up to about 140 m.
constexpr float kRangeGroundSize = 40000.0f;
constexpr int kRangeGroundSamples = 129;
// The player starts over the runway near the southern edge, flying north at this height; the battle
// centre rides along at the same height, its floor for the enemies' turns and patrols.
const Vector3 kPlayerStart{0.0f, 300.0f, -14000.0f};
// Enemies appear behind the player, to the left.
const Vector3 kSpawnerOffset{-300.0f, 40.0f, -700.0f};
constexpr int kSpawnRadius = 150;

// The result lies between 60 - 80 = -20 and 60 + 80 = 140. It takes world coordinates, with the
// middle of the ground at the origin.
float HillHeight(float x, float z) {
    return 60.0f + 50.0f * Engine::Mathf::Sin(x / 1300.0f) * Engine::Mathf::Cos(z / 1700.0f) +
           30.0f * Engine::Mathf::Sin(x / 523.0f + z / 611.0f);
}

// Brings up the persistent store and profile when the first scene has not (a run started here).
void EnsureRangeSingletons(World& world) {
    if (!PropertyManager::Instance()) world.CreateGameObject("PropertyManager")->AddComponent<PropertyManager>();
    if (!Preferences::Instance()) world.CreateGameObject("Preferences")->AddComponent<Preferences>();
    if (!AdsController::Instance()) world.CreateGameObject("AdsController")->AddComponent<AdsController>();
    // The time-scale keys of the first scene's diagnostics: 7 stops the range, 0 runs it again.
    if (!world.FindObjectOfType<KeyPressPaused>()) world.CreateGameObject("Diagnostics")->AddComponent<KeyPressPaused>();
}

void BuildGround(World& world) {
    GameObject* ground = world.CreateGameObject("Ground");
    ground->SetTag("Scene");
    ground->transform().SetPosition({-kRangeGroundSize / 2, 0.0f, -kRangeGroundSize / 2});
    const float cell = kRangeGroundSize / static_cast<float>(kRangeGroundSamples - 1);
    std::vector<float> heights;
    auto mesh = Engine::Mesh::Create("Ground");
    for (int row = 0; row < kRangeGroundSamples; ++row)
        for (int column = 0; column < kRangeGroundSamples; ++column) {
            const float x = column * cell, z = row * cell;
            const float h = HillHeight(x - kRangeGroundSize / 2, z - kRangeGroundSize / 2);
            heights.push_back(h);
            mesh->vertices.push_back({x, h, z});
            mesh->colors.push_back(Color{0.25f, 0.45f + h / 1000.0f, 0.2f, 1.0f});
        }
    // Two triangles per cell, wound clockwise seen from above.
    for (int row = 0; row + 1 < kRangeGroundSamples; ++row)
        for (int column = 0; column + 1 < kRangeGroundSamples; ++column) {
            const uint32_t i = static_cast<uint32_t>(row * kRangeGroundSamples + column);
            const uint32_t up = i + kRangeGroundSamples;
            mesh->indices.insert(mesh->indices.end(), {i, up, i + 1, i + 1, up, up + 1});
        }
    mesh->RecalculateNormals();
    auto* terrain = ground->AddComponent<Engine::TerrainCollider>();
    terrain->SetHeights(kRangeGroundSamples, kRangeGroundSamples, std::move(heights), kRangeGroundSize, kRangeGroundSize);
    ground->AddComponent<Engine::MeshRenderer>(mesh);

    // A runway under the start: landing on it never hurts.
    const float runwayHeight = terrain->SampleHeight(kPlayerStart.x + kRangeGroundSize / 2, kPlayerStart.z + kRangeGroundSize / 2);
    GameObject* runway = world.CreateGameObject("Runway");
    runway->SetTag("Airport");
    runway->transform().SetPosition({kPlayerStart.x, runwayHeight + 1.0f, kPlayerStart.z});
    const Vector3 runwaySize{60.0f, 2.0f, 1500.0f};
    runway->AddComponent<Engine::BoxCollider>()->SetSize(runwaySize);
    runway->AddComponent<Engine::MeshRenderer>(CombatAssets::Box(runwaySize, {0.3f, 0.3f, 0.32f, 1}));
}

Engine::RectTransform& RectOf(GameObject& g) {
    auto* rect = g.GetComponent<Engine::RectTransform>();
    return rect ? *rect : *g.AddComponent<Engine::RectTransform>();
}

Engine::RectTransform& Place(GameObject& g, Vector2 anchor, Vector2 position, Vector2 size) {
    Engine::RectTransform* rect = &RectOf(g);
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return *rect;
}

// The HUD's widgets: the jet's one ammunition counter under a caption naming the weapon, the health
// bar with its overflow above 100 % in a second colour and the percentage beside it, and the
// steering-sensitivity slider. Texts are outlined so they read on the sky and on the ground.
struct Hud {
    JetTemplates::Cockpit cockpit;
    Engine::Ref<Engine::Image> healthOverflow;
    Engine::Ref<Engine::Text> healthText;
};

const Color kHudText{1.0f, 1.0f, 1.0f, 1.0f};
const Color kHudOutline{0.0f, 0.0f, 0.0f, 0.9f};

Hud BuildHud(World& world, JetTemplates::Kind jet) {
    GameObject* hud = world.CreateGameObject("HUD");
    hud->AddComponent<Engine::Canvas>();
    Hud built;

    auto text = [&](const char* name, Vector2 anchor, Vector2 position, Vector2 size, std::string value = {}) {
        GameObject* g = world.CreateGameObject(name, &hud->transform());
        auto* t = g->AddComponent<Engine::Text>(std::move(value));
        t->fontSize = 22;
        t->color = kHudText;
        t->outlineColor = kHudOutline;
        t->raycastTarget = false;
        Place(*g, anchor, position, size);
        return t;
    };
    const bool gun = jet == JetTemplates::Kind::Gun;
    Engine::Text* caption = text("AmmoCaption", {0, 0}, {20, 20}, {60, 30}, gun ? "GUN" : "MSL");
    Engine::Text* counter = text(gun ? "GunAmmo" : "MissileAmmo", {0, 0}, {80, 20}, {260, 30});
    (gun ? built.cockpit.gunAmmo : built.cockpit.missileAmmo) = counter;
    // Above the on-screen stick, where it shows (its top is 196 of its 720 reference pixels up).
    for (Engine::Text* t : {caption, counter})
        t->gameObject().AddComponent<ClearOfTouchControls>()->offset = {0.0f, 200.0f};

    auto bar = [&](const char* name, Color color) {
        GameObject* g = world.CreateGameObject(name, &hud->transform());
        auto* image = g->AddComponent<Engine::Image>();
        image->type = Engine::ImageType::Filled;
        image->color = color;
        image->raycastTarget = false;
        Place(*g, {0, 1}, {20, -20}, {300, 18});
        return image;
    };
    built.cockpit.healthbar = bar("HealthBar", {0.2f, 0.9f, 0.3f, 0.9f});
    built.healthOverflow = bar("HealthOverflow", {1.0f, 0.78f, 0.15f, 0.95f});
    built.healthOverflow->SetFillAmount(0.0f);
    built.healthText = text("Health", {0, 1}, {330, -14}, {120, 30}, "100%");

    // Bottom right: a dark track, a light fill up to the value and a handle on it.
    GameObject* slider = world.CreateGameObject("SensitivitySlider", &hud->transform());
    auto* track = slider->AddComponent<Engine::Image>();
    track->color = {0.05f, 0.08f, 0.12f, 0.6f};
    auto* s = slider->AddComponent<Engine::Slider>();
    Place(*slider, {1, 0}, {-20, 20}, {240, 24});
    GameObject* fill = world.CreateGameObject("Fill", &slider->transform());
    auto* fillImage = fill->AddComponent<Engine::Image>();
    fillImage->color = {0.55f, 0.8f, 1.0f, 0.85f};
    fillImage->raycastTarget = false;
    auto& fillRect = RectOf(*fill);
    fillRect.anchorMin = {0, 0};
    fillRect.anchorMax = {1, 1};
    fillRect.pivot = {0, 0.5f};
    fillRect.sizeDelta = {0, 0};
    fillRect.SetAnchoredPosition({0, 0});
    GameObject* handle = world.CreateGameObject("Handle", &slider->transform());
    auto* handleImage = handle->AddComponent<Engine::Image>();
    handleImage->color = Color::white;
    handleImage->raycastTarget = false;
    Place(*handle, {0.5f, 0.5f}, {0, 0}, {12, 34});
    s->fillRect = &fillRect;
    s->handleRect = &RectOf(*handle);
    s->SetMinValue(Services::Property::Settings::kSensitivity.min);
    s->SetMaxValue(Services::Property::Settings::kSensitivity.max);
    Engine::Text* sensitivityCaption = text("SensitivityCaption", {1, 0}, {-20, 48}, {240, 30}, "Sensitivity");
    // Left of the on-screen fire button, where it shows (100 reference pixels in from the corner,
    // 64 round).
    for (GameObject* g : {slider, &sensitivityCaption->gameObject()}) g->AddComponent<ClearOfTouchControls>()->offset = {-170.0f, 0.0f};
    built.cockpit.sensitivity = s;
    return built;
}

// The rig has no target yet; SandboxReferee::SpawnPlayer supplies it when the first jet is
// launched.
FlightView* BuildCameraRig(World& world) {
    GameObject* rig = world.CreateGameObject("FlightView");
    rig->SetTag("MainCamera");
    rig->transform().SetPosition(kPlayerStart + Vector3{0, 5, -20});
    auto* camera = rig->AddComponent<Engine::Camera>();
    camera->farClipPlane = 8000.0f;
    rig->AddComponent<Engine::AudioListener>();
    return rig->AddComponent<FlightView>();
}

// The player's flight HUD: the chase-view indicator, with a cockpit camera (off until the view button
// picks it) that it lists for the rig, and a north-up radar in the top-right corner, 4 units a
// pixel, showing what is within 512 units.
void FitFlightHud(GameObject& jet) {
    MissionFlightHud::Fit(jet, 8000.0f);
    // A phone flies with the on-screen stick and fire button; mouse and keys need neither.
    jet.AddComponent<Engine::OnScreenControls>()->onlyOnTouchScreens = true;
}

Engine::ObjectTemplate WithFlightHud(const Engine::ObjectTemplate& jet) {
    return Engine::ObjectTemplate(jet.name(), jet.tag(), [jet](GameObject& g) {
        jet.Build(g);
        FitFlightHud(g);
    });
}

void PutEnemiesInTheAir(World& world, const std::vector<Engine::ObjectTemplate>& jets, int count) {
    for (int i = 0; i < count; ++i) {
        // Behind the player, 300 to 900 units off, within 60 degrees of its tail, noses toward it.
        const float bearing = Engine::Random::Range(-60.0f, 60.0f) * Engine::Mathf::Deg2Rad;
        const float distance = Engine::Random::Range(300.0f, 900.0f);
        // Bearing 0 is straight behind, toward -z. At 60 degrees and 900 units the offset is about
        // 779 to the side and 450 back, with the height varied separately by up to 60.
        const Vector3 at = kPlayerStart + Vector3{distance * Engine::Mathf::Sin(bearing), Engine::Random::Range(-60.0f, 60.0f),
                                                  -distance * Engine::Mathf::Cos(bearing)};
        // The templates take turns, so even i gives the first and odd i the second; the list must
        // not be empty, as its size is the divisor. The distance of at least 300 keeps the look
        // direction from being zero.
        world.Instantiate(jets[static_cast<size_t>(i) % jets.size()], at, Quaternion::LookRotation(kPlayerStart - at));
    }
}

// Ahead of the player, 350 to 550 units off and within 10 degrees of its nose (inside the missile
// rack's lock cone and range), flying the player's heading.
void PutEnemiesAhead(World& world, const std::vector<Engine::ObjectTemplate>& jets, int count) {
    for (int i = 0; i < count; ++i) {
        const float bearing = Engine::Random::Range(-10.0f, 10.0f) * Engine::Mathf::Deg2Rad;
        const float distance = Engine::Random::Range(350.0f, 550.0f);
        const Vector3 at = kPlayerStart + Vector3{distance * Engine::Mathf::Sin(bearing), Engine::Random::Range(-20.0f, 20.0f),
                                                  distance * Engine::Mathf::Cos(bearing)};
        world.Instantiate(jets[static_cast<size_t>(i) % jets.size()], at, Quaternion::identity);
    }
}

} // namespace

void SandboxScene::Build(World& world) { Build(world, Options{}); }

void SandboxScene::BuildMissileRange(World& world) {
    Options options;
    options.playerJet = JetTemplates::Kind::Missile;
    options.enemiesAhead = 2;
    Build(world, options);
}

void SandboxScene::Build(World& world, const Options& options) {
    World::BuildScope scope(world);
    EnsureRangeSingletons(world);

    GameObject* sun = world.CreateGameObject("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Engine::Light>()->intensity = 1.1f;
    BuildGround(world);
    const Hud hud = BuildHud(world, options.playerJet);
    FlightView* view = BuildCameraRig(world);

    GameObject* centre = world.CreateGameObject("BattleCentre");
    centre->transform().SetPosition(kPlayerStart);
    centre->AddComponent<BattleCenter>()->FixedFloor = true;
    centre->AddComponent<ArenaFollower>();

    const std::vector<Engine::ObjectTemplate> enemyJets{JetTemplates::EnemyJet(JetTemplates::Kind::Missile),
                                                        JetTemplates::EnemyJet(JetTemplates::Kind::Gun)};
    GameObject* spawnerObject = world.CreateGameObject("EnemySpawner", &centre->transform());
    spawnerObject->transform().SetLocalPosition(kSpawnerOffset);
    spawnerObject->AddComponent<Engine::MeshRenderer>(CombatAssets::Box({10, 10, 10}, Color::magenta));
    spawnerObject->AddComponent<Spawner>();
    auto* spawner = spawnerObject->AddComponent<EnemySpawner>();
    spawner->Objectman = enemyJets;
    spawner->enemyCount = options.enemyCount;
    spawner->timeSpawn = options.spawnInterval;
    spawner->radius = kSpawnRadius;

    GameObject* repair = world.CreateGameObject("RepairVolume");
    repair->transform().SetPosition(kPlayerStart + Vector3{0, 0, 1500});
    auto* volume = repair->AddComponent<Engine::BoxCollider>();
    volume->SetSize({120, 120, 120});
    volume->SetIsTrigger(true);
    repair->AddComponent<HealActive>();

    auto* referee = world.CreateGameObject("Referee")->AddComponent<SandboxReferee>();
    referee->PlayerJet = WithFlightHud(JetTemplates::PlayerJet(options.playerJet, hud.cockpit));
    referee->HealthOverflow = hud.healthOverflow;
    referee->HealthText = hud.healthText;
    referee->SpawnPoint = centre;
    referee->View = view;
    referee->SpawnPlayer();
    referee->gameObject().AddComponent<FlightFeedback>()->kills = [referee = Engine::Ref<SandboxReferee>(referee)] {
        const SandboxReferee* r = referee.get();
        return r ? r->kills : 0;
    };

    PutEnemiesInTheAir(world, enemyJets, options.enemiesAtStart);
    PutEnemiesAhead(world, enemyJets, options.enemiesAhead);
}
