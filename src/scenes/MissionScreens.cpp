/*
 * Builds the mission's user interface in one pass and wires it to the components that drive it.
 * Build makes the play HUD, the side panels, the marker canvas and the dialogs, and stores their
 * widgets in fields of `flow`, `levels`, the components on `counters` and the returned Built. A
 * button gets a target component and a handler name, so a press comes back through that name and
 * not through a function pointer. Order matters: what is created later on the main canvas covers
 * what came before, and the first summary put on `counters` has to be the won panel's.
 */
#include "scenes/MissionScreens.h"

#include "level/EnemyLeft.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "level/MissionContinue.h"
#include "level/MissionSummary.h"
#include "level/OwnTargetAlarm.h"
#include "level/ScoreScript.h"
#include "level/ShowTotalQuantitesLeft.h"
#include "level/Statistics.h"
#include "level/SupplyNotice.h"
#include "level/Timers.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/input/OnScreenControls.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/MissionControls.h"
#include "scenes/MissionWidgets.h"
#include "scenes/SceneEffects.h"
#include "services/property/SettingRange.h"
#include "shop/GameplaySettings.h"

using namespace MissionWidgets;
using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Transform;
using Engine::Vector2;

namespace {

// Every HUD text is outlined, so it reads over the bright desert and snow as over the sea.
constexpr Engine::Color kHudTextOutline{0.0f, 0.0f, 0.0f, 0.85f};

// A caption over a value, for the HUD's read-outs and the result panels.
// The value's object is named `name` (scripts and tests find it by that name).
Engine::Text* ReadOut(Engine::World& world, Transform& parent, const char* caption, const char* name, Vector2 anchor, Vector2 at,
                      int size = 26, TextAnchor align = TextAnchor::MiddleLeft) {
    // The caption goes 18 above `at` and the value 6 below it. With a top anchor and `at.y` of
    // -78, the caption's box runs from -60 to -80 and the value's from -84 to -116, a gap of 4.
    Label(world, parent, caption, 16, anchor, {220, 20}, at + Vector2{0, 18}, align, kGold);
    return Label(world, parent, "", size, anchor, {220, 32}, at - Vector2{0, 6}, align, Engine::Color::white, name);
}

// Hangs the whole in-play HUD under one object that fills the canvas, so it can be shown or hidden
// in one step; Build keeps that object as `flow.pnGamePlay`. The health bar and ammunition texts
// go into `cockpit`, which reaches the player's jets through Built.
GameObject* PlayHud(Engine::World& world, Transform& canvas, GameManager& flow, LevelManager& levels, Statistics& hud,
                    JetTemplates::Cockpit& cockpit, EnemyLeft& enemies, Timers& timers, ScoreScript& coins) {
    GameObject* play = Fill(world, "pnGamePlay", canvas);
    Transform& p = play->transform();

    // Top left: health, then coins and kills.
    cockpit.healthbar = HealthBar(world, p);
    // The bar starts at x 20 and is 300 wide, so 330 leaves a gap of 10. Both are centred on y
    // -32: the bar runs from -24 to -40, this label from -20 to -44.
    hud.HealthText = Label(world, p, "100%", 20, {0, 1}, {80, 24}, {330, -20}, TextAnchor::MiddleLeft, Engine::Color::white, "HealthText");
    hud.scores = ReadOut(world, p, "COINS", "CoinsText", {0, 1}, {20, -78});
    // One text with two holders: what either component writes here replaces what the other wrote.
    coins.textScore = hud.scores;
    hud.KilledEnemies = ReadOut(world, p, "KILLS", "KillsText", {0, 1}, {180, -78});
    // ReadOut leaves its value blank, so the count needs a starting figure.
    hud.KilledEnemies.get()->text = "0";

    // Top middle: the countdown and the enemies left.
    // The countdown and the HUD hub write the same seconds into it; the hub turns it red at the end.
    hud.TimerText = Label(world, p, "", 44, {0.5f, 1}, {200, 50}, {0, -14}, TextAnchor::MiddleCenter, Engine::Color::white, "TimerText");
    timers.Timess = hud.TimerText;
    Label(world, p, "ENEMIES LEFT", 16, {0.5f, 1}, {200, 20}, {0, -66}, TextAnchor::MiddleCenter, kGold);
    enemies.finalEnemyShowText = Label(world, p, "", 28, {0.5f, 1}, {200, 32}, {0, -88}, TextAnchor::MiddleCenter, Engine::Color::white,
                                      "EnemiesLeftText");

    // Bottom middle: the jet's ammunition, one display for each kind, and the offer of more.
    // Over snow or sand the read-outs need a backing.
    const Engine::Color backing{0.03f, 0.05f, 0.12f, 0.55f};
    // The missile and cannon displays have the same anchor, size and position, so they would print
    // over each other if both were visible. `levels` gets both objects below.
    GameObject* missiles = Element(world, "MissilesCount", p, {0.5f, 0}, {260, 60}, {0, 24});
    auto back = [&](GameObject& display) {
        auto* image = display.AddComponent<Engine::Image>();
        image->color = backing;
        image->raycastTarget = false;
    };
    // The backing takes no raycasts, so a tap on the ammunition display is not caught by it.
    back(*missiles);
    Label(world, missiles->transform(), "MISSILES", 16, {0.5f, 1}, {260, 20}, {0, 0}, TextAnchor::MiddleCenter, kGold);
    cockpit.missileAmmo = Label(world, missiles->transform(), "", 24, {0.5f, 0}, {260, 32}, {0, 0}, TextAnchor::MiddleCenter,
                                Engine::Color::white, "MissileAmmoText");
    GameObject* bullets = Element(world, "BulletsCount", p, {0.5f, 0}, {260, 60}, {0, 24});
    back(*bullets);
    Label(world, bullets->transform(), "CANNON", 16, {0.5f, 1}, {260, 20}, {0, 0}, TextAnchor::MiddleCenter, kGold);
    cockpit.gunAmmo = Label(world, bullets->transform(), "", 24, {0.5f, 0}, {260, 32}, {0, 0}, TextAnchor::MiddleCenter,
                            Engine::Color::white, "GunAmmoText");
    levels._missilesObject = missiles;
    levels._bulletsObject = bullets;
    // The field keeps the button's object, not the Button, so the whole offer can be switched.
    // Both offers share one place: 170 wide and centred on 230, they start at x 145, clear of the
    // display, which ends at 130.
    levels._adsMissiles = &MakeButton(world, "AdsMissiles", p, {0.5f, 0}, {170, 44}, {230, 34}, "+ MISSILES (AD)", kAdvert, &flow,
                                      "WatchAddforMissiles", 18)->gameObject();
    levels._adsBullets = &MakeButton(world, "AdsBullets", p, {0.5f, 0}, {170, 44}, {230, 34}, "+ BULLETS (AD)", kAdvert, &flow,
                                     "WatchAddforBullets", 18)->gameObject();
    // Each jet's companions: a hint on how its weapon is used, shown only with that jet.
    levels.MissilePlayerThings = &Label(world, p, "KEEP A TARGET AHEAD FOR TWO SECONDS: THE SEEKER LOCKS, THEN FIRE", 15, {0.5f, 1},
                                        {600, 20}, {0, -126}, TextAnchor::MiddleCenter, Engine::Color::white, "MissilePlayerThings")->gameObject();
    // Takes the same place as the missile hint, so only one of the two can be readable at a time.
    // The lines below it are stacked by hand: this one ends at -146, the reload reminder runs from
    // -148 to -168, and the alarm begins at -172.
    levels.BulletPlayerThing = &Label(world, p, "THE CANNON FIRES STRAIGHT AHEAD: LEAD A TURNING TARGET", 15, {0.5f, 1}, {600, 20},
                                      {0, -126}, TextAnchor::MiddleCenter, Engine::Color::white, "BulletPlayerThing")->gameObject();
    // The gun's magazine reloads by itself; its reminder shows in gun levels only.
    levels.Reload = &Label(world, p, "IT RELOADS BY ITSELF EVERY 50 ROUNDS", 15, {0.5f, 1}, {600, 20}, {0, -148})->gameObject();
    // The warning while one of the player's own targets is under attack, flashing.
    auto* alarm = play->AddComponent<OwnTargetAlarm>();
    alarm->line = Label(world, p, "", 26, {0.5f, 1}, {600, 32}, {0, -172}, TextAnchor::MiddleCenter, {1.0f, 0.3f, 0.25f, 1.0f},
                        "OwnTargetAlarm");

    // Left of the radar: pause and the camera.
    MakeButton(world, "btn_pause", p, {1, 1}, {110, 48}, {-296, -20}, "PAUSE", kQuiet, &flow, "btn_pause", 20);
    // This button's target is `levels`, unlike the pause button's. The handler is looked up by its
    // name, so the string has to keep the exact spelling LevelManager uses.
    MakeButton(world, "btn_camera", p, {1, 1}, {110, 48}, {-296, -78}, "VIEW", kQuiet, &levels, "ChangeVieew", 20);
    play->AddComponent<Engine::OnScreenControls>();
    return play;
}

// The player's totals and the advert offers, shown with the pause and result panels.
void TotalsAndOffers(Engine::World& world, Transform& canvas, GameManager& flow) {
    // The read-outs are 60 apart, the last at -250, so its value box ends at -288 inside a panel
    // 300 high. A fifth row would need a taller panel.
    GameObject* results = Element(world, "ResultObjects", canvas, {0, 0.5f}, {230, 300}, {24, 0});
    Panel(*results);
    auto* totals = results->AddComponent<ShowTotalQuantitesLeft>();
    Label(world, results->transform(), "YOUR STOCK", 20, {0.5f, 1}, {220, 30}, {0, -10}, TextAnchor::MiddleCenter, kGold);
    totals->TotalScore = ReadOut(world, results->transform(), "COINS", "TotalCoins", {0, 1}, {20, -70});
    totals->TotalDiamond = ReadOut(world, results->transform(), "DIAMONDS", "TotalDiamonds", {0, 1}, {20, -130});
    totals->TotalBullets = ReadOut(world, results->transform(), "BULLETS", "TotalBullets", {0, 1}, {20, -190});
    totals->TotalMissiles = ReadOut(world, results->transform(), "MISSILES", "TotalMissiles", {0, 1}, {20, -250});
    // Starts hidden; `flow` keeps the pointer with which to show it.
    results->SetActive(false);
    flow._resultObjects = results;

    // Element uses the anchor as the pivot too, so on the right edge the offset is negative to
    // move the panel inwards: its right side is 24 from the canvas edge.
    GameObject* offers = Element(world, "AdsObjects", canvas, {1, 0.5f}, {250, 180}, {-24, 0});
    Panel(*offers);
    Label(world, offers->transform(), "WATCH AN ADVERT", 18, {0.5f, 1}, {240, 28}, {0, -8}, TextAnchor::MiddleCenter, kGold);
    MakeButton(world, "WatchAddforCoin", offers->transform(), {0.5f, 1}, {220, 52}, {0, -44}, "+1000 COINS", kAdvert, &flow,
               "WatchAddforCoin", 22);
    // Kept in a field of its own, besides the panel, so the skip can be hidden while the coin
    // offer stays.
    flow.levelSkipButton = &MakeButton(world, "LevelSkip", offers->transform(), {0.5f, 1}, {220, 52}, {0, -108}, "SKIP THIS MISSION",
                                       kAdvert, &flow, "LevelSkip", 22)->gameObject();
    offers->SetActive(false);
    flow._adsObjects = offers;
}

// Lays the same figures into the won and the lost panel. `won` chooses which set of `hud` fields
// receives the texts (those ending in 1 for won, in 2 for lost) and which jingle is loaded. The
// object names are the same in both panels, so a search by name has to start from the right panel.
void ResultPanel(Engine::World& world, GameObject& panel, Statistics& hud, MissionSummary& summary, bool won) {
    Transform& d = panel.transform();
    auto* kills = ReadOut(world, d, "KILLS", "ResultKills", {0, 1}, {50, -130}, 34);
    auto* time = ReadOut(world, d, "TIME FLOWN", "ResultTime", {0, 1}, {210, -130}, 34);
    auto* coinsText = ReadOut(world, d, "COINS EARNED", "ResultCoins", {0, 1}, {380, -130}, 34);
    kills->text = "0";   // until the first kill
    (won ? hud.KilledEnemies1 : hud.KilledEnemies2) = kills;
    // A summary holds one pair of texts, so each panel must come with its own; a shared one would
    // keep only the texts of the panel built last.
    summary.coinsEarned = coinsText;
    summary.timeFlown = time;
    // The third column of this row is left to MissionResultExtras on the won panel. It repeats
    // ReadOut's offsets as fixed numbers, -220 + 18 = -202 for the caption and -220 - 6 = -226 for
    // the value, so moving this row means moving those as well.
    auto* health = ReadOut(world, d, "HEALTH", "ResultHealth", {0, 1}, {50, -220}, 26);
    auto* left = ReadOut(world, d, "SECONDS LEFT", "ResultSecondsLeft", {0, 1}, {210, -220}, 26);
    (won ? hud.HealthText1 : hud.HealthText2) = health;
    (won ? hud.TimerText1 : hud.TimerText2) = left;
    // The source sits on the panel itself and plays on waking, so the jingle is tied to the panel
    // appearing. Build deactivates each result panel before it returns.
    auto* jingle = panel.AddComponent<Engine::AudioSource>();
    jingle->clip = Engine::SoundLibrary::Get(won ? "win" : "lose");
    jingle->playOnAwake = true;
}

} // namespace

// `counters` must already carry Statistics, EnemyLeft, Timers and ScoreScript, as they are
// dereferenced without a check. Run it once for a given `counters`, since each run adds two more
// summaries to it. Built holds plain pointers to objects made in `world`, so they are good only as
// long as those objects exist.
MissionScreens::Built MissionScreens::Build(Engine::World& world, GameManager& flow, LevelManager& levels, GameObject& counters) {
    Built built;
    built.flow = &flow;
    GameObject* canvasObject = world.CreateGameObject("MissionCanvas");
    canvasObject->AddComponent<Engine::Canvas>()->textOutline = kHudTextOutline;
    built.canvas = canvasObject;
    Transform& canvas = canvasObject->transform();
    auto& hud = *counters.GetComponent<Statistics>();
    // This must be the first MissionSummary on `counters`: MissionResultExtras asks for the
    // component by type and takes the one it gets as the won panel's. The lost panel's is added
    // further down.
    auto* summary = counters.AddComponent<MissionSummary>();

    // The HUD comes first so that the panels created after it lie over it. The start cues at the
    // end also need `flow.pnGamePlay` to be set.
    flow.pnGamePlay = PlayHud(world, canvas, flow, levels, hud, built.cockpit, *counters.GetComponent<EnemyLeft>(),
                              *counters.GetComponent<Timers>(), *counters.GetComponent<ScoreScript>());
    TotalsAndOffers(world, canvas, flow);

    // Markers (the waypoint, the targets' icons) have a canvas of their own, drawn under the screens.
    GameObject* markers = world.CreateGameObject("MarkerCanvas");
    auto* markerCanvas = markers->AddComponent<Engine::Canvas>();
    markerCanvas->sortingOrder = -1;
    // The outline is a setting of each canvas, so the marker texts need it set here again.
    markerCanvas->textOutline = kHudTextOutline;
    built.markerCanvas = markers;
    // Anchored at the canvas's lower left corner, so its position reads as plain canvas
    // coordinates counted from there.
    built.waypointImage = Element(world, "WaypointMarker", markers->transform(), {0, 0}, {40, 40}, {0, 0});
    // A child of the marker, so it moves and hides with it. The box is 20 high and its bottom is
    // 22 below the marker's, which leaves 2 between them.
    built.waypointDistance = Label(world, built.waypointImage->transform(), "", 16, {0.5f, 0}, {100, 20}, {0, -22},
                                   TextAnchor::MiddleCenter, Engine::Color::white, "WaypointDistance");

    // The briefing, over the HUD until the player closes it.
    built.briefing = Element(world, "MissionBriefing", canvas, {0.5f, 0.5f}, {620, 270}, {0, 40});
    Panel(*built.briefing);
    Label(world, built.briefing->transform(), "MISSION BRIEFING", 22, {0.5f, 1}, {600, 30}, {0, -12}, TextAnchor::MiddleCenter, kGold);
    // Stays empty here; Built passes the text on, together with the panel, to whoever fills in the
    // level's briefing.
    built.briefingText = Label(world, built.briefing->transform(), "", 20, {0.5f, 0.5f}, {570, 140}, {0, 18}, TextAnchor::MiddleCenter,
                               Engine::Color::white, "BriefingText");
    flow.briefingPanel = built.briefing;

    // Low down, above the ammunition, the notice of a missile mission begun short of missiles.
    GameObject* supply = Element(world, "SupplyNotice", canvas, {0.5f, 0.5f}, {900, 84}, {0, -226});
    // The notice lies over a HUD that is in use, so its panel must not catch taps.
    Panel(*supply)->raycastTarget = false;
    auto* shortage = canvas.gameObject().AddComponent<SupplyNotice>();   // stays awake while its panel hides
    shortage->panel = supply;
    shortage->text = Label(world, supply->transform(), "", 18, {0.5f, 0.5f}, {880, 80}, {0, 0}, TextAnchor::MiddleCenter, kGold,
                         "SupplyNoticeText");

    GameObject* pause = Dialog(world, "pnPause", canvas, {420, 460});
    Label(world, pause->transform(), "PAUSED", 40, {0.5f, 1}, {400, 50}, {0, -20});
    // BRIEFING reopens the briefing; the briefing's own component takes its clicks (MissionFlightHud).
    const char* pauseButtons[][2] = {{"RESUME", "btn_resume"},   {"BRIEFING", "btnOpenBriefing"}, {"REPLAY", "btn_Replay"},
                                     {"SETTINGS", "SettingOn"},  {"MAIN MENU", "btn_MainMenu"},   {"QUIT GAME", "ExitPanelOn"}};
    // Each row is a caption and a name that serves as both object name and handler. The rows are
    // 60 apart, so the sixth starts at -90 - 300 = -390 and ends at -440, in a panel 460 high; a
    // seventh would not fit.
    for (int i = 0; i < 6; ++i) {
        // Goes by position in the table: if BRIEFING moves to another row, this index has to
        // follow. With a null target, MakeButton drops the handler name as well.
        const bool briefing = i == 1;
        MakeButton(world, pauseButtons[i][1], pause->transform(), {0.5f, 1}, {300, 50}, {0, -90.0f - 60.0f * i}, pauseButtons[i][0],
                   i == 0 ? kGo : kButton, briefing ? nullptr : &flow, pauseButtons[i][1]);
    }
    pause->SetActive(false);
    flow.pnPause = pause;

    // The result panels are opaque and larger than the pause panel: an outcome can come while it is
    // open (a level skipped from it), and the result must read on its own.
    const Vector2 resultSize{560, 420};
    GameObject* complete = Dialog(world, "pnLevelComplete", canvas, resultSize);
    // Dialog has already put an Image on the panel, so the lookup cannot come back empty; only the
    // colour changes.
    complete->GetComponent<Engine::Image>()->color = kOpaquePanel;
    flow.levelComp = &Label(world, complete->transform(), "MISSION COMPLETE", 44, {0.5f, 1}, {540, 56}, {0, -28}, TextAnchor::MiddleCenter,
                           kGold)->gameObject();
    // The count is part of the fixed text, so it has to be changed along with the number of
    // missions.
    flow.GameComp = &Label(world, complete->transform(), "ALL 24 MISSIONS COMPLETE!", 36, {0.5f, 1}, {540, 56}, {0, -28},
                          TextAnchor::MiddleCenter, kGold)->gameObject();
    // Both headings stand in the same place, so the panel begins with only the ordinary one
    // showing.
    flow.GameComp.get()->SetActive(false);
    ResultPanel(world, *complete, hud, *summary, true);
    // The three buttons are 160 wide and 180 apart, which leaves gaps of 20 and the same margin at
    // the sides of the 560 panel: NEXT runs from 100 to 260, and the panel's edge is at 280.
    flow.nextButton = &MakeButton(world, "btn_Next", complete->transform(), {0.5f, 0}, {160, 60}, {180, 30}, "NEXT", kGo, &flow,
                                  "btn_Next")->gameObject();
    MakeButton(world, "btn_Replay", complete->transform(), {0.5f, 0}, {160, 60}, {0, 30}, "REPLAY", kButton, &flow, "btn_Replay");
    MakeButton(world, "btn_MainMenu", complete->transform(), {0.5f, 0}, {160, 60}, {-180, 30}, "MENU", kButton, &flow, "btn_MainMenu");
    complete->SetActive(false);
    flow.pnLevelComplete = complete;

    GameObject* over = Dialog(world, "pnGameOver", canvas, resultSize);
    over->GetComponent<Engine::Image>()->color = kOpaquePanel;
    Label(world, over->transform(), "MISSION FAILED", 44, {0.5f, 1}, {540, 56}, {0, -28}, TextAnchor::MiddleCenter, {1, 0.35f, 0.3f, 1});
    flow.lossReasonText = Label(world, over->transform(), "", 24, {0.5f, 1}, {540, 30}, {0, -80}, TextAnchor::MiddleCenter,
                                Engine::Color::white, "LossReason");
    // A second summary for the lost panel, added after the won panel's so that a lookup by type
    // still finds that one first.
    MissionSummary* lostSummary = counters.AddComponent<MissionSummary>();
    ResultPanel(world, *over, hud, *lostSummary, false);
    MakeButton(world, "btn_Replay", over->transform(), {0.5f, 0}, {220, 60}, {120, 30}, "TRY AGAIN", kGo, &flow, "btn_Replay");
    MakeButton(world, "btn_MainMenu", over->transform(), {0.5f, 0}, {220, 60}, {-120, 30}, "MENU", kButton, &flow, "btn_MainMenu");
    // The diamond continue, when an enemy shot the jet down.
    auto* flyOn = canvas.gameObject().AddComponent<MissionContinue>();
    // The press goes to the MissionContinue component, not to `flow`. That component sits on the
    // canvas, so hiding the game over panel does not deactivate it. The button starts at 98, just
    // above the lower row, which ends at 30 + 60 = 90.
    Engine::Button* flyOnButton = MakeButton(world, "btn_Continue", over->transform(), {0.5f, 0}, {340, 56}, {0, 98}, "FLY ON: 1 DIAMOND",
                                             kAdvert, flyOn, "btn_Continue", 22);
    flyOn->offer = &flyOnButton->gameObject();
    flyOn->offerButton = flyOnButton;
    // The caption is a Text on a child of the button, and `true` includes inactive children in the
    // search. The first one found is kept so the offer can be reworded; if there were none,
    // `offerText` would keep its default.
    if (auto texts = flyOnButton->gameObject().GetComponentsInChildren<Engine::Text>(true); !texts.empty()) flyOn->offerText = texts.front();
    over->SetActive(false);
    flow.pnGameOver = over;

    // Opaque and as large as a result panel: it opens over the pause panel.
    GameObject* settings = Dialog(world, "SettingPanel", canvas, {resultSize.x, 560});
    settings->GetComponent<Engine::Image>()->color = kOpaquePanel;
    Transform& s = settings->transform();
    Label(world, s, "SETTINGS", 36, {0.5f, 1}, {500, 46}, {0, -16});
    Label(world, s, "TILT", 24, {0, 1}, {140, 50}, {30, -80}, TextAnchor::MiddleLeft);
    // The game flow tints each pair (the current setting white, the other dimmed); the switches
    // light the chosen half, as in the menu.
    auto toggle = [&](const char* handler, const char* label, float x, float y) {
        // The handler's name is also the object's name. The Image is returned, not the switch,
        // because the tint is applied to the Image.
        return MenuWidgets::MakeSwitch(world, handler, s, {0, 1}, {130, 50}, {x, y}, label, &flow, handler)
            ->gameObject().GetComponent<Engine::Image>();
    };
    // The rows of this panel are 65 apart (-80, -145, -210, -275, -340). In a row, the first
    // switch ends at 180 + 130 = 310 and the second starts at 330.
    flow.gyroBtnOn = toggle("GyroOn", "ON", 180, -80);
    flow.gyroBtnOff = toggle("GyroOff", "OFF", 330, -80);
    Label(world, s, "SOUND", 24, {0, 1}, {140, 50}, {30, -145}, TextAnchor::MiddleLeft);
    flow.musicBtnOn = toggle("SoundOn", "ON", 180, -145);
    flow.musicBtnOff = toggle("SoundOff", "OFF", 330, -145);
    Label(world, s, "STEERING", 24, {0, 1}, {140, 50}, {30, -210}, TextAnchor::MiddleLeft);
    // The slider is 20 high and its label 50, so it starts 15 lower to share the label's centre
    // line at -235.
    Engine::Slider* slider = MenuWidgets::MakeSlider(world, "SensitivitySlider", s, {0, 1}, {280, 20}, {180, -225});
    slider->SetMinValue(Services::Property::Settings::kSensitivity.min);
    slider->SetMaxValue(Services::Property::Settings::kSensitivity.max);
    // Connected only after both ends of the range are set, so a change of value caused by setting
    // them does not reach ChangeSensitivity.
    slider->onValueChanged.AddHandler(&flow, "ChangeSensitivity");
    // The same slider also goes to the jets through the cockpit, so it has two users: the flow's
    // handler and whatever is bound to the cockpit.
    built.cockpit.sensitivity = slider;
    // From here on the rows answer to this component and not to `flow`; the BACK button at the end
    // goes to `flow` again.
    auto* rows = settings->AddComponent<GameplaySettings>();
    Label(world, s, "LEVEL", 24, {0, 1}, {140, 50}, {30, -275}, TextAnchor::MiddleLeft);
    // The order counts: a row's index is its place in `difficultyButtons`. The x positions are
    // 180, 300 and 420, so the last button ends at 530 in a panel 560 wide.
    const char* difficulties[][2] = {{"EASY", "DifficultyEasy"}, {"NORMAL", "DifficultyNormal"}, {"HARD", "DifficultyHard"}};
    for (int i = 0; i < 3; ++i)
        rows->difficultyButtons[i] = MenuWidgets::MakeSwitch(world, difficulties[i][1], s, {0, 1}, {110, 50}, {180.0f + 120.0f * i, -275},
                                                             difficulties[i][0], rows, difficulties[i][1], nullptr, 22)
                                         ->gameObject().GetComponent<Engine::Image>();
    // The tilt controls share one parent, kept below as `tiltRow`, so they can be hidden together.
    // It is as wide as the panel, so x positions inside it match those of the rows above, while y
    // starts again from 0. It ends at -450, above BACK, whose top is at -486.
    GameObject* tilt = Element(world, "TiltCalibration", s, {0, 1}, {resultSize.x, 110}, {0, -340});
    Transform& tr = tilt->transform();
    // Keeps the button's caption, not the button, so that its wording can change.
    rows->calibrateLabel = MakeButton(world, "CalibrateTilt", tr, {0, 1}, {230, 50}, {30, 0}, "CALIBRATE TILT", kButton, rows,
                                      "CalibrateTilt", 22)->GetComponentInChildren<Engine::Text>();
    Label(world, tr, "AUTO", 22, {0, 1}, {80, 50}, {270, 0}, TextAnchor::MiddleLeft);
    auto autoToggle = [&](const char* handler, const char* label, float x) {
        return MenuWidgets::MakeSwitch(world, handler, tr, {0, 1}, {90, 50}, {x, 0}, label, rows, handler, nullptr, 22)
            ->gameObject().GetComponent<Engine::Image>();
    };
    // Narrower than the switches above, to fit behind the AUTO label: they run from 350 to 440 and
    // from 450 to 540.
    rows->autoCentreOn = autoToggle("AutoCentreOn", "ON", 350);
    rows->autoCentreOff = autoToggle("AutoCentreOff", "OFF", 450);
    rows->tiltStatus = Label(world, tr, "Hold the device as you fly level, then calibrate", 18, {0, 1}, {500, 30}, {30, -58},
                             TextAnchor::MiddleLeft, Engine::Color::white, "TiltStatus");
    rows->tiltRow = tilt;
    MakeButton(world, "SetingBack", s, {0.5f, 0}, {200, 54}, {0, 20}, "BACK", kGo, &flow, "SetingBack");
    settings->SetActive(false);
    flow.settingPanel = settings;

    GameObject* exitPrompt = Dialog(world, "ExitPanel", canvas, {440, 200});
    Label(world, exitPrompt->transform(), "QUIT THE GAME?", 34, {0.5f, 1}, {420, 50}, {0, -24});
    // The stronger colour is given to NO, so staying in the game is the choice that stands out.
    MakeButton(world, "ExitYes", exitPrompt->transform(), {0.5f, 0}, {160, 54}, {-95, 24}, "YES", kQuiet, &flow, "ExitYes");
    MakeButton(world, "ExitNo", exitPrompt->transform(), {0.5f, 0}, {160, 54}, {95, 24}, "NO", kGo, &flow, "ExitNo");
    exitPrompt->SetActive(false);
    flow.ExitPanel = exitPrompt;

    // Both notices use the same handler for OK, so that handler has to deal with whichever of the
    // two is open.
    auto notice = [&](const char* name, const char* text) {
        GameObject* panel = Dialog(world, name, canvas, {460, 200});
        Label(world, panel->transform(), text, 26, {0.5f, 1}, {440, 90}, {0, -20});
        MakeButton(world, "BackFromAdsPanel", panel->transform(), {0.5f, 0}, {160, 54}, {0, 24}, "OK", kGo, &flow, "BackFromAdsPanel");
        panel->SetActive(false);
        return panel;
    };
    flow.AdsNotAvailable = notice("AdsNotAvailable", "No advert is available\nright now. Try again later.");
    flow.InternetNotAvailable = notice("InternetNotAvailable", "No internet connection.\nAdverts need one.");

    // The music has an object of its own outside both canvases, so hiding the HUD or a panel
    // leaves it alone.
    GameObject* music = world.CreateGameObject("Music");
    auto* loop = music->AddComponent<Engine::AudioSource>();
    loop->clip = Engine::SoundLibrary::Get("music");
    loop->loop = true;
    loop->volume = 0.3f;
    flow.Music = music;
    // Under the panels, gone with the HUD; they begin when the briefing closes.
    for (GameObject* cue : SceneEffects::MissionStart(world, flow.pnGamePlay->transform(), built.markerCanvas))
        flow.startCue.emplace_back(cue);
    built.cockpit.flares = MissionControls::Fit(world, canvas, flow, levels);   // last, so the Controls screen covers the panels
    return built;
}
