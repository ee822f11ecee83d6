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
#include "platform/runtime/MainThreadDispatcher.h"
#include "platform/runtime/World.h"

namespace {
constexpr float kSplashSeconds = 5.0f;
}

void BuildBootScene(Engine::World& world) {
    world.CreateGameObject("PropertyManager")->AddComponent<PropertyManager>();
    world.CreateGameObject("Preferences")->AddComponent<Preferences>();

    auto* adsManager = world.CreateGameObject("AdsManager")->AddComponent<AdsManager>();
    adsManager->SetAdsConfig(ShippedAdsConfig());
    world.CreateGameObject("AdsController")->AddComponent<AdsController>()->SetAdsManager(adsManager);
    world.CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();

    Engine::GameObject* dispatcher = world.CreateGameObject("MainThreadDispatcher");
    dispatcher->AddComponent<MainThreadDispatcherHost>();
    dispatcher->AddComponent<Engine::MainThreadDispatcher>();

    Engine::GameObject* diagnostics = world.CreateGameObject("Diagnostics");
    diagnostics->AddComponent<DontDestroyOnLoad>();
    diagnostics->AddComponent<KeyPressPaused>();
    diagnostics->AddComponent<CrashReportInit>();
    diagnostics->AddComponent<SaveNotice>();

    auto* splash = world.CreateGameObject("SplashScreen")->AddComponent<SplashScene>();
    splash->WaitSeconds = kSplashSeconds;
    splash->NextScene = "MainMenu";
}
