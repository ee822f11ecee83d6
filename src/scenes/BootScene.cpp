/*
 * Assembles the start-up objects in layers: the boot scene is the persistent objects plus a
 * splash, and the persistent objects are the singletons plus diagnostics. The builders add to the
 * given world without looking for what is already there, except EnsurePersistentSingletons, which
 * checks first. The splash component is handed its waiting time and the scene to load next.
 */
#include "scenes/BootScene.h"

#include "core/CrashReportInit.h"
#include "core/DontDestroyOnLoad.h"
#include "core/KeyPressPaused.h"
#include "core/MainThreadDispatcherHost.h"
#include "core/Preferences.h"
#include "core/PropertyManager.h"
#include "core/SaveNotice.h"
#include "core/SplashScene.h"
#include "monetization/AdsController.h"
#include "monetization/AdsManager.h"
#include "monetization/AnalyticsManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/MainThreadDispatcher.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "art/AircraftMeshes.h"
#include "scenes/MenuBackdrop.h"
#include "scenes/MenuWidgets.h"

namespace {

constexpr float kSplashSeconds = 5.0f;

// The splash's picture: the airfield from low over the hills, three jets climbing out in formation,
// and the game's title over it. The platform draws its busy indicator below.
void BuildSplashPicture(Engine::World& world) {
    using Engine::Quaternion;
    MenuBackdrop::Build(world, {-140.0f, 70.0f, -520.0f}, Quaternion::Euler(-4.0f, 14.0f, 0.0f));
    const Quaternion climb = Quaternion::Euler(-12.0f, 24.0f, -18.0f);
    const Engine::Vector3 lead{-112.0f, 65.0f, -475.0f};   // 50 units ahead of the camera, low right
    MenuBackdrop::Prop(world, "Lead", Art::AircraftMeshes::MissileJet(), lead, climb);
    // Both wingmen are placed relative to the lead, at (-121, 63, -484) and (-104, 62, -487), and
    // share its climb, so moving the lead moves the whole formation.
    MenuBackdrop::Prop(world, "Wingman", Art::AircraftMeshes::GunJet(), lead + Engine::Vector3(-9.0f, -2.0f, -9.0f), climb);
    MenuBackdrop::Prop(world, "Wingman", Art::AircraftMeshes::GunJet(), lead + Engine::Vector3(8.0f, -3.0f, -12.0f), climb);

    using namespace MenuWidgets;
    Engine::Canvas* canvas = MakeCanvas(world, "SplashCanvas", 0);
    Engine::Transform& c = canvas->transform();
    LabelAt(world, c, "CONTRAIL", 88, {0.5f, 1}, {1000, 120}, {0, -120});
    LabelAt(world, c, "ARCADE AIR COMBAT", 30, {0.5f, 1}, {1000, 40}, {0, -236}, Engine::TextAnchor::MiddleCenter,
            Color(0.06f, 0.1f, 0.25f, 1.0f));
}

} // namespace

void BuildPersistentSingletons(Engine::World& world) {
    world.CreateGameObject("PropertyManager")->AddComponent<PropertyManager>();
    world.CreateGameObject("Preferences")->AddComponent<Preferences>();

    auto* adsManager = world.CreateGameObject("AdsManager")->AddComponent<AdsManager>();
    // The manager gets its configuration before the controller is given the manager, so the
    // controller is not handed an unconfigured one.
    adsManager->SetAdsConfig(ShippedAdsConfig());
    world.CreateGameObject("AdsController")->AddComponent<AdsController>()->SetAdsManager(adsManager);
    world.CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();

    // Host and dispatcher share one object, unlike the singletons above, which get one each.
    Engine::GameObject* dispatcher = world.CreateGameObject("MainThreadDispatcher");
    dispatcher->AddComponent<MainThreadDispatcherHost>();
    dispatcher->AddComponent<Engine::MainThreadDispatcher>();
}

void EnsurePersistentSingletons(Engine::World& world) {
    // PropertyManager stands for the whole set: it is made first, in the same call as the rest. If
    // one was made some other way, none of the others would be built here.
    if (!PropertyManager::Instance()) BuildPersistentSingletons(world);
}

void BuildPersistentObjects(Engine::World& world) {
    BuildPersistentSingletons(world);

    Engine::GameObject* diagnostics = world.CreateGameObject("Diagnostics");
    diagnostics->AddComponent<DontDestroyOnLoad>();
    diagnostics->AddComponent<KeyPressPaused>();
    diagnostics->AddComponent<CrashReportInit>();
    diagnostics->AddComponent<SaveNotice>();
}

void BuildBootScene(Engine::World& world) {
    BuildPersistentObjects(world);
    BuildSplashPicture(world);
    auto* splash = world.CreateGameObject("SplashScreen")->AddComponent<SplashScene>();
    splash->WaitSeconds = kSplashSeconds;
    splash->NextScene = "MainMenu";
}
