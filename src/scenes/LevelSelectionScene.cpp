/*
 * Builds the mission picker in one pass: backdrop and heading, then three rows of eight tiles,
 * then the start button and a hint. One LevelSelection controller is the target of every button
 * and holds the per-level lists the loop fills, while LevelTileStars on the same object gets the
 * star images. Both are filled in level order, so index level - 1 means the same mission in each
 * list.
 */
#include "scenes/LevelSelectionScene.h"

#include "menus/LevelSelection.h"
#include "menus/LevelTileStars.h"
#include "menus/PulseWithAnimation.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureLibrary.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Canvas.h"
#include "scenes/BootScene.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SceneEffects.h"
#include "scenes/MissionData.h"

#include <fmt/format.h>

using namespace Engine;
using namespace MenuWidgets;

namespace {

constexpr float kButton = 104.0f;   // a mission button's side, canvas units
constexpr float kGap = 16.0f;
constexpr float kPulseSeconds = 1.2f;
const Color kLockTints[] = {{0.85f, 0.55f, 0.3f, 1.0f}, {0.8f, 0.83f, 0.88f, 1.0f}, {1.0f, 0.8f, 0.25f, 1.0f}};
const char* const kGroupNames[] = {"COASTAL PATROL  ·  1 - 8", "DESERT STORM  ·  9 - 16", "LAST STAND  ·  17 - 24"};
constexpr float kTileStar = 20.0f;

// A title in two lines where it is too long for one across a tile.
std::string TileTitle(const std::string& title) {
    constexpr size_t kLine = 11;
    if (title.size() <= kLine) return title;
    size_t best = std::string::npos;
    // Picks the space nearest the middle, comparing twice its index with the length to stay in
    // whole numbers. "RED SKY AT DAWN" has 15 characters and spaces at 3, 7 and 10, which score 9,
    // 1 and 5, so it splits into "RED SKY" and "AT DAWN". On a tie the earlier space stays.
    for (size_t i = title.find(' '); i != std::string::npos; i = title.find(' ', i + 1))
        if (best == std::string::npos || std::abs(static_cast<int>(i) * 2 - static_cast<int>(title.size())) <
                                             std::abs(static_cast<int>(best) * 2 - static_cast<int>(title.size())))
            best = i;
    // A long title without a space stays on one line.
    if (best == std::string::npos) return title;
    return title.substr(0, best) + "\n" + title.substr(best + 1);
}

// The mission's title along the top of its tile and its best stars along the bottom; under the
// padlock, which covers them while the mission is locked.
LevelTileStars::Row TileDetails(World& world, Transform& tile, const std::string& title) {
    if (!title.empty())
        LabelAt(world, tile, TileTitle(title), 14, {0.5f, 1}, {kButton - 8.0f, 32}, {0, -3}, TextAnchor::MiddleCenter, Palette::kText)
            ->raycastTarget = false;
    LevelTileStars::Row row;
    for (int i = 0; i < 3; ++i) {
        // Offsets of -22, 0 and 22 units centre the three stars on the tile's bottom edge.
        Image* star = Icon(world, tile, "star", {0.5f, 0}, {kTileStar, kTileStar},
                           {(static_cast<float>(i) - 1.0f) * (kTileStar + 2.0f), 6});
        // Keeps the star from taking clicks meant for the tile's button.
        star->raycastTarget = false;
        row[static_cast<size_t>(i)] = star;
    }
    return row;
}

} // namespace

namespace LevelSelectionScene {

// Must agree with what Build assigns: it gives every level a lock sprite, 9 and 17 included.
LevelSelection::LockImages Locks() { return {.multipleLocks = true, .level9Assigned = true, .level17Assigned = true}; }

void Build(World& world) {
    World::BuildScope scope(world);
    EnsurePersistentSingletons(world);
    SceneEffects::MenuMusic(world);
    auto* controller = world.CreateGameObject("LevelSelection")->AddComponent<LevelSelection>();
    controller->multipleLocks = Locks().multipleLocks;
    const std::shared_ptr<Sprite> lock = Sprite::Create(TextureLibrary::Get("lock_tile"));
    controller->lockSprite = lock;
    auto* tileStars = controller->gameObject().AddComponent<LevelTileStars>();
    std::string missionError;
    // May be null; the tiles are then built without titles.
    const std::vector<Mission>* missions = MissionData::Shipped(missionError);

    Canvas* canvas = MakeCanvas(world, "LevelCanvas", 0);
    Transform& c = canvas->transform();
    GameObject* backdrop = Fill(world, "Backdrop", c);
    PanelImage(*backdrop, Color::white, "menu_backdrop")->raycastTarget = false;
    LabelAt(world, c, "CHOOSE YOUR MISSION", 44, {0.5f, 1}, {900, 60}, {0, -28}, TextAnchor::MiddleCenter);
    MakeButton(world, "Back", c, {0, 1}, {190, 64}, {40, -24}, "<  BACK", {Palette::kQuiet, Palette::kText, 24}, controller,
               "btn_back");

    // 8 × 104 + 7 × 16 = 944 units.
    const float rowWidth = 8.0f * kButton + 7.0f * kGap;
    for (int group = 0; group < 3; ++group) {
        // Each row sits 160 units below the last: -112, -272, -432. The group's name takes the
        // top, its tiles start 38 units lower.
        const float top = -112.0f - static_cast<float>(group) * (kButton + 56.0f);
        LabelAt(world, c, kGroupNames[group], 24, {0.5f, 1}, {rowWidth, 32}, {0, top}, TextAnchor::MiddleLeft, Palette::kGold);
        for (int i = 0; i < 8; ++i) {
            // Levels count from 1 across the rows: group 1, i 0 is level 9.
            const int level = group * 8 + i + 1;
            // Tile centres run from -420 to 420 in steps of 120, so the row is centred on the
            // canvas.
            const float x = -rowWidth * 0.5f + kButton * 0.5f + static_cast<float>(i) * (kButton + kGap);
            Button* b = MakeButton(world, fmt::format("Level{}", level), c, {0.5f, 1}, {kButton, kButton}, {x, top - 38.0f},
                                   fmt::format("{}", level), {Palette::kAction, Palette::kText, 40}, controller,
                                   "btnSelectLevel", level);
            b->GetComponent<Image>()->sprite = Sprite::Create(TextureLibrary::Get("menu_tile"));   // square, like its lock
            controller->levels.push_back(b);
            // Guards against a null or short mission list; an empty title makes TileDetails leave
            // out the label.
            const bool titled = missions && static_cast<int>(missions->size()) >= level;
            tileStars->tiles.push_back(TileDetails(world, b->transform(), titled ? (*missions)[static_cast<size_t>(level - 1)].title : ""));
            // Its lock image: the group's padlock on a dark face over the number.
            controller->multipleLockSprite.push_back(
                Sprite::Create(TextureLibrary::Get("lock_tile"), fmt::format("lock{}", group + 1)));
            auto* padlock = Fill(world, "lock", b->transform())->AddComponent<Image>(lock);
            // One tint per group, so kLockTints needs an entry for each row.
            padlock->color = kLockTints[group];
            padlock->raycastTarget = false;
            GameObject* marker = Fill(world, fmt::format("Select{}", level), b->transform(), -6.0f);
            auto* ring = marker->AddComponent<Image>(Sprite::Create(TextureLibrary::Get("select_frame")));
            ring->color = Palette::kGold;
            ring->raycastTarget = false;
            // Stored by index, not appended, and starts hidden because no mission is picked yet.
            controller->Select[static_cast<size_t>(level - 1)] = Inactive(marker);
        }
    }

    Button* start = MakeButton(world, "StartMission", c, {1, 0}, {300, 84}, {-40, 26}, "PLAY  >",
                               {Palette::kPrimary, Palette::kText, 38}, controller, "playbutton");
    auto* pulse = start->gameObject().AddComponent<Animation>();
    pulse->AddClip({"Pulse", kPulseSeconds, WrapMode::Loop, {}});
    start->gameObject().AddComponent<PulseWithAnimation>();
    // Starts hidden along with its pulse; the controller keeps the reference to it.
    controller->startmission = Inactive(&start->gameObject());
    LabelAt(world, c, "Pick an open mission, then Play.", 22, {0, 0}, {700, 40}, {48, 48}, TextAnchor::MiddleLeft,
            Palette::kText);
}

} // namespace LevelSelectionScene
