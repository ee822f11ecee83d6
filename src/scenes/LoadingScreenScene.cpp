/*
 * Builds the loading screen in one pass: the backdrop, title, mission number and an empty bar go
 * under a single canvas, then a LoadingScene component on its own object receives the bar and the
 * step time. Build only sets the starting state; moving the bar is left to that component.
 */
#include "scenes/LoadingScreenScene.h"

#include "core/Preferences.h"
#include "menus/LoadingScene.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureLibrary.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "scenes/BootScene.h"
#include "scenes/MenuWidgets.h"

#include <fmt/format.h>

using namespace Engine;
using namespace MenuWidgets;

namespace LoadingScreenScene {

void Build(World& world) {
    World::BuildScope scope(world);
    EnsurePersistentSingletons(world);
    Canvas* canvas = MakeCanvas(world, "LoadingCanvas", 0);
    Transform& c = canvas->transform();
    PanelImage(*Fill(world, "Backdrop", c), Color::white, "menu_backdrop")->raycastTarget = false;
    LabelAt(world, c, "CONTRAIL", 64, {0.5f, 0.5f}, {900, 100}, {0, 150});
    const Preferences* profile = Preferences::Instance();
    // With no Preferences instance the label falls back to mission 1 instead of failing.
    const int level = profile ? profile->Level() : 1;
    LabelAt(world, c, fmt::format("MISSION {}", level), 36, {0.5f, 0.5f}, {900, 50}, {0, 50}, TextAnchor::MiddleCenter,
            Palette::kGold);

    GameObject* frame = Element(world, "LoadingFrame", c, {0.5f, 0.5f}, {760, 40}, {0, -60});
    PanelImage(*frame, Color(0.03f, 0.05f, 0.12f, 0.9f), "menu_button")->raycastTarget = false;
    GameObject* barObject = Fill(world, "LoadingBar", frame->transform(), 6.0f);
    auto* bar = barObject->AddComponent<Image>();
    bar->color = Palette::kPrimary;
    // A filled image draws only a fraction of itself, so progress shows without resizing the
    // object: 0.0 is an empty bar, 0.5 would show its left or right half.
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0.0f);
    bar->raycastTarget = false;
    LabelAt(world, c, "LOADING", 24, {0.5f, 0.5f}, {760, 30}, {0, -110}, TextAnchor::MiddleCenter, Palette::kText);
    LabelAt(world, c, "Tip: every enemy jet you shoot down pays coins; spend them in the shop.", 22, {0.5f, 0}, {1000, 40},
            {0, 48}, TextAnchor::MiddleCenter, Palette::kText);

    auto* loading = world.CreateGameObject("LoadingScene")->AddComponent<LoadingScene>();
    // Wired last, since the component needs the finished bar.
    loading->LoadingBar = bar;
    loading->timetoWait = kStepSeconds;
}

} // namespace LoadingScreenScene
