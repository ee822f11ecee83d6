#include "scenes/GamePlayScene.h"

#include "combat/WeaponController.h"
#include "combat/WeaponLauncher.h"
#include "core/MainThreadDispatcherHost.h"
#include "core/Preferences.h"
#include "core/PropertyManager.h"
#include "flight/FlightView.h"
#include "hud/HudTextures.h"
#include "level/BackKey.h"
#include "level/EnemyLeft.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "level/MissionContinue.h"
#include "level/MissionRecorder.h"
#include "hud/MissionWayPoint.h"
#include "level/ScoreScript.h"
#include "level/Statistics.h"
#include "level/Timers.h"
#include "monetization/AdsController.h"
#include "monetization/AdsManager.h"
#include "monetization/AnalyticsManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/TextureLibrary.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/MainThreadDispatcher.h"
#include "platform/runtime/World.h"
#include "scenes/CombatTemplates.h"
#include "scenes/MissionContent.h"
#include "scenes/MissionData.h"
#include "scenes/MissionEnvironment.h"
#include "effects/FlightFeedback.h"
#include "scenes/MissionFlightHud.h"
#include "scenes/MissionResultExtras.h"
#include "scenes/MissionScreens.h"

using Engine::GameObject;
using Engine::World;

namespace {

constexpr float kFarClip = 9000.0f;

// Brings up the persistent singletons when the first scene has not (a run started here).
void EnsureMissionSingletons(World& world) {
    if (!PropertyManager::Instance()) world.CreateGameObject("PropertyManager")->AddComponent<PropertyManager>();
    if (!Preferences::Instance()) world.CreateGameObject("Preferences")->AddComponent<Preferences>();
    if (!AdsController::Instance()) {
        auto* manager = world.CreateGameObject("AdsManager")->AddComponent<AdsManager>();
        manager->SetAdsConfig(ShippedAdsConfig());
        world.CreateGameObject("AdsController")->AddComponent<AdsController>()->SetAdsManager(manager);
    }
    if (!AnalyticsManager::Instance()) world.CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    if (!Engine::Object::FindObjectOfType<Engine::MainThreadDispatcher>()) {
        GameObject* dispatcher = world.CreateGameObject("MainThreadDispatcher");
        dispatcher->AddComponent<MainThreadDispatcherHost>();
        dispatcher->AddComponent<Engine::MainThreadDispatcher>();
    }
}

FlightView* BuildCameraRig(World& world) {
    GameObject* rig = world.CreateGameObject("FlightView");
    rig->SetTag("MainCamera");
    auto* camera = rig->AddComponent<Engine::Camera>();
    camera->farClipPlane = kFarClip;
    rig->AddComponent<Engine::AudioListener>();
    return rig->AddComponent<FlightView>();
}

// Both player jets, as the templates make them, fitted with the flight HUD; their weapons lock on
// ground targets as well as jets. Each has a companion object, shown only with it.
GameObject* PlayerJet(World& world, JetTemplates::Kind kind, const JetTemplates::Cockpit& cockpit) {
    GameObject* jet = world.Instantiate(JetTemplates::PlayerJet(kind, cockpit), Engine::Vector3::zero, Engine::Quaternion::identity);
    MissionFlightHud::Fit(*jet);
    // The player's missiles fly as the mission data tunes them.
    for (WeaponLauncher* launcher : jet->GetComponentsInChildren<WeaponLauncher>(true))
        if (!launcher->Minigun && launcher->Missile.valid())
            launcher->Missile = CombatTemplates::HomingMissile(MissionData::ShippedMissileTuning());
    if (auto* weapons = jet->GetComponent<WeaponController>()) weapons->TargetTag = MakeTagList({"Enemy", "Targets"});
    return jet;
}

// The diamond continue's new jet: of the level's kind, where the old one went down, followed by
// the camera and the waypoint as the old one was.
std::function<GameObject*(const Engine::Vector3&, const Engine::Quaternion&)> FlyOnJet(World& world, LevelManager& levels,
                                                                                      const JetTemplates::Cockpit& cockpit) {
    Engine::Ref<LevelManager> manager = &levels;
    return [&world, manager, cockpit](const Engine::Vector3& at, const Engine::Quaternion& facing) -> GameObject* {
        LevelManager* levels = manager.get();
        if (!levels) return nullptr;
        const bool missile = LevelManager::IsMissileLevel(levels->curLevel);
        GameObject* jet = PlayerJet(world, missile ? JetTemplates::Kind::Missile : JetTemplates::Kind::Gun, cockpit);
        jet->transform().SetPosition(at);
        jet->transform().SetRotation(facing);
        (missile ? levels->MissilePlayer : levels->BulletPlayer) = jet;
        levels->Player = jet;
        if (auto* view = world.FindObjectOfType<FlightView>()) view->Target = jet;
        for (auto* marker : world.FindObjectsOfType<MissionWayPoint>()) marker->Player = jet;
        return jet;
    };
}

// With a window, the first frame draws the HUD: its textures are painted meanwhile on worker
// threads instead of one by one when it first needs them. (Headless runs paint none.)
void PaintHudAhead(World& world) {
    const auto* render = world.GetModule<Engine::RenderModule>();
    if (!render || !render->drawsPixels()) return;
    HudTextures::Register();
    Engine::TextureLibrary::Prepare({"waypoint", "stick_base", "stick_knob", "fire_button", "crosshair",
                                     std::string(HudTextures::RadarBackground), std::string(HudTextures::Compass)});
}

// The level this load of the scene flies, as the level manager will find it at its start (a level
// outside the missions flies level 1), and so the one environment the scene needs in full.
int EnvironmentToFly(World& world, size_t missions) {
    const Preferences* profile = Preferences::Instance();
    const int level = profile ? profile->Level() : world.preferences().GetInt("Level", 1);
    return MissionData::EnvironmentOf(level >= 1 && level <= static_cast<int>(missions) ? level : 1);
}

} // namespace

void GamePlayScene::WarmUp() {
    std::string error;
    const std::vector<Mission>* missions = MissionData::Shipped(error);
    if (World* world = World::Current(); world && missions) PrepareMissionEnvironment(EnvironmentToFly(*world, missions->size()));
    Engine::SoundLibrary::Prepare({"music", "win", "lose", "click", "gun", "missile", "explosion", "hitmade", "hittaken",
                                   "kill", "reload", "reloaded", "engine", "lockwarning"});
}

void GamePlayScene::Build(World& world) {
    std::string error;
    const std::vector<Mission>* missions = MissionData::Shipped(error);
    Build(world, missions, error);
}

void GamePlayScene::Build(World& world, const std::vector<Mission>* missions, const std::string& error) {
    if (!missions) {
        Engine::Debug::LogError("GamePlay: cannot play: " + error);
        Engine::Application::Fail(1);
        return;
    }

    WarmUp();
    World::BuildScope scope(world);
    EnsureMissionSingletons(world);
    MissionRecorder::BeginScene(world);

    // The level manager comes first, so its set-up runs before every other start of the scene.
    GameObject* managerObject = world.CreateGameObject("LevelManager");
    auto* levels = managerObject->AddComponent<LevelManager>();
    auto* flow = world.CreateGameObject("GameManager")->AddComponent<GameManager>();
    flow->levelManager = levels;

    GameObject* counters = world.CreateGameObject("MissionCounters");
    counters->AddComponent<Statistics>();
    auto* enemyLeft = counters->AddComponent<EnemyLeft>();
    auto* timers = counters->AddComponent<Timers>();
    counters->AddComponent<ScoreScript>();

    // Only the level's own environment is built; the others are their switched-off roots.
    const int shown = EnvironmentToFly(world, missions->size());
    const auto environment = [&](int variant) {
        return variant == shown ? BuildMissionEnvironment(world, variant) : BuildMissionEnvironmentStandIn(world, variant);
    };
    levels->Environment1 = environment(1);
    levels->Environment2 = environment(2);
    levels->Environment3 = environment(3);

    const MissionScreens::Built screens = MissionScreens::Build(world, *flow, *levels, *counters);
    MissionResultExtras::Build(world, *flow, *counters, *missions);
    auto* back = flow->gameObject().AddComponent<BackKey>();
    back->flow = flow;
    back->playPanel = flow->pnGamePlay;
    back->pausePanel = flow->pnPause;
    auto* feedback = flow->gameObject().AddComponent<FlightFeedback>();
    feedback->kills = [stats = Engine::Ref<Statistics>(counters->GetComponent<Statistics>())] {
        const Statistics* s = stats.get();
        return s ? s->KillEnemyCount : 0;
    };
    // The result panels and the briefing stand in front of the flight (the scene runs on behind them).
    feedback->interrupted = [flow = Engine::Ref<GameManager>(flow)] {
        const GameManager* f = flow.get();
        if (!f) return true;
        const Engine::GameObject* briefing = f->briefingPanel.get();
        return f->isCompleted || f->isOver || (briefing && briefing->activeInHierarchy());
    };
    BuildCameraRig(world);

    levels->MissilePlayer = PlayerJet(world, JetTemplates::Kind::Missile, screens.cockpit);
    levels->BulletPlayer = PlayerJet(world, JetTemplates::Kind::Gun, screens.cockpit);

    const auto content = MissionContent::Build(world, *missions, {enemyLeft, timers, levels});
    for (const auto& level : content) {
        levels->Levels.emplace_back(level.root);
        levels->playerSpawns.emplace_back(level.spawn);
    }
    MissionFlightHud::Guidance(world, screens, content, *missions, *levels);
    if (auto* flyOn = world.FindObjectOfType<MissionContinue>()) flyOn->respawn = FlyOnJet(world, *levels, screens.cockpit);
    PaintHudAhead(world);
    Engine::Debug::Log(fmt::format("GamePlay: {} missions ready", missions->size()));
}
