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

#include <fmt/format.h>

using namespace MenuWidgets;
using Engine::InputAction;
using Engine::TextAnchor;

namespace {

const ButtonStyle kSmall{Palette::kQuiet, Palette::kText, 18};
const ButtonStyle kWide{Palette::kAction, Palette::kText, 20};

// A handle the player drags: the control's picture (or a labelled box) at its place.
template <class Drag>
GameObject* Handle(Engine::World& world, Transform& parent, const char* name, const ControlPlaces::Place& place,
                   const char* texture, const char* caption) {
    GameObject* g = ControlPlaces::Make(world, name, parent, place);
    auto* image = texture ? g->AddComponent<Engine::Image>(Engine::Sprite::Create(Engine::TextureLibrary::Get(texture)))
                          : PanelImage(*g, Palette::kQuiet, "menu_button");
    image->color = texture ? Color(1, 1, 1, 0.85f) : Color(0.3f, 0.4f, 0.6f, 0.9f);
    if (caption) Label(world, g->transform(), caption, 16, TextAnchor::MiddleCenter);
    auto* drag = g->AddComponent<Drag>();
    drag->control = g;
    return g;
}

void BindingTable(Engine::World& world, Transform& parent, ControlsScreen& screen) {
    struct Row {
        InputAction action;
        const char* label;
    };
    const Row rows[] = {{InputAction::SteerLeft, "Steer left"}, {InputAction::SteerRight, "Steer right"},
                        {InputAction::SteerUp, "Nose up"},      {InputAction::SteerDown, "Nose down"},
                        {InputAction::Fire, "Fire"},            {InputAction::Camera, "Camera"},
                        {InputAction::Pause, "Pause / back"}, {InputAction::NextTarget, "Next target"},
                        {InputAction::Flares, "Flares"}};
    GameObject* table = Element(world, "Bindings", parent, {0.5f, 1}, {600, 296}, {-80, -176});
    PanelImage(*table, Color(0.06f, 0.09f, 0.16f, 0.9f));
    Transform& t = table->transform();
    const char* heads[] = {"KEY", "OR KEY", "PAD", "OR PAD"};
    for (int c = 0; c < 4; ++c)
        LabelAt(world, t, heads[c], 16, {0, 1}, {100, 22}, {180.0f + 104.0f * c, -6}, TextAnchor::MiddleCenter, Palette::kGold);
    for (int r = 0; r < static_cast<int>(std::size(rows)); ++r) {
        const float y = -28.0f - 29.5f * r;
        const Row& row = rows[r];
        const std::string action(Engine::InputBindings::ActionName(row.action));
        LabelAt(world, t, row.label, 19, {0, 1}, {165, 28}, {12, y}, TextAnchor::MiddleLeft);
        for (int c = 0; c < 4; ++c) {
            const bool pad = c >= 2;
            const int slot = c % 2;
            if (pad && !Engine::InputBindings::PadBindable(row.action)) {
                if (c == 2) LabelAt(world, t, "left stick", 16, {0, 1}, {204, 28}, {180.0f + 104.0f * c, y}, TextAnchor::MiddleCenter, Palette::kMuted);
                continue;
            }
            Engine::Button* b = MakeButton(world, fmt::format("Bind{}{}{}", action, pad ? "Pad" : "Key", slot), t, {0, 1}, {100, 27},
                                           {180.0f + 104.0f * c, y}, "", kSmall, &screen,
                                           pad ? "btn_RebindPad" : "btn_RebindKey", std::string(fmt::format("{} {}", action, slot)));
            Engine::Text* text = Label(world, b->transform(), "", 17, TextAnchor::MiddleCenter);
            screen.labels.push_back({row.action, slot, pad, text});
        }
    }
}

// The volumes (one row) and the desktop's display choices (the next), above the message line.
void SettingRows(Engine::World& world, Transform& p, ControlsScreen& screen) {
    const float volumes = 134.0f;
    struct Volume {
        const char* label;
        const char* handler;
        float x;
        Engine::Ref<Engine::Text>* text;
    };
    const Volume rows[] = {{"MUSIC", "btn_MusicVolume", -250, &screen.musicText}, {"EFFECTS", "btn_EffectsVolume", 170, &screen.effectsText}};
    for (const Volume& v : rows) {
        LabelAt(world, p, v.label, 20, {0.5f, 0}, {120, 40}, {v.x - 120, volumes}, TextAnchor::MiddleRight);
        MakeButton(world, fmt::format("{}Down", v.handler), p, {0.5f, 0}, {44, 40}, {v.x - 30, volumes}, "-", kSmall, &screen,
                   v.handler, -0.1f);
        *v.text = LabelAt(world, p, "", 20, {0.5f, 0}, {70, 40}, {v.x + 30, volumes}, TextAnchor::MiddleCenter);
        MakeButton(world, fmt::format("{}Up", v.handler), p, {0.5f, 0}, {44, 40}, {v.x + 90, volumes}, "+", kSmall, &screen,
                   v.handler, 0.1f);
    }
    const float display = 80.0f;
    struct Toggle {
        const char* handler;
        float x;
        Engine::Ref<Engine::Text>* text;
    };
    // Six to a row: 150 wide, so the row fits a 4:3 window's 960 units too.
    const Toggle toggles[] = {{"btn_Fullscreen", -390, &screen.fullscreenText}, {"btn_VSync", -234, &screen.vsyncText},
                              {"btn_Antialias", -78, &screen.antialiasText}, {"btn_FrameCap", 78, &screen.frameCapText},
                              {"btn_HudScale", 234, &screen.hudScaleText}, {"btn_RenderScale", 390, &screen.renderScaleText}};
    for (const Toggle& t : toggles) {
        Engine::Button* b = MakeButton(world, t.handler, p, {0.5f, 0}, {150, 44}, {t.x, display}, "", kSmall, &screen, t.handler);
        *t.text = Label(world, b->transform(), "", 16, TextAnchor::MiddleCenter);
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

    LabelAt(world, p, "CONTROLS", 40, {0, 1}, {400, 50}, {40, -20}, TextAnchor::MiddleLeft, Palette::kGold);
    screen.message = LabelAt(world, p, "Drag a control to move it.", 22, {0.5f, 0}, {700, 30}, {0, 40}, TextAnchor::MiddleCenter,
                             Palette::kMuted);
    screen.message->gameObject().SetName("ControlsMessage");
    BindingTable(world, p, screen);

    const float y = 188.0f;
    MakeButton(world, "ResetLayout", p, {0.5f, 0}, {200, 56}, {-330, y}, "RESET LAYOUT", kWide, &screen, "btn_ResetLayout");
    MakeButton(world, "ResetBindings", p, {0.5f, 0}, {200, 56}, {-110, y}, "DEFAULT KEYS", kWide, &screen, "btn_ResetBindings");
    Engine::Button* invert = MakeButton(world, "InvertPitch", p, {0.5f, 0}, {200, 56}, {110, y}, "", kWide, &screen, "btn_InvertPitch");
    screen.invertPitchText = Label(world, invert->transform(), "", 18, TextAnchor::MiddleCenter);
    MakeButton(world, "ControlsBack", p, {0.5f, 0}, {200, 56}, {330, y}, "BACK", {Palette::kGood, Palette::kText, 24}, &screen,
               "btn_ControlsBack");

    SettingRows(world, p, screen);

    Transform& h = handles->transform();
    Handle<Movement_Drag>(world, h, "Movement", ControlPlaces::kMovement, "stick_base", nullptr);
    Handle<Fire_Drag>(world, h, "Fire", ControlPlaces::kFire, "fire_button", "FIRE");
    Handle<Zoom_Drag>(world, h, "Zoom", ControlPlaces::kZoom, nullptr, "VIEW");
    screen.reloadHandle = Handle<Reload_Drag>(world, h, "Reload", ControlPlaces::kReload, nullptr, "RELOAD (GUN MISSIONS)");
    return panel;
}

} // namespace ControlsScreenBuilder
