/*
 * Builds the flight school's scene in code: the world, the HUD and its panels, the waypoint
 * marker, the instructor's voice clips, the camera rig and the jet templates. One TrainingFlight
 * component ties them together: each helper stores what it makes in that component's fields, and
 * the buttons name it as their target. A local Cockpit travels beside it, filled by the HUD
 * helpers and then handed to the jet templates, so the HUD has to come before the jets. The
 * training data has to be in the flight before the panels and voices are made, since both read it.
 */
#include "scenes/TrainingScene.h"

#include "combat/WeaponController.h"
#include "combat/WeaponLauncher.h"
#include "flight/FlightView.h"
#include "hud/HudTextures.h"
#include "hud/MissionWayPoint.h"
#include "level/TrainingFlight.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavFile.h"
#include "platform/input/OnScreenControls.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureLibrary.h"
#include "platform/runtime/AssetPaths.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/BootScene.h"
#include "scenes/CombatTemplates.h"
#include "scenes/JetTemplates.h"
#include "scenes/MissionData.h"
#include "scenes/MissionEnvironment.h"
#include "scenes/MissionFlightHud.h"
#include "scenes/MissionWidgets.h"
#include "scenes/TrainingData.h"
#include "services/property/SettingRange.h"

#include <fmt/format.h>

using Engine::GameObject;
using Engine::Vector2;
using Engine::World;
using namespace MissionWidgets;

namespace {

// The snowy coast: its plain is wide and its sea flat, a calm place to learn.
constexpr int kTrainingEnvironment = 3;
// Shared by the camera and the flight HUD fitted to each jet, so that both work to the same
// distance.
constexpr float kTrainingFarClip = 9000.0f;
constexpr Engine::Color kTrainingOutline{0.0f, 0.0f, 0.0f, 0.85f};

// The player's jet as the mission flies it: the flight HUD on, its weapons aimed at enemies, the
// missiles tuned as the mission data tunes them.
Engine::ObjectTemplate TrainingJet(JetTemplates::Kind kind, const JetTemplates::Cockpit& cockpit) {
    // Wraps the plain player template instead of building a jet here: the result keeps its name
    // and tag, runs its build first and then adjusts what that made. The lambda holds its own copy
    // of the template, because it runs whenever a jet is made, long after this function has
    // returned.
    const Engine::ObjectTemplate jet = JetTemplates::PlayerJet(kind, cockpit);
    return Engine::ObjectTemplate(jet.name(), jet.tag(), [jet](GameObject& g) {
        jet.Build(g);
        MissionFlightHud::Fit(g, kTrainingFarClip);
        // Only launchers that are not miniguns and already have a missile template are changed, so
        // guns and empty launchers stay as the jet template made them.
        for (WeaponLauncher* launcher : g.GetComponentsInChildren<WeaponLauncher>(true))
            if (!launcher->Minigun && launcher->Missile.valid())
                launcher->Missile = CombatTemplates::HomingMissile(MissionData::ShippedMissileTuning());
        // Both tags are needed for the weapons to aim at objects tagged either way.
        if (auto* weapons = g.GetComponent<WeaponController>()) weapons->TargetTag = MakeTagList({"Enemy", "Targets"});
    });
}

// The listener sits on the same object as the camera, so sound is heard from where the player
// looks.
FlightView* TrainingCameraRig(World& world) {
    GameObject* rig = world.CreateGameObject("FlightView");
    rig->SetTag("MainCamera");
    rig->AddComponent<Engine::Camera>()->farClipPlane = kTrainingFarClip;
    rig->AddComponent<Engine::AudioListener>();
    return rig->AddComponent<FlightView>();
}

// Builds a slider from plain elements: the background carries the Slider, and the fill and handle
// are handed to it as the parts it moves. No value is set here; the caller passes the slider on
// through the cockpit.
Engine::Slider* SensitivitySlider(World& world, Engine::Transform& parent, Vector2 position) {
    GameObject* g = Element(world, "TrainingSensitivity", parent, {0.5f, 1}, {300, 20}, position);
    g->AddComponent<Engine::Image>()->color = {0.03f, 0.05f, 0.1f, 1.0f};
    auto* slider = g->AddComponent<Engine::Slider>();
    GameObject* fill = Fill(world, "Fill", g->transform());
    auto* fillImage = fill->AddComponent<Engine::Image>();
    fillImage->color = kButton;
    // Fill and handle take no touches, which leaves the background, the slider's own object, to
    // receive them.
    fillImage->raycastTarget = false;
    // With its pivot on the left edge, the fill grows to the right from the low end.
    fill->GetComponent<Engine::RectTransform>()->pivot = {0, 0.5f};
    GameObject* handle = Element(world, "Handle", g->transform(), {0.5f, 0.5f}, {16, 36}, {0, 0});
    handle->AddComponent<Engine::Image>()->raycastTarget = false;
    slider->fillRect = fill->GetComponent<Engine::RectTransform>();
    slider->handleRect = handle->GetComponent<Engine::RectTransform>();
    // The limits are those of the sensitivity setting itself, so the slider cannot offer a value
    // outside its range.
    slider->SetMinValue(Services::Property::Settings::kSensitivity.min);
    slider->SetMaxValue(Services::Property::Settings::kSensitivity.max);
    return slider;
}

// The HUD in play: health, the school's ammunition, SKIP, PAUSE and VIEW, the instructor's panel
// (and CALIBRATE under it while tilt is being taught), the on-screen stick and fire button.
GameObject* TrainingPlayHud(World& world, Engine::Transform& canvas, TrainingFlight& flight, JetTemplates::Cockpit& cockpit) {
    GameObject* play = Fill(world, "TrainingPlay", canvas);
    Engine::Transform& p = play->transform();
    cockpit.healthbar = HealthBar(world, p);
    MakeButton(world, "TrainingSkip", p, {0, 1}, {150, 48}, {20, -56}, "SKIP", kQuiet, &flight, "btn_Skip", 20);

    // The instructor, between the health bar and the pause and view buttons.
    GameObject* panel = Element(world, "InstructorPanel", p, {0, 1}, {520, 176}, {340, -14});
    // The panel's parts are fitted to its height of 176: the instructor's text starts 34 down and
    // is 110 high, ending at 144, and the progress line takes the lowest 8 + 24 = 32, starting at
    // 144 too. Changing one height means moving the others.
    panel->AddComponent<Engine::Image>()->color = kPanel;
    Engine::Transform& i = panel->transform();
    Label(world, i, "INSTRUCTOR", 16, {0, 1}, {250, 22}, {16, -8}, Engine::TextAnchor::MiddleLeft, kGold);
    // This label and the next two start empty; the flight keeps pointers to them and supplies
    // their words.
    flight.StepText = Label(world, i, "", 16, {1, 1}, {250, 22}, {-16, -8}, Engine::TextAnchor::MiddleRight, kGold, "TrainingStep");
    flight.InstructorText = Label(world, i, "", 20, {0.5f, 1}, {488, 110}, {0, -34}, Engine::TextAnchor::UpperLeft, Engine::Color::white,
                                  "InstructorText");
    flight.ProgressText = Label(world, i, "", 18, {0.5f, 0}, {488, 24}, {0, 8}, Engine::TextAnchor::MiddleLeft, kGold, "TrainingProgress");
    Engine::Button* calibrate = MakeButton(world, "TrainingCalibrate", p, {0, 1}, {240, 48}, {340, -200}, "CALIBRATE", kButton, &flight,
                                           "btn_Calibrate", 20);
    // The flight gets the button's whole object as well as its label, so it can deal with the
    // button and its caption separately.
    flight.CalibrateButton = &calibrate->gameObject();
    flight.CalibrateLabel = calibrate->GetComponentInChildren<Engine::Text>();

    GameObject* ammo = Element(world, "TrainingAmmo", p, {0.5f, 0}, {260, 60}, {0, 24});
    auto* backing = ammo->AddComponent<Engine::Image>();
    backing->color = {0.03f, 0.05f, 0.12f, 0.55f};
    // The backing is only decoration and must not catch touches meant for the controls.
    backing->raycastTarget = false;
    Label(world, ammo->transform(), "SCHOOL AMMUNITION", 16, {0.5f, 1}, {260, 20}, {0, 0}, Engine::TextAnchor::MiddleCenter, kGold);
    Engine::Text* count = Label(world, ammo->transform(), "", 24, {0.5f, 0}, {260, 32}, {0, 0}, Engine::TextAnchor::MiddleCenter,
                                Engine::Color::white, "TrainingAmmoText");
    // One text serves as both counters, so the same spot on the HUD shows rounds or missiles
    // depending on which jet is flying.
    cockpit.gunAmmo = cockpit.missileAmmo = count;

    MakeButton(world, "TrainingPause", p, {1, 1}, {110, 48}, {-296, -20}, "PAUSE", kQuiet, &flight, "btn_Pause", 20);
    MakeButton(world, "TrainingView", p, {1, 1}, {110, 48}, {-296, -78}, "VIEW", kQuiet, &flight, "btn_View", 20);
    play->AddComponent<Engine::OnScreenControls>();
    return play;
}

// Makes the two dialogs and leaves them in the flight's PausePanel and DonePanel. The closing text
// is copied out of flight.training here, so the training must already be set.
void TrainingPanels(World& world, Engine::Transform& canvas, TrainingFlight& flight, JetTemplates::Cockpit& cockpit) {
    GameObject* pause = Dialog(world, "TrainingPausePanel", canvas, {440, 330});
    Engine::Transform& t = pause->transform();
    Label(world, t, "PAUSED", 40, {0.5f, 1}, {400, 50}, {0, -20});
    MakeButton(world, "TrainingResume", t, {0.5f, 1}, {320, 50}, {0, -90}, "RESUME", kGo, &flight, "btn_Resume");
    // Uses the same handler name as SKIP on the play HUD, so leaving from the pause panel and
    // skipping take the same path.
    MakeButton(world, "TrainingLeave", t, {0.5f, 1}, {320, 50}, {0, -150}, "LEAVE FLIGHT SCHOOL", kButton, &flight, "btn_Skip");
    Label(world, t, "Steering sensitivity", 18, {0.5f, 1}, {320, 24}, {0, -222}, Engine::TextAnchor::MiddleCenter, kGold);
    cockpit.sensitivity = SensitivitySlider(world, t, {0, -262});
    flight.PausePanel = pause;

    GameObject* done = Dialog(world, "TrainingDonePanel", canvas, {600, 330});
    // Replaces the colour the dialog came with by the opaque one.
    done->GetComponent<Engine::Image>()->color = kOpaquePanel;
    Engine::Transform& d = done->transform();
    Label(world, d, "FLIGHT SCHOOL COMPLETE", 38, {0.5f, 1}, {580, 50}, {0, -24}, Engine::TextAnchor::MiddleCenter, kGold);
    Label(world, d, flight.training.done.text, 22, {0.5f, 1}, {540, 90}, {0, -90});
    Label(world, d, "Training pays no coins and uses none of your stock.", 18, {0.5f, 1}, {540, 30}, {0, -186},
          Engine::TextAnchor::MiddleCenter, {0.72f, 0.78f, 0.88f, 1.0f});
    MakeButton(world, "TrainingContinue", d, {0.5f, 0}, {280, 60}, {0, 28}, "CONTINUE", kGo, &flight, "btn_Finish");
    flight.DonePanel = done;
}

// The waypoint marker, on a canvas of its own under the HUD, as in a mission.
void TrainingWaypoint(World& world, TrainingFlight& flight) {
    GameObject* markers = world.CreateGameObject("MarkerCanvas");
    auto* canvas = markers->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = -1;
    canvas->textOutline = kTrainingOutline;
    GameObject* icon = Element(world, "WaypointMarker", markers->transform(), {0, 0}, {40, 40}, {0, 0});
    auto* image = icon->AddComponent<Engine::Image>(Engine::Sprite::Create(Engine::TextureLibrary::Get("waypoint"), "waypoint"));
    image->raycastTarget = false;
    Engine::Text* distance = Label(world, icon->transform(), "", 16, {0.5f, 0}, {100, 20}, {0, -22}, Engine::TextAnchor::MiddleCenter,
                                   Engine::Color::white, "WaypointDistance");
    GameObject* point = world.CreateGameObject("TrainingWaypoint");
    auto* marker = point->AddComponent<MissionWayPoint>();
    // The marker's target is the object it sits on, so moving that one object moves the waypoint.
    // It is made once here and used again for later waypoints.
    marker->img = image;
    marker->target = point;
    marker->Distance = distance;
    flight.Waypoint = marker;
    flight.WaypointIcon = icon;
}

// Loads every clip while the scene is built, so no line has to be read from disk in flight. An id
// such as climb-1 is looked for as voices/climb-1.wav.
void TrainingVoices(TrainingFlight& flight) {
    auto* source = flight.gameObject().AddComponent<Engine::AudioSource>();
    // The source has no clip yet; the flight chooses one for each line.
    source->playOnAwake = false;
    source->volume = 0.9f;
    source->ducksMusic = true;
    flight.Voice = source;
    for (const std::string& id : TrainingData::VoiceIds(flight.training)) {
        // Two lines may share an id, and one loaded clip serves both. A clip that failed is not
        // stored, so a repeated id is tried and logged again.
        if (flight.voices.count(id)) continue;
        const std::string file = fmt::format("voices/{}.wav", id);
        std::string error;
        // A clip that cannot be loaded costs only its sound: the training goes on and its text can
        // still be read.
        if (auto clip = Engine::WavFile::Load(Engine::AssetPaths::Find(file), file, error)) flight.voices[id] = clip;
        else Engine::Debug::LogWarning("Training: a line of the instructor stays silent: " + error);
    }
}

} // namespace

// Has to name the same environment that Build passes to BuildMissionEnvironment, or the work done
// ahead would be for another world.
void TrainingScene::WarmUp() { PrepareMissionEnvironment(kTrainingEnvironment); }

// Checks the data before it touches the world, so a failed read leaves no half-built scene behind.
void TrainingScene::Build(World& world) {
    std::string error;
    const Training* training = TrainingData::Shipped(error);
    if (!training) {
        Engine::Debug::LogError("Training: cannot fly: " + error);
        Engine::SceneManager::LoadScene("MainMenu");
        return;
    }
    Build(world, *training);
}

// The order below matters: environment, then the flight with its training, then the HUD that fills
// the cockpit, and the jets last.
void TrainingScene::Build(World& world, const Training& training) {
    // Asked for again here because nothing obliges a caller to have warmed up first; doing it
    // before the rest gives the worker a head start.
    WarmUp();
    World::BuildScope scope(world);
    EnsurePersistentSingletons(world);
    BuildMissionEnvironment(world, kTrainingEnvironment);
    // Comes before the HUD helpers, one of which fetches a texture from the library by name.
    HudTextures::Register();

    auto* flight = world.CreateGameObject("TrainingFlight")->AddComponent<TrainingFlight>();
    // The flight keeps its own copy, so the caller's training need not outlive this call.
    flight->training = training;
    GameObject* canvasObject = world.CreateGameObject("TrainingCanvas");
    canvasObject->AddComponent<Engine::Canvas>()->textOutline = kTrainingOutline;
    JetTemplates::Cockpit cockpit;
    flight->PlayPanel = TrainingPlayHud(world, canvasObject->transform(), *flight, cockpit);
    TrainingPanels(world, canvasObject->transform(), *flight, cockpit);
    TrainingWaypoint(world, *flight);
    TrainingVoices(*flight);
    flight->View = TrainingCameraRig(world);
    // By now the cockpit holds the health bar, the ammunition text and the sensitivity slider.
    // Only templates are stored; no jet exists yet.
    flight->GunJet = TrainingJet(JetTemplates::Kind::Gun, cockpit);
    flight->MissileJet = TrainingJet(JetTemplates::Kind::Missile, cockpit);
    // The drone is the plain enemy template, without the HUD and missile changes TrainingJet
    // makes.
    flight->Drone = JetTemplates::EnemyJet(JetTemplates::Kind::Gun);
}
