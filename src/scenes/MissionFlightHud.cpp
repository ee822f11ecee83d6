/*
 * Fits the player's jet with its cameras and instruments, then ties the mission's levels to the
 * screen. Fit hangs the cockpit and look-back cameras under the jet, switched off, and adds the
 * target indicator, the radar with its backing plate and the missile warning, which reads that
 * same radar. Guidance gives the levels' targets an edge-of-screen icon and each level a waypoint,
 * then sets up the briefing panel. The two meet in the waypoint's read-out, which keeps clear of
 * whatever the jet's radar and weapon launchers are drawing at that moment.
 */
#include "scenes/MissionFlightHud.h"

#include "effects/ShowWithRadar.h"
#include "hud/HudTextures.h"
#include "hud/Indicator.h"
#include "hud/MissionUI.h"
#include "hud/MissionWayPoint.h"
#include "hud/MissileWarning.h"
#include "hud/RadarSystem.h"
#include "hud/TargetIndicator.h"
#include "combat/WeaponLauncher.h"
#include "flight/CameraSway.h"
#include "level/GameManager.h"
#include "level/LevelGoal.h"
#include "level/LevelManager.h"
#include "flight/PlayerManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureLibrary.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MissionWidgets.h"
#include "scenes/SceneEffects.h"

#include <memory>

using Engine::GameObject;

namespace {
constexpr float kIconEdge = 24.0f;            // pixels kept clear of the screen's edges
// At 0.4 an icon comes out 40 units across.
const Engine::Vector3 kIconScale{0.4f, 0.4f, 1.0f};   // of the 100-unit icon
} // namespace

// The radar is north-up, 4 units a pixel, showing what is within 512 units.
void MissionFlightHud::Fit(GameObject& jet, float farClip) {
    GameObject* seat = jet.world().CreateGameObject("CockpitCamera", &jet.transform());
    // The main camera while it is the view on screen: what follows the view (the waypoint) follows it.
    seat->SetTag("MainCamera");
    seat->transform().SetLocalPosition({0.0f, 1.2f, 2.5f});
    auto* camera = seat->AddComponent<Engine::Camera>();
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = farClip;
    // The camera and its listener both start off, so fitting the jet leaves the current view and
    // hearing alone until something switches them on.
    camera->SetEnabled(false);
    seat->AddComponent<Engine::AudioListener>()->SetEnabled(false);
    seat->AddComponent<CameraSway>();

    // The look-back view: over the canopy, facing the tail, for a look at who is behind.
    GameObject* rear = jet.world().CreateGameObject("RearViewCamera", &jet.transform());
    rear->SetTag("MainCamera");
    rear->transform().SetLocalPosition({0.0f, 3.2f, 1.0f});
    rear->transform().SetLocalEulerAngles({8.0f, 180.0f, 0.0f});
    auto* rearCamera = rear->AddComponent<Engine::Camera>();
    rearCamera->nearClipPlane = 0.1f;
    rearCamera->farClipPlane = farClip;
    rearCamera->SetEnabled(false);
    rear->AddComponent<Engine::AudioListener>()->SetEnabled(false);
    // A jet without a PlayerManager still gets the rear camera, but nothing here then holds on to
    // it and it stays off.
    if (auto* manager = jet.GetComponent<PlayerManager>()) manager->RearView = rearCamera;

    auto* indicator = jet.AddComponent<Indicator>();
    // Tags and textures are listed in the same order, "Enemy" first and "Targets" second; a tag
    // added here needs its texture at the same place, here and on the radar below.
    indicator->TargetTag = {"Enemy", "Targets"};
    indicator->NavTexture = {HudTextures::Get(HudTextures::EnemyMarker), HudTextures::Get(HudTextures::TargetMarker)};
    // No chase-view crosshair: the gun's aim marker is the one sight there, where the rounds go.
    indicator->Crosshair_in = HudTextures::Get(HudTextures::CrosshairCockpit);
    indicator->CockpitCamera = {camera};

    auto* radar = jet.AddComponent<RadarSystem>();
    auto* warning = jet.AddComponent<MissileWarning>();
    warning->Arrow = Engine::TextureLibrary::Get("arrow");
    warning->Blip = HudTextures::Get(HudTextures::EnemyBlip);
    warning->Radar = radar;
    // Copied from the indicator, so its tags must be set before this line; the blips below follow
    // the same order.
    radar->EnemyTag = indicator->TargetTag;
    radar->Navtexture = {HudTextures::Get(HudTextures::EnemyBlip), HudTextures::Get(HudTextures::TargetBlip)};
    radar->NavBG = HudTextures::Get(HudTextures::RadarBackground);
    radar->NavCompass = HudTextures::Get(HudTextures::Compass);
    // Half of the 256-pixel dial is 128 pixels, which at 4 units a pixel gives the 512-unit reach.
    // Changing one of size, scale or distance means working out the others again.
    radar->Size = 256.0f;
    radar->Scale = 4.0f;
    radar->Distance = 128.0f;
    radar->Alpha = 0.8f;
    radar->PositionAlignment = Alignment::RightTop;
    // The same 20-pixel margins are passed to the backing plate below, with the sign of x turned
    // round; move both together or the plate slips from under the radar.
    radar->PositionOffset = {-20.0f, 20.0f};
    // Under the jet, so the plate comes and goes with the radar it backs.
    Engine::GameObject* backing = SceneEffects::RadarBacking(jet.world(), radar->Size, {20.0f, 20.0f});
    backing->transform().SetParent(&jet.transform(), false);
    if (Engine::Transform* plate = backing->transform().Find("RadarBacking"))
        plate->gameObject().AddComponent<ShowWithRadar>()->Radar = radar;
}

// Expects the marker canvas, waypoint image, main canvas and briefing panel to exist, and each
// level to have its root and waypoint, since these are used without a test. The play panel, the
// flow and its pause button, and a level's goal may be absent.
void MissionFlightHud::Guidance(Engine::World& world, const MissionScreens::Built& screens, const std::vector<MissionContent::Level>& levels,
                                const std::vector<Mission>& missions, LevelManager& levelManager) {
    const auto sprite = [](const char* name) { return Engine::Sprite::Create(Engine::TextureLibrary::Get(name), name); };
    const auto onScreen = sprite("target_onscreen");
    const auto offScreen = sprite("target_offscreen");
    GameObject* camera = world.Find("FlightView");
    // The targets' markers lie under the waypoint's canvas: the waypoint and its read-out stay on top.
    GameObject* targetMarkers = world.CreateGameObject("TargetMarkerCanvas");
    auto* canvas = targetMarkers->AddComponent<Engine::Canvas>();
    // One below the waypoint's canvas, whose order must therefore be settled by now: 5 there gives
    // 4 here.
    canvas->sortingOrder = screens.markerCanvas->GetComponent<Engine::Canvas>()->sortingOrder - 1;

    auto* waypointImage = screens.waypointImage->AddComponent<Engine::Image>(sprite("waypoint"));
    waypointImage->raycastTarget = false;
    // The waypoint's read-out stays off the play HUD's pieces, the target markers, the aim cross and the radar.
    std::vector<Engine::Ref<Engine::RectTransform>> hudPieces;
    // Gathered once, so pieces added to the play panel later are not avoided. Without the panel
    // the list stays empty.
    if (Engine::Transform* play = screens.canvas->transform().Find("pnGamePlay"))
        for (Engine::RectTransform* piece : Engine::ComponentsInChildrenOf<Engine::RectTransform>(play->gameObject(), true))
            if (Engine::Vector2(piece->anchorMin) == Engine::Vector2(piece->anchorMax))   // not a layer stretched over the screen
                hudPieces.emplace_back(piece);
    // Shared because the lambda below captures it while it is still empty and the loop fills it
    // afterwards; a plain copy would stay empty for every waypoint.
    auto markers = std::make_shared<std::vector<Engine::Ref<TargetIndicator>>>();
    const auto drawnPieces = [jets = Engine::Ref<LevelManager>(&levelManager), markers](std::vector<Engine::Rect>& occupied) {
        for (const auto& marker : *markers)
            if (Engine::RectTransform* icon = marker ? marker->m_icon.get() : nullptr; icon && Engine::IsActiveInHierarchy(icon->gameObject()))
                occupied.push_back(icon->screenRect());
        // The jet is looked up through the level manager on each call, so a replaced player is
        // followed; with none, only the target icons are reported.
        GameObject* jet = jets ? jets->Player.get() : nullptr;
        if (!jet) return;
        for (WeaponLauncher* launcher : Engine::ComponentsInChildrenOf<WeaponLauncher>(*jet))
            if (launcher->ShowCrosshair && launcher->CrosshairTexture) {
                // The crosshair position is its centre, so half the size comes off to get the
                // corner: a 64-pixel texture at (400, 300) starts at (368, 268).
                const Engine::Vector2 size(static_cast<float>(launcher->CrosshairTexture->width()),
                                           static_cast<float>(launcher->CrosshairTexture->height()));
                occupied.emplace_back(Engine::Vector2(launcher->crosshairPos) - size * 0.5f, size);
            }
        // Rectangles here count y upwards, so the radar's is flipped: on a screen 1080 high, a
        // 256-pixel radar 20 from the top starts at 1080 - 20 - 256 = 804.
        for (RadarSystem* radar : Engine::ComponentsInChildrenOf<RadarSystem>(*jet))
            if (radar->Show)   // its corner is in GUI pixels, y down
                occupied.emplace_back(radar->inposition.x, static_cast<float>(Engine::Screen::height()) - radar->inposition.y - radar->Size,
                                      radar->Size, radar->Size);
    };
    for (const MissionContent::Level& level : levels) {
        for (GameObject* target : level.targets) {
            if (target == level.waypoint) continue;         // the waypoint marks it
            // The player's own show theirs only while under attack (OwnTargetAlarm), in blue.
            auto* icon = target->AddComponent<TargetIndicator>();
            // Only icons of "Targets" join the list the read-out avoids; it may still overlap the
            // others.
            if (target->CompareTag("Targets")) markers->emplace_back(icon);
            icon->mainCanvas = canvas;
            icon->CAMERAAA = camera;
            icon->m_targetIconOnScreen = onScreen;
            icon->m_targetIconOffScreen = offScreen;
            icon->m_edgeBuffer = kIconEdge;
            icon->m_targetIconScale = kIconScale;
        }
        // Each level has its own waypoint component, but all of them drive the one image and
        // distance text.
        auto* marker = level.waypoint->AddComponent<MissionWayPoint>();
        marker->img = waypointImage;
        marker->target = level.waypoint;
        marker->Distance = screens.waypointDistance;
        marker->keepClear = hudPieces;
        marker->drawnPieces = drawnPieces;
        if (auto* goal = level.root->GetComponent<LevelGoal>()) goal->waypoint = marker;
    }

    auto* briefing = screens.canvas->AddComponent<MissionUI>();
    briefing->txtMission = screens.briefingText;
    briefing->panelMission = screens.briefing;
    for (const Mission& m : missions) briefing->missions.push_back(m.title + "\n\n" + m.briefing);
    Engine::Button* fly = MissionWidgets::MakeButton(world, "btnCloseBriefing", screens.briefing->transform(), {0.5f, 0}, {200, 50},
                                                     {0, 16}, "FLY!", MissionWidgets::kGo, briefing, "btnCloseBriefing");
    // Without a flow the FLY! button is still made, but its label is not handed over and the pause
    // panel cannot reopen the briefing.
    if (GameManager* flow = screens.flow) {
        flow->briefingButtonLabel = fly->gameObject().GetComponentInChildren<Engine::Text>();
        if (GameObject* pause = flow->pnPause.get())
            if (Engine::Transform* again = pause->transform().Find("btnOpenBriefing"))
                if (auto* button = again->gameObject().GetComponent<Engine::Button>()) button->onClick.AddHandler(briefing, "btnOpenBriefing");
    }
}
