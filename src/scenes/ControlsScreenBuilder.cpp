/*
 * Lays out the Controls screen and ties it to a ControlsScreen. Each button is given the screen
 * and the name of a handler to call on it, often with an argument, so nothing here reacts to input
 * itself. In return the screen receives the texts and images that show its current settings. Build
 * makes the full-size layers first, then the tables and buttons, and fills the layer of handles
 * last. The screen's lists are appended to and not cleared, so one screen goes through Build once.
 * Positions are fixed numbers that depend on each other: moving one block means checking its
 * neighbours.
 */
#include "scenes/ControlsScreenBuilder.h"

#include "platform/render/Sprite.h"
#include "platform/render/TextureLibrary.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ControlPlaces.h"
#include "scenes/MenuWidgets.h"
#include "shop/ControlFamilies.h"
#include "shop/ControlsScreen.h"
#include "shop/PlayerSettings.h"

#include <fmt/format.h>

#include <string>
#include <vector>

using namespace MenuWidgets;
using Engine::InputAction;
using Engine::TextAnchor;

namespace {

// For the many repeated buttons: the binding cells and the volume steps.
const ButtonStyle kSmall{Palette::kQuiet, Palette::kText, 18};
const ButtonStyle kWide{Palette::kAction, Palette::kText, 20};

// A handle the player drags: the control's picture (or a labelled box) at its place.
template <class Drag>
GameObject* Handle(Engine::World& world, Transform& parent, const char* name, const ControlPlaces::Place& place,
                   const char* texture, const char* caption) {
    // Place, size and pivot come from the shared table, so a change to where a control starts
    // belongs there and not here.
    GameObject* g = ControlPlaces::Make(world, name, parent, place);
    // With no texture the handle is a tinted box, which needs a caption to be told apart; the
    // stick has a picture and passes no caption.
    auto* image = texture ? g->AddComponent<Engine::Image>(Engine::Sprite::Create(Engine::TextureLibrary::Get(texture)))
                          : PanelImage(*g, Palette::kQuiet, "menu_button");
    image->color = texture ? Color(1, 1, 1, 0.85f) : Color(0.3f, 0.4f, 0.6f, 0.9f);
    if (caption) Label(world, g->transform(), caption, 16, TextAnchor::MiddleCenter);
    auto* drag = g->AddComponent<Drag>();
    // The drag component sits on the very object it moves.
    drag->control = g;
    return g;
}

void BindingTable(Engine::World& world, Transform& parent, ControlsScreen& screen) {
    struct Row {
        InputAction action;
        const char* label;
    };
    // The order here is the order on screen. Nine rows fill the panel: a tenth would start at
    // -293.5 and spill out of its 296 height.
    const Row rows[] = {{InputAction::SteerLeft, "Steer left"}, {InputAction::SteerRight, "Steer right"},
                        {InputAction::SteerUp, "Nose up"},      {InputAction::SteerDown, "Nose down"},
                        {InputAction::Fire, "Fire"},            {InputAction::Camera, "Camera"},
                        {InputAction::Pause, "Pause / back"}, {InputAction::NextTarget, "Next target"},
                        {InputAction::Flares, "Flares"}};
    // Clear of the reload note's place above it, and of the stick's below it on the shortest screens.
    GameObject* table = Element(world, "Bindings", parent, {0.5f, 1}, {600, 296}, {-140, -176});
    PanelImage(*table, Color(0.06f, 0.09f, 0.16f, 0.9f));
    Transform& t = table->transform();
    const char* heads[] = {"KEY", "OR KEY", "PAD", "OR PAD"};
    // Columns are 100 wide and 104 apart, starting at 180, so the last one begins at 492 and ends
    // at 592 of the panel's 600. The cells below use the same sum and must change with it.
    for (int c = 0; c < 4; ++c)
        LabelAt(world, t, heads[c], 16, {0, 1}, {100, 22}, {180.0f + 104.0f * c, -6}, TextAnchor::MiddleCenter, Palette::kGold);
    for (int r = 0; r < static_cast<int>(std::size(rows)); ++r) {
        // The ninth row (r = 8) lies at -28 - 236 = -264, and its 28 high label ends at -292, just
        // inside the panel.
        const float y = -28.0f - 29.5f * r;
        const Row& row = rows[r];
        const std::string action(Engine::InputBindings::ActionName(row.action));
        LabelAt(world, t, row.label, 19, {0, 1}, {165, 28}, {12, y}, TextAnchor::MiddleLeft);
        for (int c = 0; c < 4; ++c) {
            // The four columns are two devices with two slots each: c = 0 and 1 are key slots 0
            // and 1, c = 2 and 3 are pad slots 0 and 1.
            const bool pad = c >= 2;
            const int slot = c % 2;
            if (pad && !Engine::InputBindings::PadBindable(row.action)) {
                // One label covers both pad columns (100 + 4 + 100 = 204), so it is written at the
                // first of them and the second stays blank.
                if (c == 2) LabelAt(world, t, "left stick", 16, {0, 1}, {204, 28}, {180.0f + 104.0f * c, y}, TextAnchor::MiddleCenter, Palette::kMuted);
                continue;
            }
            // All key cells share one handler and all pad cells another; the argument, the
            // action's name and the slot with a space between, tells which cell was pressed.
            Engine::Button* b = MakeButton(world, fmt::format("Bind{}{}{}", action, pad ? "Pad" : "Key", slot), t, {0, 1}, {100, 27},
                                           {180.0f + 104.0f * c, y}, "", kSmall, &screen,
                                           pad ? "btn_RebindPad" : "btn_RebindKey", std::string(fmt::format("{} {}", action, slot)));
            // The caption starts blank and is handed to the screen with its action, slot and
            // device, which together identify the cell.
            Engine::Text* text = Label(world, b->transform(), "", 17, TextAnchor::MiddleCenter);
            screen.labels.push_back({row.action, slot, pad, text});
        }
    }
}

// The volumes, along the top right (above the VIEW handle's place), each as - level +.
void VolumeRow(Engine::World& world, Transform& p, ControlsScreen& screen) {
    struct Volume {
        const char* label;
        const char* handler;
        float right;   // of its "+", from the screen's right edge
        // Points at the screen's own field, which the loop fills with the level's text.
        Engine::Ref<Engine::Text>* text;
    };
    // EFFECTS reaches from -30 to -320 (its label ends at -210 and is 110 wide), which leaves 20
    // before the "+" of MUSIC at -340.
    const Volume rows[] = {{"MUSIC", "btn_MusicVolume", -340, &screen.musicText}, {"EFFECTS", "btn_EffectsVolume", -30, &screen.effectsText}};
    const float y = -24.0f;
    for (const Volume& v : rows) {
        LabelAt(world, p, v.label, 20, {1, 1}, {110, 44}, {v.right - 180, y}, TextAnchor::MiddleRight);
        // Down and up call the same handler; only the sign of the 0.1 step differs.
        MakeButton(world, fmt::format("{}Down", v.handler), p, {1, 1}, {44, 44}, {v.right - 122, y}, "-", kSmall, &screen,
                   v.handler, -0.1f);
        *v.text = LabelAt(world, p, "", 20, {1, 1}, {74, 44}, {v.right - 46, y}, TextAnchor::MiddleCenter);
        MakeButton(world, fmt::format("{}Up", v.handler), p, {1, 1}, {44, 44}, {v.right, y}, "+", kSmall, &screen, v.handler, 0.1f);
    }
}

// Invert pitch and the display settings, a row of switches each, in a panel beside the bindings
// and as tall as they are.
void SwitchPanel(Engine::World& world, Transform& p, ControlsScreen& screen) {
    // On a 1280 wide canvas this spans 820 to 1260, and the bindings 200 to 800, so widening
    // either one uses up the 20 between them.
    GameObject* panel = Element(world, "Switches", p, {1, 1}, {440, 296}, {-20, -176});
    PanelImage(*panel, Color(0.06f, 0.09f, 0.16f, 0.9f));
    Transform& t = panel->transform();
    struct Option {
        int value;
        std::string label;
    };
    const auto onOff = std::vector<Option>{{1, "ON"}, {0, "OFF"}};
    // Turns a list of percentages into choices; a 0 is shown as the word in `zero` instead of
    // "0%", as with AUTO for the resolution.
    const auto percents = [](const auto& values, const char* zero) {
        std::vector<Option> options;
        for (int v : values) options.push_back({v, v ? fmt::format("{}%", v) : std::string(zero)});
        return options;
    };
    std::vector<Option> caps;
    // A cap of 0 stands for no cap and is labelled NONE.
    for (int fps : PlayerSettings::kFrameCaps) caps.push_back({fps, fps ? std::to_string(fps) : std::string("NONE")});
    struct Row {
        const char* label;
        const char* name;
        const char* handler;
        std::vector<Option> options;
        // The screen's list for this setting, which gets one entry for each choice.
        ControlsScreen::Switch* choices;
    };
    const Row rows[] = {{"INVERT PITCH", "InvertPitch", "btn_InvertPitch", onOff, &screen.invertPitch},
                        {"FULLSCREEN", "Fullscreen", "btn_Fullscreen", onOff, &screen.fullscreen},
                        {"VSYNC", "VSync", "btn_VSync", onOff, &screen.vsync},
                        {"FPS CAP", "FrameCap", "btn_FrameCap", caps, &screen.frameCap},
                        {"RESOLUTION", "RenderScale", "btn_RenderScale", percents(PlayerSettings::kRenderScales, "AUTO"), &screen.renderScale},
                        {"ANTI-ALIAS", "Antialias", "btn_Antialias", onOff, &screen.antialias},
                        {"HUD SIZE", "HudScale", "btn_HudScale", percents(ControlsScreen::HudSizes(), ""), &screen.hudScale}};
    // The panel's 440 less the 12 margin and these 264 leaves 164, exactly where the row labels
    // end (14 + 150).
    const float choicesWidth = 264.0f, gap = 4.0f;
    for (int r = 0; r < static_cast<int>(std::size(rows)); ++r) {
        const Row& row = rows[r];
        // The seventh row starts at -252 and ends at -286; an eighth would start at -292 and not
        // fit the panel.
        const float y = -12.0f - 40.0f * r;
        LabelAt(world, t, row.label, 18, {0, 1}, {150, 34}, {14, y}, TextAnchor::MiddleLeft);
        const int n = static_cast<int>(row.options.size());
        // The choices share the width evenly whatever their number: two get (264 - 4) / 2 = 130
        // each, four get (264 - 12) / 4 = 63.
        const float width = (choicesWidth - gap * (n - 1)) / n;
        for (int i = 0; i < n; ++i) {
            const Option& o = row.options[i];
            // Named after the choice: "FullscreenOn", "FrameCap60", "RenderScale0".
            const bool onOffRow = row.options.size() == 2 && row.options.front().label == "ON";
            const std::string name = onOffRow ? std::string(row.name) + (o.value ? "On" : "Off") : fmt::format("{}{}", row.name, o.value);
            // Offsets count from the right edge, so the last choice sits at -12 and the first
            // furthest left: with two choices, -146 and -12. The choice's value is also the
            // handler's argument.
            Engine::Button* b = MakeSwitch(world, name, t, {1, 1}, {width, 34}, {-12.0f - (n - 1 - i) * (width + gap), y}, o.label,
                                           &screen, row.handler, nullptr, 16, o.value);
            // The image is kept beside its value, so the choice that matches a setting can be
            // found by that value.
            row.choices->push_back({o.value, b->GetComponent<Engine::Image>()});
        }
    }
}

} // namespace

namespace ControlsScreenBuilder {

Engine::GameObject* Build(Engine::World& world, Transform& canvas, ControlsScreen& screen) {
    GameObject* panel = Fill(world, "ControlsPanel", canvas);
    Transform& p = panel->transform();
    GameObject* dim = Fill(world, "Dim", p);
    dim->AddComponent<Engine::Image>()->color = Color(0, 0, 0, 0.45f);   // takes the taps meant for the game under it
    // The controls to drag lie under everything else on the screen, so a control dropped over a
    // button never takes that button's taps (RESET LAYOUT always answers).
    GameObject* handles = Fill(world, "Handles", p);

    LabelAt(world, p, "CONTROLS", 40, {0, 1}, {260, 50}, {40, -20}, TextAnchor::MiddleLeft, Palette::kGold)
        ->gameObject()
        .SetName("ControlsTitle");
    screen.message = LabelAt(world, p, "Drag a control to move it.", 22, {0.5f, 0}, {700, 30}, {0, 40}, TextAnchor::MiddleCenter,
                             Palette::kMuted);
    screen.message->gameObject().SetName("ControlsMessage");
    BindingTable(world, p, screen);

    // Between the stick's place and the fire button's, under the bindings.
    const float y = 86.0f;
    // Buttons 200 wide and 220 apart span 220 to 860 on a 1280 wide canvas, clear of the stick's
    // place, which ends at 196, and the fire button's, which starts at 1116. Their bottom at 86
    // clears the message, which ends at 70.
    MakeButton(world, "ResetLayout", p, {0.5f, 0}, {200, 56}, {-320, y}, "RESET LAYOUT", kWide, &screen, "btn_ResetLayout");
    MakeButton(world, "ResetBindings", p, {0.5f, 0}, {200, 56}, {-100, y}, "DEFAULT KEYS", kWide, &screen, "btn_ResetBindings");
    MakeButton(world, "ControlsBack", p, {0.5f, 0}, {200, 56}, {120, y}, "BACK", {Palette::kGood, Palette::kText, 24}, &screen,
               "btn_ControlsBack");

    VolumeRow(world, p, screen);
    SwitchPanel(world, p, screen);

    // Filled last, yet still under the rest: what counts is where the "Handles" layer stands among
    // the panel's children, not when its own children are made.
    Transform& h = handles->transform();
    Handle<Movement_Drag>(world, h, "Movement", ControlPlaces::kMovement, "stick_base", nullptr);
    Handle<Fire_Drag>(world, h, "Fire", ControlPlaces::kFire, "fire_button", "FIRE");
    Handle<Zoom_Drag>(world, h, "Zoom", ControlPlaces::kZoom, nullptr, "VIEW");
    // The one handle the screen keeps hold of; the others are reached only through their drag
    // components.
    screen.reloadHandle = Handle<Reload_Drag>(world, h, "Reload", ControlPlaces::kReload, nullptr, "RELOAD (GUN MISSIONS)");
    return panel;
}

} // namespace ControlsScreenBuilder
