/*
 * Assembles the whole menu world in one call to Build. The MainMenuUI and DeductionMoney
 * components are created first, because the helpers that follow store the panels, images and texts
 * they make in those components' fields and bind buttons to them. Canvases are stacked by their
 * order number, from the main panel at 0 up to the notices at 30. Later steps read what earlier
 * ones stored: the pilot record and the reveal need MainMenuPanel, and the camera orbit needs
 * JetSelection. Panels that share the screen start hidden or are kept by their root object so they
 * can be switched as a unit.
 */
#include "scenes/MainMenuScene.h"

#include "art/AircraftMeshes.h"
#include "art/SceneryMeshes.h"
#include "menus/MainMenuUI.h"
#include "menus/PilotRecord.h"
#include "menus/PlayerTotals.h"
#include "menus/TurnTable.h"
#include "platform/runtime/GameObject.h"
#include "scenes/SceneEffects.h"
#include "services/property/SettingRange.h"
#include "shop/ControlsScreen.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureLibrary.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "scenes/BootScene.h"
#include "scenes/MenuBackdrop.h"
#include "scenes/MenuWidgets.h"
#include "scenes/MissionData.h"
#include "shop/DeductionMoney.h"
#include "shop/GameplaySettings.h"

#include <fmt/format.h>

#include <array>

using namespace Engine;
using namespace MenuWidgets;

namespace {

// The camera looks down the runway from above its threshold, over two parked jets at the foot of
// the screen. The browser's stand is on the apron beside the runway, under a camera of its own that
// shows the jet left of the middle so the information panel fits on the right.
const Vector3 kCameraPosition{0.0f, 20.0f, -392.0f};
const Quaternion kCameraRotation = Quaternion::Euler(5.0f, 0.0f, 0.0f);
const Vector3 kStandPosition{70.0f, 3.4f, 150.0f};
// Added to kStandPosition, this puts the camera at (72.5, 8.4, 130), 20 units in front of the
// stand and a little to its right.
const Vector3 kStandCameraOffset{2.5f, 5.0f, -20.0f};
// The 12 degree yaw is what moves the jet left of the middle. Over 20 units it carries the line of
// sight about 4.25 to the right, which with the 2.5 offset passes some 6.75 right of the stand.
// Change the offset and the yaw together, or the jet slides under the information panel.
const Quaternion kStandCameraRotation = Quaternion::Euler(8.0f, 12.0f, 0.0f);
// One full turn takes 360 / 24 = 15 seconds.
constexpr float kStandDegreesPerSecond = 24.0f;

const ButtonStyle kPrimary{Palette::kPrimary, Palette::kText, 40};
const ButtonStyle kAction{Palette::kAction, Palette::kText, 26};
const ButtonStyle kQuiet{Palette::kQuiet, Palette::kText, 24};

// The ratings are drawn as a row of five icons, so a value above 5 would look the same as 5 and a
// value of 0 shows five empty rings.
struct JetInfo {
    const char* name;
    const char* role;
    const char* text;
    int speed, agility, firepower;   // out of 5
};
// The order matters: BuildJetBrowser pairs entry i with mesh i, plane i and information panel i.
// Moving a jet here without moving its mesh there would show the wrong aircraft beside the text.
const std::array<JetInfo, 3> kJets{{
    {"FALCON", "Missile jet", "Delta wings and four rails of homing missiles. Locks on from far out and strikes before the enemy sees it.", 4, 3, 5},
    {"WARTHOG", "Gun jet", "Straight wings and a long nose gun. Turns tight and chews through anything it can keep in its sights.", 3, 5, 4},
    {"NIGHTSHADE", "Interceptor", "A swept-wing hunter, the fastest of the three. Studied by our pilots: the enemy flies it too.", 5, 4, 3},
}};

// Lays out the main panel and stores it in the menu. The bottom strip is made under the canvas,
// not under the panel, and has its own field, so hiding one leaves the other as it is.
void BuildMainPanel(World& world, Transform& canvas, MainMenuUI& menu) {
    GameObject* panel = Fill(world, "MainMenuPanel", canvas);
    menu.MainMenuPanel = panel;
    Transform& p = panel->transform();
    LabelAt(world, p, "CONTRAIL", 76, {0, 1}, {640, 90}, {44, -30}, TextAnchor::MiddleLeft);
    LabelAt(world, p, "ARCADE AIR COMBAT", 24, {0, 1}, {640, 30}, {50, -118}, TextAnchor::MiddleLeft,
            Color(0.06f, 0.1f, 0.25f, 1.0f));
    // A dark backing so the section headings read over the sky.
    GameObject* backing = Element(world, "Sections", p, {1, 1}, {880, 340}, {-32, -146});
    // Made before the headings and buttons that lie on it, and closed to raycasts so it takes no
    // touches itself. It spans 146 to 486 below the top edge, which leaves the flight school
    // button at 500 outside it.
    PanelImage(*backing, Color(0.02f, 0.04f, 0.12f, 0.5f))->raycastTarget = false;

    // Handlers are given as strings, so renaming a method on the menu means changing the string
    // here as well; the compiler will not point out a mismatch. Where two more arguments follow,
    // the first is the value for the handler, empty here, and the second the component used for
    // the click.
    MakeButton(world, "Play", p, {0, 1}, {300, 88}, {48, -190}, "PLAY", kPrimary, &menu, "btn_Play");
    MakeButton(world, "Jets", p, {0, 1}, {300, 62}, {48, -298}, "JETS", kAction, &menu, "JetSelec", {}, &menu);
    MakeButton(world, "Settings", p, {0, 1}, {300, 62}, {48, -372}, "SETTINGS", kAction, &menu, "SettingOn", {}, &menu);
    MakeButton(world, "Exit", p, {0, 1}, {300, 62}, {48, -446}, "EXIT", kQuiet, &menu, "ExitPanelOn", {}, &menu);

    // Right of the column: the three mission groups, then the shop; laid from the right edge.
    LabelAt(world, p, "MISSIONS", 26, {1, 1}, {846, 34}, {-48, -160}, TextAnchor::MiddleLeft, Palette::kGold);
    const char* groups[] = {"MISSIONS 1 - 8\nCoastal Patrol", "MISSIONS 9 - 16\nDesert Storm", "MISSIONS 17 - 24\nLast Stand"};
    // Paired with groups by index: button i shows groups[i] and calls handlers[i].
    const char* handlers[] = {"ShowMiss1", "ShowMiss2", "ShowMiss3"};
    // Each step of 288 is a 270 wide button plus a gap of 18. Counting back from the right edge
    // gives offsets of -624, -336 and -48, so the row is 846 wide, the same as the headings.
    for (int i = 0; i < 3; ++i)
        MakeButton(world, fmt::format("MissionGroup{}", i + 1), p, {1, 1}, {270, 120}, {-48.0f - 288.0f * (2 - i), -200},
                   groups[i], kAction, &menu, handlers[i], {}, &menu);

    LabelAt(world, p, "SHOP", 26, {1, 1}, {846, 34}, {-48, -350}, TextAnchor::MiddleLeft, Palette::kGold);
    struct Shop {
        const char* name;
        const char* label;
        const char* icon;
        const char* handler;
    };
    const Shop shops[] = {{"ShopBullets", "BULLETS", "bullet", "Bullets_Pane"},
                          {"ShopDiamonds", "DIAMONDS", "diamond", "Diamond_Pane"},
                          {"ShopCoins", "COINS", "coin", "Coin_Pane"},
                          {"ShopMissiles", "MISSILES", "missile", "Missiles_Pane"}};
    for (int i = 0; i < 4; ++i) {
        // A step of 215 is a 201 wide button plus a gap of 14, giving offsets from -693 to -48.
        // The left edge of the first button is then at -894, in line with the mission row above.
        // The button's own label is empty because the icon and the text are added as separate
        // children.
        Button* b = MakeButton(world, shops[i].name, p, {1, 1}, {201, 70}, {-48.0f - 215.0f * (3 - i), -390}, "",
                               kAction, &menu, shops[i].handler, {}, &menu);
        Icon(world, b->transform(), shops[i].icon, {0, 0.5f}, {40, 40}, {14, 0});
        LabelAt(world, b->transform(), shops[i].label, 22, {1, 0.5f}, {140, 60}, {-10, 0}, TextAnchor::MiddleCenter);
    }

    // Under the shop, clear of the buttons above it: the training flight.
    MakeButton(world, "FlightSchool", p, {1, 1}, {330, 62}, {-48, -500}, "FLIGHT SCHOOL", {Palette::kGood, Palette::kText, 26}, &menu,
               "btn_FlightSchool", {}, &menu);

    // The strip along the bottom.
    GameObject* strip = Element(world, "TrackPad", canvas, {0.5f, 0}, {0, 76}, {0, 0});
    // Element placed the strip by a single anchor point. Spreading the anchors from 0 to 1 across
    // the width ties it to both sides of the canvas, and sizeDelta.x then means extra width beyond
    // the anchors, so 0 is exactly full width at any aspect ratio. The height stays fixed at 76
    // because both anchors have y at 0.
    auto* stripRect = strip->GetComponent<RectTransform>();
    stripRect->anchorMin = {0, 0};
    stripRect->anchorMax = {1, 0};
    stripRect->sizeDelta = {0, 76};
    stripRect->SetAnchoredPosition({0, 0});
    strip->AddComponent<Image>()->color = Color(0.02f, 0.04f, 0.1f, 0.55f);
    menu.TrackPad = strip;
    LabelAt(world, strip->transform(), "Tilt or touch to fly. Shoot down enemy jets to earn coins.", 20, {0, 0.5f},
            {700, 40}, {48, 0}, TextAnchor::MiddleLeft, Palette::kMuted);
    // The offset of -248 is the other button's margin of 48, its width of 180 and a gap of 20.
    MakeButton(world, "RateUs", strip->transform(), {1, 0.5f}, {180, 52}, {-248, 0}, "RATE US", kQuiet, &menu,
               "btn_rate_Now");
    MakeButton(world, "MoreGames", strip->transform(), {1, 0.5f}, {180, 52}, {-48, 0}, "MORE GAMES", kQuiet, &menu,
               "btn_More_Fun");
}

// Builds the four stock counters and hands their texts to a PlayerTotals component. They sit on a
// canvas above the overlay so that they stay visible while a shop or settings panel is open.
void BuildTotals(World& world, Transform& canvas) {
    auto* totals = world.CreateGameObject("PlayerTotals", &canvas)->AddComponent<PlayerTotals>();
    const char* icons[] = {"coin", "diamond", "bullet", "missile"};
    const char* names[] = {"CoinsTotal", "DiamondsTotal", "BulletsTotal", "MissilesTotal"};
    // Pointers to the component's own fields let one loop fill all four. The three arrays are
    // matched by index, so a new counter needs an entry at the same place in each, and the loop
    // count and the chip offsets must follow.
    Ref<Text>* fields[] = {&totals->Coins, &totals->Diamonds, &totals->Bullets, &totals->Missiles};
    for (int i = 0; i < 4; ++i) {
        // Chips are 150 wide with a gap of 12, so they start at -534 for coins and end at -48 for
        // missiles.
        GameObject* chip = Element(world, fmt::format("Total_{}", icons[i]), canvas, {1, 1}, {150, 48},
                                   {-48.0f - 162.0f * (3 - i), -28});
        PanelImage(*chip, Color(0.05f, 0.08f, 0.16f, 0.8f), "menu_button")->raycastTarget = false;
        Icon(world, chip->transform(), icons[i], {0, 0.5f}, {34, 34}, {8, 0});
        *fields[i] = LabelAt(world, chip->transform(), "0", 24, {1, 0.5f}, {100, 40}, {-10, 0}, TextAnchor::MiddleRight);
        (*fields[i])->gameObject().SetName(names[i]);
    }
}

// Under the left column: the stars of every mission won and the pilot rank they give.
void BuildPilotRecord(World& world, Transform& panel) {
    // The exit button ends 446 + 62 = 508 below the top, so 524 leaves a gap of 16 under it.
    GameObject* chip = Element(world, "PilotRecord", panel, {0, 1}, {300, 64}, {48, -524});
    PanelImage(*chip, Color(0.05f, 0.08f, 0.16f, 0.8f), "menu_button")->raycastTarget = false;
    auto* record = chip->AddComponent<PilotRecord>();
    std::string error;
    const auto* missions = MissionData::Shipped(error);
    // If the mission data cannot be loaded the pointer is null and levels keeps the value the
    // component was created with; the rest of the chip is still built.
    if (missions) record->levels = static_cast<int>(missions->size());
    // Ranks are added in the order ShippedRanks gives them, each as a name and its star count.
    for (const auto& rank : MissionData::ShippedRanks()) record->ranks.emplace_back(rank.name, rank.stars);
    Icon(world, chip->transform(), "star", {0, 0.5f}, {40, 40}, {10, 0}, Palette::kGold);
    record->starsText = LabelAt(world, chip->transform(), "0 / 72", 24, {0, 0.5f}, {110, 40}, {56, 0}, TextAnchor::MiddleLeft);
    record->starsText->gameObject().SetName("StarsTotal");
    record->rankText = LabelAt(world, chip->transform(), "", 20, {1, 0.5f}, {140, 40}, {-10, 0}, TextAnchor::MiddleRight, Palette::kGold);
    record->rankText->gameObject().SetName("PilotRank");
}

// Builds the browser as one tree: stand, camera, jets and canvas all hang from the JetSelection
// object, so a single SetActive on it shows or hides everything, including the camera that draws
// over the menu's view.
void BuildJetBrowser(World& world, MainMenuUI& menu) {
    GameObject* browser = world.CreateGameObject("JetSelection");
    menu.JetSelection = browser;
    // Subtracting the height gives (70, 0, 150), which sets the stand on the ground directly below
    // the jets, whose own origin is at height 3.4.
    MenuBackdrop::Prop(world, "Stand", Art::SceneryMeshes::Building({11.0f, 0.8f, 11.0f}, Color(0.34f, 0.36f, 0.4f)),
                       kStandPosition - Vector3(0.0f, kStandPosition.y, 0.0f), Quaternion::identity, &browser->transform());
    // Build looks this object up by the name StandCamera to attach the orbit, so the name must
    // stay the same in both places.
    GameObject* standCamera = world.CreateGameObject("StandCamera", &browser->transform());
    standCamera->transform().SetPositionAndRotation(kStandPosition + kStandCameraOffset, kStandCameraRotation);
    auto* camera = standCamera->AddComponent<Camera>();
    camera->depth = 1.0f;   // over the menu's view while the browser is open
    camera->farClipPlane = 5000.0f;
    camera->backgroundColor = Color(0.45f, 0.58f, 0.78f, 1.0f);
    // Same order as kJets: the third jet uses the enemy's mesh in a grey of its own.
    const std::shared_ptr<Mesh> meshes[] = {Art::AircraftMeshes::MissileJet(), Art::AircraftMeshes::GunJet(),
                                            Art::AircraftMeshes::EnemyJet(Color(0.32f, 0.34f, 0.4f))};
    Ref<GameObject>* planes[] = {&menu.Plane1, &menu.Plane2, &menu.Plane3};
    for (int i = 0; i < 3; ++i) {
        // All three jets occupy the same spot and angle, so each is stored inactive. Two active at
        // once would be drawn through each other.
        GameObject* jet = MenuBackdrop::Prop(world, kJets[i].name, meshes[i], kStandPosition,
                                             Quaternion::Euler(-8.0f, 35.0f, 0.0f), &browser->transform());
        jet->AddComponent<TurnTable>()->degreesPerSecond = kStandDegreesPerSecond;
        *planes[i] = Inactive(jet);
    }

    Canvas* canvas = MakeCanvas(world, "JetSelectionCanvas", 1, &browser->transform());
    Transform& c = canvas->transform();
    // Beside the back button: the middle of the top row belongs to the totals on a 16:9 screen.
    LabelAt(world, c, "HANGAR", 44, {0, 1}, {300, 64}, {260, -24}, TextAnchor::MiddleLeft)->gameObject().SetName("HangarTitle");
    MakeButton(world, "PreviousJet", c, {0, 0.5f}, {88, 88}, {48, 0}, "<", kAction, &menu, "BackwardPlaneCheck", 1, &menu);
    // The information panel is 440 wide with a margin of 48, so its left edge is at -488; -512
    // keeps the button 24 clear of it.
    MakeButton(world, "NextJet", c, {1, 0.5f}, {88, 88}, {-512, 0}, ">", kAction, &menu, "ForwarePlaneCheck", 1, &menu);

    // The three panels also share one position and start inactive. Panel i carries the text of
    // kJets[i], so the panel shown has to be switched together with the plane of the same number.
    Ref<GameObject>* infos[] = {&menu.InfoPanel1, &menu.InfoPanel2, &menu.InfoPanel3};
    for (int i = 0; i < 3; ++i) {
        GameObject* info = Element(world, fmt::format("InfoPanel{}", i + 1), c, {1, 0.5f}, {440, 420}, {-48, 10});
        PanelImage(*info, Palette::kPanel)->raycastTarget = false;
        Transform& t = info->transform();
        LabelAt(world, t, kJets[i].name, 40, {0, 1}, {400, 50}, {24, -20}, TextAnchor::MiddleLeft);
        LabelAt(world, t, kJets[i].role, 24, {0, 1}, {400, 30}, {24, -72}, TextAnchor::MiddleLeft, Palette::kGold);
        LabelAt(world, t, kJets[i].text, 21, {0, 1}, {392, 130}, {24, -112}, TextAnchor::UpperLeft, Palette::kMuted);
        const std::pair<const char*, int> stats[] = {{"Speed", kJets[i].speed}, {"Agility", kJets[i].agility},
                                                     {"Firepower", kJets[i].firepower}};
        // One row for each rating, at -228, -268 and -308. An agility of 3 fills icons 0 to 2 and
        // leaves 3 and 4 as rings. The icons sit 4 lower than the label because they are 22 high
        // against its 30, which centres them on the text.
        for (int s = 0; s < 3; ++s) {
            const float y = -228.0f - 40.0f * static_cast<float>(s);
            LabelAt(world, t, stats[s].first, 22, {0, 1}, {160, 30}, {24, y}, TextAnchor::MiddleLeft);
            for (int d = 0; d < 5; ++d)
                Icon(world, t, d < stats[s].second ? "dot" : "dot_ring", {0, 1}, {22, 22},
                     {190.0f + 32.0f * static_cast<float>(d), y - 4.0f}, Palette::kGold);
        }
        *infos[i] = Inactive(info);
    }
    LabelAt(world, c, "The jet you fly follows from the mission.", 20, {0, 0}, {700, 30}, {60, 96},
            TextAnchor::MiddleLeft, Palette::kText);
    // Page markers, one for each jet. The rings stay visible all the time, while the gold dots
    // begin hidden, so the current jet can be marked by showing its dot alone.
    Ref<GameObject>* white[] = {&menu.whiteHole1, &menu.whiteHole2, &menu.whiteHole3};
    Ref<GameObject>* black[] = {&menu.BlackHole1, &menu.BlackHole2, &menu.BlackHole3};
    for (int i = 0; i < 3; ++i) {
        *white[i] = &Icon(world, c, "dot_ring", {0, 0}, {24, 24}, {60.0f + 40.0f * i, 140})->gameObject();
        (*white[i])->SetName(fmt::format("whiteHole{}", i + 1));
    }
    // The dot is 16 wide inside a ring of 24, so it is shifted by (24 - 16) / 2 = 4 on both axes:
    // 64 against 60, and 144 against 140. Made after the rings so it lies on top of them.
    for (int i = 0; i < 3; ++i) {
        auto* dot = Icon(world, c, "dot", {0, 0}, {16, 16}, {64.0f + 40.0f * i, 144}, Palette::kGold);
        dot->gameObject().SetName(fmt::format("BlackHole{}", i + 1));
        *black[i] = Inactive(&dot->gameObject());
    }
    // Switched off only after everything is attached; the menu opens on the main panel.
    browser->SetActive(false);
}

// Difficulty, and tilt calibration while tilt steering is on, below the sensitivity slider.
void BuildGameplayRows(World& world, Transform& t, MainMenuUI& menu) {
    // The component sits on the settings panel itself and handles these rows, while the menu is
    // still passed for the click.
    auto* rows = t.gameObject().AddComponent<GameplaySettings>();
    LabelAt(world, t, "Difficulty", 28, {0, 1}, {300, 64}, {48, -340}, TextAnchor::MiddleLeft);
    const char* levels[][2] = {{"EASY", "DifficultyEasy"}, {"NORMAL", "DifficultyNormal"}, {"HARD", "DifficultyHard"}};
    for (int i = 0; i < 3; ++i) {
        // The second string serves as both the object's name and the handler's name. Buttons are
        // 150 wide with a gap of 8, at -364, -206 and -48.
        Button* button = MakeSwitch(world, levels[i][1], t, {1, 1}, {150, 60}, {-364.0f + 158.0f * i, -342}, levels[i][0], rows,
                                    levels[i][1], &menu);
        // The index is the difficulty: 0 easy, 1 normal, 2 hard. Reordering the levels array
        // changes which image each index refers to.
        rows->difficultyButtons[i] = button->GetComponent<Image>();
    }
    // A container for the whole row, so tiltRow can show or hide the button, caption and both
    // switches together. It has the dialog's full width of 780, which lets the children use the
    // same margins of 48 as the rows above.
    GameObject* tilt = Element(world, "TiltCalibration", t, {0, 1}, {780, 60}, {0, -414});
    Transform& r = tilt->transform();
    Button* calibrate =
        MakeButton(world, "CalibrateTilt", r, {0, 1}, {300, 60}, {48, 0}, "CALIBRATE TILT", kAction, rows, "CalibrateTilt", {}, &menu);
    rows->calibrateLabel = calibrate->GetComponentInChildren<Text>();
    LabelAt(world, r, "Auto", 24, {1, 1}, {120, 60}, {-368, 0}, TextAnchor::MiddleRight, Palette::kMuted);
    rows->autoCentreOn = MakeSwitch(world, "AutoCentreOn", r, {1, 1}, {150, 60}, {-206, 0}, "ON", rows, "AutoCentreOn", &menu)
                             ->GetComponent<Image>();
    rows->autoCentreOff = MakeSwitch(world, "AutoCentreOff", r, {1, 1}, {150, 60}, {-48, 0}, "OFF", rows, "AutoCentreOff", &menu)
                              ->GetComponent<Image>();
    rows->tiltRow = tilt;
}

// Dialog gives back two objects: the inner panel, which is used as parent for the controls, and
// the root through the last argument. The menu keeps the root, since hiding only the inner panel
// would leave the rest of the dialog on screen.
void BuildSettings(World& world, Transform& overlay, MainMenuUI& menu) {
    GameObject* root = nullptr;
    // Below the totals along the top of the screen, which stay in view over it.
    GameObject* panel = Dialog(world, overlay, "SettingPanel", {780, 584}, "SETTINGS", &root);
    panel->GetComponent<RectTransform>()->SetAnchoredPosition({0, -32});
    menu.settingPanel = root;
    Transform& t = panel->transform();
    struct Row {
        const char* label;
        const char* on;
        const char* off;
        // Where the loop stores the images of the two switches. They point into the menu, so the
        // menu must already exist when the table is written.
        Ref<Image>* onImage;
        Ref<Image>* offImage;
    };
    const Row rows[] = {{"Tilt steering", "OnGyro", "OffGyro", &menu.gyroBtnOn, &menu.gyroBtnOff},
                        {"Sound", "PlayMusic", "StopMusic", &menu.musicBtnOn, &menu.musicBtnOff}};
    for (int i = 0; i < 2; ++i) {
        const float y = -96.0f - 80.0f * i;
        LabelAt(world, t, rows[i].label, 28, {0, 1}, {300, 64}, {48, y}, TextAnchor::MiddleLeft);
        // The suffix is added to the handler's name, so the objects are called OnGyroOn and
        // OffGyroOff, then PlayMusicOn and StopMusicOff. Anything that finds them by name has to
        // use these doubled forms.
        Button* on = MakeSwitch(world, fmt::format("{}On", rows[i].on), t, {1, 1}, {170, 64}, {-238, y}, "ON", &menu, rows[i].on, &menu);
        Button* off = MakeSwitch(world, fmt::format("{}Off", rows[i].off), t, {1, 1}, {170, 64}, {-48, y}, "OFF", &menu, rows[i].off, &menu);
        *rows[i].onImage = on->GetComponent<Image>();
        *rows[i].offImage = off->GetComponent<Image>();
    }
    LabelAt(world, t, "Sensitivity", 28, {0, 1}, {300, 64}, {48, -256}, TextAnchor::MiddleLeft);
    Slider* slider = MakeSlider(world, "SensitivitySlider", t, {1, 1}, {360, 20}, {-48, -278});
    // The limits come from the shared setting range, so the slider cannot offer a value outside it
    // and a change of range needs no edit here.
    slider->SetMinValue(Services::Property::Settings::kSensitivity.min);
    slider->SetMaxValue(Services::Property::Settings::kSensitivity.max);
    menu._sensitivitySlider = slider;
    LabelAt(world, t, "low", 18, {1, 1}, {80, 24}, {-368, -306}, TextAnchor::MiddleLeft, Palette::kMuted);
    LabelAt(world, t, "high", 18, {1, 1}, {80, 24}, {-48, -306}, TextAnchor::MiddleRight, Palette::kMuted);
    BuildGameplayRows(world, t, menu);
    MakeButton(world, "SettingsBack", t, {0.5f, 0}, {260, 64}, {0, 28}, "DONE", kAction, &menu, "SetingBack", {}, &menu);
    // This button goes to a ControlsScreen component added to the panel on the spot, not to the
    // menu. Its right edge is at 248 and the centred DONE button begins at 260, so neither can
    // grow much wider.
    MakeButton(world, "btn_Controls", t, {0, 0}, {200, 64}, {48, 28}, "CONTROLS", kAction,
               panel->AddComponent<ControlsScreen>(), "btn_Controls", {}, &menu);
}

// Builds a dialog with one OK button and returns its root for the caller to keep. The target that
// handles OK and the component used for the click are separate, because a notice may belong to the
// shop while the click stays with the menu. Pass textOut when the body has to be written later;
// null skips it.
GameObject* Notice(World& world, Transform& canvas, const char* name, const std::string& title, const std::string& text,
                   Component* target, const char* handler, Component* click, Text** textOut = nullptr) {
    GameObject* root = nullptr;
    GameObject* panel = Dialog(world, canvas, name, {680, 320}, title, &root);
    Text* body = LabelAt(world, panel->transform(), text, 24, {0.5f, 1}, {600, 120}, {0, -86}, TextAnchor::MiddleCenter,
                         Palette::kMuted);
    if (textOut) *textOut = body;
    MakeButton(world, fmt::format("{}OK", name), panel->transform(), {0.5f, 0}, {220, 64}, {0, 28}, "OK", kAction, target,
               handler, {}, click);
    return root;
}

// Settings and the exit prompt go on the overlay canvas, while the notices go on the higher one,
// so a notice can appear over an open shop panel.
void BuildDialogs(World& world, Transform& overlay, Transform& notices, MainMenuUI& menu, DeductionMoney& shop) {
    BuildSettings(world, overlay, menu);
    GameObject* exitRoot = nullptr;
    GameObject* exitPanel = Dialog(world, overlay, "ExitPanel", {620, 300}, "LEAVE CONTRAIL?", &exitRoot);
    menu.ExitPanel = exitRoot;
    LabelAt(world, exitPanel->transform(), "Your progress is saved.", 24, {0.5f, 1}, {560, 40}, {0, -96},
            TextAnchor::MiddleCenter, Palette::kMuted);
    MakeButton(world, "ExitYes", exitPanel->transform(), {0.5f, 0}, {220, 70}, {-130, 40}, "YES",
               {Palette::kDanger, Palette::kText, 28}, &menu, "ExitYes", {}, &menu);
    MakeButton(world, "ExitNo", exitPanel->transform(), {0.5f, 0}, {220, 70}, {130, 40}, "NO", kAction, &menu, "ExitNo",
               {}, &menu);

    // Both video notices share the handler BackFromAdsPanel, so closing either one runs the same
    // code.
    menu.AdsNotAvailable = Notice(world, notices, "AdsNotAvailable", "NO VIDEO RIGHT NOW",
                                  "There is no video to watch at the moment. Please try again later.", &menu,
                                  "BackFromAdsPanel", &menu);
    menu.InternetNotAvailabe = Notice(world, notices, "InternetNotAvailabe", "NO INTERNET",
                                      "Videos need an internet connection. Connect and try again.", &menu,
                                      "BackFromAdsPanel", &menu);
    // The body is built empty and its text handed to the shop, as the message is not fixed at this
    // point.
    Text* shortText = nullptr;
    shop.NotEnoughCoins = Notice(world, notices, "NotEnoughCoins", "NOT ENOUGH COINS", "", &shop, "CloseNotice", &menu,
                                 &shortText);
    shop.NotEnoughCoinsText = shortText;

    GameObject* offerRoot = nullptr;
    GameObject* offer = Dialog(world, notices, "TrainingOffer", {700, 330}, "FLIGHT SCHOOL?", &offerRoot);
    LabelAt(world, offer->transform(),
            "New to the jet? A short training flight teaches the stick, the cannon, the missiles' lock and the waypoint. "
            "It pays no coins and uses none of your stock.",
            24, {0.5f, 1}, {620, 130}, {0, -80}, TextAnchor::MiddleCenter, Palette::kMuted);
    MakeButton(world, "TrainingFlyIt", offer->transform(), {0.5f, 0}, {240, 70}, {-140, 32}, "FLY IT", {Palette::kGood, Palette::kText, 28},
               &menu, "TrainingFlyIt", {}, &menu);
    MakeButton(world, "TrainingLater", offer->transform(), {0.5f, 0}, {240, 70}, {140, 32}, "LATER", kQuiet, &menu, "TrainingLater", {},
               &menu);
    menu.TrainingOffer = offerRoot;
}

} // namespace

namespace MainMenuScene {

// The order of the steps is part of how this works: components first, then the main panel, then
// whatever reads the fields it filled, and the dialogs last because they need both the overlay and
// the notice canvas.
void Build(World& world) {
    // A named local, so the scope lasts until Build returns and covers every object made below.
    World::BuildScope scope(world);
    EnsurePersistentSingletons(world);
    MenuBackdrop::Build(world, kCameraPosition, kCameraRotation);
    // Two jets parked down the runway.
    MenuBackdrop::Prop(world, "ParkedJet", Art::AircraftMeshes::MissileJet(), {-11.0f, 2.0f, -352.0f},
                       Quaternion::Euler(0.0f, 145.0f, 0.0f));
    // The two jets are turned to 145 and 215 degrees, 35 to either side of 180, so they mirror
    // each other across the runway. They stand about 40 units in front of the camera.
    MenuBackdrop::Prop(world, "ParkedJet", Art::AircraftMeshes::GunJet(), {12.0f, 2.0f, -348.0f},
                       Quaternion::Euler(0.0f, 215.0f, 0.0f));

    GameObject* controller = world.CreateGameObject("MainMenuUI");
    auto* menu = controller->AddComponent<MainMenuUI>();
    menu->BtnClickClip = SoundLibrary::Get("click");
    menu->GamePageUrl = kGamePageUrl;
    menu->DeveloperPageUrl = kDeveloperPageUrl;
    // Created before the shop panels because BuildShopPanels reads its Packs to make the buttons.
    auto* shop = world.CreateGameObject("DeductionMoney")->AddComponent<DeductionMoney>();

    Canvas* main = MakeCanvas(world, "MenuCanvas", 0);
    BuildMainPanel(world, main->transform(), *menu);
    // Must follow BuildMainPanel, which sets MainMenuPanel; before that there is no panel to
    // attach the chip to.
    BuildPilotRecord(world, menu->MainMenuPanel->transform());
    BuildJetBrowser(world, *menu);
    SceneEffects::MenuMusic(world);
    // The strings are the object names given in BuildMainPanel, so a button renamed there must be
    // renamed here too.
    SceneEffects::MenuReveal(world, menu->MainMenuPanel->transform(),
                             {"Play", "Jets", "Settings", "Exit", "MissionGroup1", "MissionGroup2", "MissionGroup3", "ShopBullets",
                              "ShopDiamonds", "ShopCoins", "FlightSchool"},
                             0.12f);
    // If the camera is not found under the browser, the orbit is skipped and the camera keeps its
    // fixed view.
    if (Transform* stand = menu->JetSelection->transform().Find("StandCamera"))
        SceneEffects::HangarCameraOrbit(world, stand->gameObject(), kStandPosition);
    Canvas* overlay = MakeCanvas(world, "OverlayCanvas", 10);
    BuildShopPanels(world, overlay->transform(), *menu, *shop);
    BuildMissionPanels(world, overlay->transform(), *menu);
    // Order 20 puts the back button over the overlay's panels at 10 but under the totals at 25 and
    // the notices at 30.
    Canvas* back = MakeCanvas(world, "BackCanvas", 20);
    Button* backButton = MakeButton(world, "BackButton", back->transform(), {0, 1}, {190, 64}, {40, -24}, "<  BACK",
                                    kQuiet, menu, "BacktoMenu", {}, menu);
    // Stored inactive, as there is nothing to go back from on the main panel.
    menu->_backButton = Inactive(&backButton->gameObject());
    Canvas* top = MakeCanvas(world, "TotalsCanvas", 25);
    BuildTotals(world, top->transform());
    Canvas* notices = MakeCanvas(world, "NoticeCanvas", 30);
    BuildDialogs(world, overlay->transform(), notices->transform(), *menu, *shop);
}

} // namespace MainMenuScene
