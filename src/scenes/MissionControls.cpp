/*
 * Gives the mission HUD its movable stick and fire button, hangs the two weapon buttons on the
 * fire one, and builds the Controls screen on a canvas of its own. The places come first, because
 * the on-screen controls, the weapon buttons and the layout's drop components point at them. The
 * screen component comes before its panel and before the settings button, as both are built with
 * it. The caller gets back the label of the flares button.
 */
#include "scenes/MissionControls.h"

#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/OnScreenControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "scenes/ControlPlaces.h"
#include "scenes/ControlsScreenBuilder.h"
#include "scenes/MenuWidgets.h"
#include "shop/ControlFamilies.h"
#include "shop/ControlsScreen.h"

namespace MissionControls {

// The check comes before the first object is made, so a HUD without on-screen controls is left as
// it was and the caller gets null.
Engine::Text* Fit(Engine::World& world, Engine::Transform& canvas, GameManager& flow, LevelManager& levels) {
    Engine::GameObject* play = flow.pnGamePlay.get();
    auto* controls = play ? play->GetComponent<Engine::OnScreenControls>() : nullptr;
    if (!controls) {
        Engine::Debug::LogError("MissionControls: the mission HUD has no on-screen controls");
        return nullptr;
    }
    Engine::Transform& hud = play->transform();
    Engine::GameObject* stick = ControlPlaces::Make(world, "Movement", hud, ControlPlaces::kMovement);
    Engine::GameObject* fire = ControlPlaces::Make(world, "Fire", hud, ControlPlaces::kFire);
    controls->stickPlace = stick;
    controls->firePlace = fire;
    // The seeker's NEXT TARGET rides above the fire button, wherever the player puts that.
    Engine::Button* next = MenuWidgets::MakeButton(world, "btn_NextTarget", fire->transform(), {0.5f, 1}, {150, 52}, {0, 64},
                                                   "NEXT TARGET", {MenuWidgets::Palette::kQuiet, MenuWidgets::Palette::kText, 18},
                                                   &levels, "NextTarget");
    // Made whatever the level is; the level manager holds the button object because it belongs to
    // the missile jet alone.
    levels.NextTargetButton = &next->gameObject();
    Engine::Button* flares = MenuWidgets::MakeButton(world, "btn_Flares", fire->transform(), {0, 0.5f}, {120, 52}, {-132, 0},
                                                     "FLARES", {MenuWidgets::Palette::kQuiet, MenuWidgets::Palette::kText, 18},
                                                     &levels, "ReleaseFlare");
    Engine::Text* flaresLabel = flares->GetComponentInChildren<Engine::Text>();

    Engine::GameObject* layout = world.CreateGameObject("ControlLayout", &hud);
    layout->AddComponent<Movement_Drop>()->Movement = stick;
    layout->AddComponent<Fire_Drop>()->Fire = fire;
    // The camera button is found by its object name, so renaming it there drops it from the layout
    // without an error. A missing reload note is passed over the same way.
    if (Engine::Transform* camera = hud.Find("btn_camera")) layout->AddComponent<Zoom_Drop>()->Zoom = &camera->gameObject();
    if (Engine::GameObject* reload = levels.Reload.get()) layout->AddComponent<Reload_Drop>()->Reload = reload;

    // The HUD grows with the player's HUD size; the Controls screen keeps its own canvas and size.
    if (auto* hudCanvas = canvas.gameObject().GetComponent<Engine::Canvas>()) hudCanvas->followsHudScale = true;
    if (Engine::GameObject* music = flow.Music.get())
        if (auto* loop = music->GetComponent<Engine::AudioSource>()) loop->group = Engine::AudioGroup::Music;
    Engine::GameObject* overlay = world.CreateGameObject("ControlsCanvas");
    overlay->AddComponent<Engine::Canvas>()->sortingOrder = 50;
    // The component sits on an object apart from the panel, so switching the panel off below
    // leaves the screen's own object active.
    auto* screen = world.CreateGameObject("ControlsScreen")->AddComponent<ControlsScreen>();
    Engine::GameObject* panel = ControlsScreenBuilder::Build(world, overlay->transform(), *screen);
    panel->SetActive(false);
    screen->panel = panel;
    screen->reloadControl = levels.Reload;
    // The settings panel is in this list although it carries the button that opens the screen.
    screen->hideWhileOpen = {flow.settingPanel, flow.pnPause, flow._resultObjects, flow._adsObjects};
    if (Engine::GameObject* settings = flow.settingPanel.get())
        MenuWidgets::MakeButton(world, "btn_Controls", settings->transform(), {0, 0}, {130, 54}, {20, 20}, "CONTROLS",
                                {MenuWidgets::Palette::kAction, MenuWidgets::Palette::kText, 20}, screen, "btn_Controls");
    return flaresLabel;
}

} // namespace MissionControls
