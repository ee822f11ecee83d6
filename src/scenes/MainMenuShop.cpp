// The main menu's shop panels (bullets, diamonds, coins, missiles) and its three mission-group panels.

#include "menus/MainMenuUI.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MenuWidgets.h"
#include "shop/DeductionMoney.h"

#include <fmt/format.h>

#include <algorithm>

using namespace Engine;
using namespace MenuWidgets;

namespace {

const ButtonStyle kPack{Color(0.16f, 0.24f, 0.4f, 1.0f), Palette::kText, 26};
const ButtonStyle kVideo{Palette::kGood, Palette::kText, 24};
const ButtonStyle kPlay{Palette::kPrimary, Palette::kText, 30};

// Describes one kind of goods so that a single function can build the bullets, diamonds and
// missiles panels.
struct ShopPanel {
    const char* name;
    const char* title;
    const char* icon;
    const char* goods;   // what a pack holds, for its label
    // A pointer to a member, not a number: it says which field of a Pack this panel sells, and the
    // value is read from each pack when its button is made.
    int DeductionMoney::Pack::*amount;
    const char* videoOffer;
    const char* videoHandler;
};

// Builds a panel with up to three pack buttons and a video button, and returns the dialog's root.
// The result line is written into purchaseText, a reference to one of the shop's own fields, so
// each call must be given a different field.
GameObject* BuildPackPanel(World& world, Transform& overlay, MainMenuUI& menu, DeductionMoney& shop,
                           const ShopPanel& kind, Ref<Text>& purchaseText) {
    GameObject* root = nullptr;
    GameObject* panel = Dialog(world, overlay, kind.name, {980, 540}, kind.title, &root);
    Transform& t = TransformOf(*panel);
    LabelAt(world, t, "Buy with the coins you win in missions.", 22, {0.5f, 1}, {900, 30}, {0, -78},
            TextAnchor::MiddleCenter, Palette::kMuted);
    // The row has room for three: buttons 280 wide at -300, 0 and 300 in a dialog of 980. A fourth
    // would be centred at 600, outside the panel, so further packs are left out. With no packs,
    // only the texts and the video button remain.
    for (size_t i = 0; i < shop.Packs.size() && i < 3; ++i) {
        const DeductionMoney::Pack& pack = shop.Packs[i];
        // The price goes into the object's name and is also the only value passed to DeductCoin;
        // the kind of goods is not part of the call. Two packs with one price would therefore get
        // the same name and send the same argument.
        Button* b = MakeButton(world, fmt::format("{}Pack{}", kind.name, pack.price), t, {0.5f, 1}, {280, 220},
                               {-300.0f + 300.0f * static_cast<float>(i), -124}, "", kPack, &shop, "DeductCoin",
                               pack.price, &menu);
        Transform& bt = b->transform();
        Icon(world, bt, kind.icon, {0.5f, 1}, {64, 64}, {0, -18});
        // The dot binds tighter than the member pointer operator, so kind.amount is read first and
        // then applied to the pack.
        LabelAt(world, bt, fmt::format("+{} {}", pack.*kind.amount, kind.goods), 30, {0.5f, 1}, {260, 40}, {0, -92});
        GameObject* price = Element(world, "Price", bt, {0.5f, 0}, {200, 52}, {0, 18});
        PanelImage(*price, Palette::kGold, "menu_button")->raycastTarget = false;
        Icon(world, TransformOf(*price), "coin", {0, 0.5f}, {34, 34}, {12, 0});
        LabelAt(world, TransformOf(*price), fmt::format("{}", pack.price), 28, {1, 0.5f}, {140, 44}, {-14, 0},
                TextAnchor::MiddleCenter, Palette::kDarkText);
    }
    purchaseText = LabelAt(world, t, "", 22, {0.5f, 0}, {900, 30}, {0, 118}, TextAnchor::MiddleCenter, Palette::kGold);
    // Packs are handled by the shop, but the video offer goes to the menu.
    MakeButton(world, fmt::format("{}Video", kind.name), t, {0.5f, 0}, {520, 70}, {0, 32}, kind.videoOffer, kVideo, &menu,
               kind.videoHandler, {}, &menu);
    return root;
}

} // namespace

namespace MainMenuScene {

// Makes the three pack panels from their descriptions, then the coin panel by hand. Each
// description names the Pack field and the video handler that belong together, so a mix-up there
// would advertise one kind of goods and grant another.
void BuildShopPanels(World& world, Transform& overlay, MainMenuUI& menu, DeductionMoney& shop) {
    const ShopPanel bullets{"BulletsPanel", "BULLETS", "bullet", "bullets", &DeductionMoney::Pack::bullets,
                            "WATCH A VIDEO:  +500 BULLETS", "WatchAddforBullets"};
    const ShopPanel diamonds{"DiamondPanel", "DIAMONDS", "diamond", "diamonds", &DeductionMoney::Pack::diamonds,
                             "WATCH A VIDEO:  +1 DIAMOND", "WatchAddforDiamond"};
    const ShopPanel missiles{"MissilesPanel", "MISSILES", "missile", "missiles", &DeductionMoney::Pack::missiles,
                             "WATCH A VIDEO:  +1 MISSILE", "WatchAddforMissiles"};
    menu.BulletsPanel = BuildPackPanel(world, overlay, menu, shop, bullets, shop.BulletsText);
    menu.DiamondPanel = BuildPackPanel(world, overlay, menu, shop, diamonds, shop.DiamondsText);
    menu.MissilesPanel = BuildPackPanel(world, overlay, menu, shop, missiles, shop.MissilesText);
    // The menu and the shop refer to the same root objects, so a panel hidden through one is
    // hidden for the other as well.
    shop.BulletssPanel = menu.BulletsPanel;
    shop.DiamondsPanel = menu.DiamondPanel;
    shop.MissilesPanel = menu.MissilesPanel;

    // Coins are what the packs cost, so this panel has no packs and is not built by
    // BuildPackPanel.
    GameObject* coinRoot = nullptr;
    GameObject* coins = Dialog(world, overlay, "CoinPanel", {820, 440}, "COINS", &coinRoot);
    Icon(world, TransformOf(*coins), "coin", {0.5f, 1}, {96, 96}, {0, -92});
    LabelAt(world, TransformOf(*coins), "Every enemy jet you shoot down pays 100 to 199 coins.\nOr watch a short video for 1000 coins.",
            24, {0.5f, 1}, {740, 80}, {0, -200}, TextAnchor::MiddleCenter, Palette::kMuted);
    MakeButton(world, "CoinPanelVideo", TransformOf(*coins), {0.5f, 0}, {520, 70}, {0, 36}, "WATCH A VIDEO:  +1000 COINS",
               kVideo, &menu, "WatchAddforCoin", {}, &menu);
    menu.CoinPanel = coinRoot;
}

void BuildMissionPanels(World& world, Transform& overlay, MainMenuUI& menu) {
    struct Group {
        const char* name;
        const char* title;
        const char* text;
        // Number of the group's first mission, counted from 1. Each group is taken to hold eight.
        int first;
    };
    const Group groups[] = {
        {"Missions1", "COASTAL PATROL", "Missions 1 to 8. Guard the coast and its airfield against raiders coming in over the sea.", 1},
        {"Missions2", "DESERT STORM", "Missions 9 to 16. Gun runs over the desert: enemy squadrons, tank columns and bunkers.", 9},
        {"Missions3", "LAST STAND", "Missions 17 to 24. Desert and coast in turn, against the enemy's best pilots.", 17},
    };
    Ref<GameObject>* fields[] = {&menu.Missions1, &menu.Missions2, &menu.Missions3};
    // What the level-selection screen would open: the order of completion, the per-level keys and
    // the current level all count, and the campaign's last mission once reached.
    const auto open = LevelSelection::OpenLevels(LevelSelectionScene::Locks());
    for (int i = 0; i < 3; ++i) {
        GameObject* root = nullptr;
        GameObject* panel = Dialog(world, overlay, groups[i].name, {860, 460}, groups[i].title, &root);
        Transform& t = TransformOf(*panel);
        LabelAt(world, t, groups[i].text, 24, {0.5f, 1}, {760, 90}, {0, -96}, TextAnchor::MiddleCenter, Palette::kMuted);
        const int last = groups[i].first + 7;
        // Missions count from 1 but the list from 0, hence the - 1: the group starting at 9 checks
        // indexes 8 to 15. The last group reads up to index 23, so the list must hold at least 24
        // entries.
        const auto begin = open.begin() + (groups[i].first - 1);
        const auto opened = std::count(begin, begin + 8, true);
        LabelAt(world, t, fmt::format("Missions {} to {}: {} of 8 open", groups[i].first, last, opened), 24,
                {0.5f, 1}, {760, 40}, {0, -200}, TextAnchor::MiddleCenter, Palette::kGold)
            ->gameObject()
            .SetName(fmt::format("{}Progress", groups[i].name));
        // Sits 175 left of the middle, leaving room on the right for the shared play button.
        MakeButton(world, fmt::format("{}Select", groups[i].name), t, {0.5f, 0}, {320, 76}, {-175, 40}, "SELECT MISSION",
                   {Palette::kAction, Palette::kText, 26}, &menu, "btn_Play");
        *fields[i] = root;
    }
    // One play button for the three panels, over whichever is open: it shows when the mission picked
    // last lies in that group.
    Button* play = MakeButton(world, "PlayButton", overlay, {0.5f, 0.5f}, {320, 76}, {175, -152}, "PLAY", kPlay, &menu,
                              "btn_Play");
    // It belongs to the overlay, not to a panel, so its place has to be worked out from theirs. A
    // panel 460 high ends 230 below the middle; 40 of margin and half the button's 76 give -152,
    // level with SELECT MISSION. Changing the dialog's height means changing that number too.
    menu.PlayButton = Inactive(&play->gameObject());
}

} // namespace MainMenuScene
