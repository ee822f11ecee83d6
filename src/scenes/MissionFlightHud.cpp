#include "scenes/MissionFlightHud.h"

#include "effects/ShowWithRadar.h"
#include "hud/HudTextures.h"
#include "hud/Indicator.h"
#include "hud/MissionUI.h"
#include "hud/MissionWayPoint.h"
#include "hud/RadarSystem.h"
#include "hud/TargetIndicator.h"
#include "level/LevelGoal.h"
#include "level/LevelManager.h"
#include "flight/CameraSway.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureLibrary.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scenes/MissionWidgets.h"
#include "scenes/SceneEffects.h"

using Engine::GameObject;

namespace {
constexpr float kIconEdge = 24.0f;            // pixels kept clear of the screen's edges
const Engine::Vector3 kIconScale{0.4f, 0.4f, 1.0f};   // of the 100-unit icon
} // namespace

// The radar is north-up, 4 units a pixel, showing what is within 512 units.
void MissionFlightHud::Fit(GameObject& jet, float farClip) {
    GameObject* seat = jet.world().CreateGameObject("CockpitCamera", &jet.transform());
    seat->transform().SetLocalPosition({0.0f, 1.2f, 2.5f});
    auto* camera = seat->AddComponent<Engine::Camera>();
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = farClip;
    camera->SetEnabled(false);
    seat->AddComponent<Engine::AudioListener>()->SetEnabled(false);
    seat->AddComponent<CameraSway>();

    auto* indicator = jet.AddComponent<Indicator>();
    indicator->TargetTag = {"Enemy", "Targets"};
    indicator->NavTexture = {HudTextures::Get(HudTextures::EnemyMarker), HudTextures::Get(HudTextures::TargetMarker)};
    // No chase-view crosshair: the gun's aim marker is the one sight there, where the rounds go.
    indicator->Crosshair_in = HudTextures::Get(HudTextures::CrosshairCockpit);
    indicator->CockpitCamera = {camera};

    auto* radar = jet.AddComponent<RadarSystem>();
    radar->EnemyTag = indicator->TargetTag;
    radar->Navtexture = {HudTextures::Get(HudTextures::EnemyBlip), HudTextures::Get(HudTextures::TargetBlip)};
    radar->NavBG = HudTextures::Get(HudTextures::RadarBackground);
    radar->NavCompass = HudTextures::Get(HudTextures::Compass);
    radar->Size = 256.0f;
    radar->Scale = 4.0f;
    radar->Distance = 128.0f;
    radar->Alpha = 0.8f;
    radar->PositionAlignment = Alignment::RightTop;
    radar->PositionOffset = {-20.0f, 20.0f};
    // Under the jet, so the plate comes and goes with the radar it backs.
    Engine::GameObject* backing = SceneEffects::RadarBacking(jet.world(), radar->Size, {20.0f, 20.0f});
    backing->transform().SetParent(&jet.transform(), false);
    if (Engine::Transform* plate = backing->transform().Find("RadarBacking"))
        plate->gameObject().AddComponent<ShowWithRadar>()->Radar = radar;
}

void MissionFlightHud::Guidance(Engine::World& world, const MissionScreens::Built& screens, const std::vector<MissionContent::Level>& levels,
                                const std::vector<Mission>& missions, LevelManager& levelManager) {
    const auto sprite = [](const char* name) { return Engine::Sprite::Create(Engine::TextureLibrary::Get(name), name); };
    const auto onScreen = sprite("target_onscreen");
    const auto offScreen = sprite("target_offscreen");
    GameObject* camera = world.Find("FlightView");
    auto* canvas = screens.markerCanvas->GetComponent<Engine::Canvas>();

    auto* waypointImage = screens.waypointImage->AddComponent<Engine::Image>(sprite("waypoint"));
    waypointImage->raycastTarget = false;
    for (const MissionContent::Level& level : levels) {
        for (GameObject* target : level.targets) {
            if (!target->CompareTag("Targets")) continue;   // the player's own need no pointer
            auto* icon = target->AddComponent<TargetIndicator>();
            icon->mainCanvas = canvas;
            icon->CAMERAAA = camera;
            icon->m_targetIconOnScreen = onScreen;
            icon->m_targetIconOffScreen = offScreen;
            icon->m_edgeBuffer = kIconEdge;
            icon->m_targetIconScale = kIconScale;
        }
        auto* marker = level.waypoint->AddComponent<MissionWayPoint>();
        marker->img = waypointImage;
        marker->target = level.waypoint;
        marker->Distance = screens.waypointDistance;
        if (auto* goal = level.root->GetComponent<LevelGoal>()) goal->waypoint = marker;
    }

    auto* briefing = screens.canvas->AddComponent<MissionUI>();
    briefing->txtMission = screens.briefingText;
    briefing->panelMission = screens.briefing;
    for (const Mission& m : missions) briefing->missions.push_back(m.title + "\n\n" + m.briefing);
    MissionWidgets::MakeButton(world, "btnCloseBriefing", screens.briefing->transform(), {0.5f, 0}, {200, 50}, {0, 16}, "FLY!",
                               MissionWidgets::kGo, briefing, "btnCloseBriefing");
    (void)levelManager;
}
