// The menus' scenes from the first scene to the mission, driven through their buttons as a new
// player's taps would.

#include "menus/LevelSelection.h"
#include "menus/LoadingScene.h"
#include "menus/MenuRig.h"
#include "menus/PlayerTotals.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace {

// Each Press looks for a button of the scene the previous Step brought up. The ASSERTs on the
// active scene stop the test at a transition that did not happen, before later presses search the
// wrong scene.
TEST(MenuFlow, ANewPlayerGoesFromTheSplashThroughTheMenusIntoTheFirstMission) {
    MenuTesting::MenuRig m;
    m.Enter(kFirstScene);
    EXPECT_TRUE(m.world().application().activityIndicatorShown()) << "the splash shows the busy indicator";
    // This bounds the wait from above only: the menu must be up within 5.1 seconds, and an earlier
    // change would pass too.
    m.Step(5.1);
    ASSERT_EQ(m.world().activeScene(), "MainMenu");
    EXPECT_FALSE(m.world().application().activityIndicatorShown()) << "the platform hides it with the new scene";

    m.Press("MissionGroup1");
    m.Press("Missions1Select");
    m.Press("TrainingLater");   // the first PLAY of a fresh save offers the flight school
    m.Step(2.1);
    ASSERT_EQ(m.world().activeScene(), "LevelSelection");
    EXPECT_EQ(Engine::Object::Find("StartMission"), nullptr) << "nothing picked yet";
    EXPECT_FALSE(LevelSelection::instance()->IsUnlocked(2));
    m.Press("Level1");
    m.Press("StartMission");
    EXPECT_TRUE(m.world().application().activityIndicatorShown());
    m.Step(2.1);
    ASSERT_EQ(m.world().activeScene(), "LoadingScene");
    EXPECT_EQ(Preferences::Instance()->Level(), 1);
    // The bar belongs to the loading scene, so it is read only before the Step that moves on to
    // GamePlay.
    auto* bar = Engine::Object::FindObjectOfType<LoadingScene>()->LoadingBar.get();
    m.Step(4.5);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.8f);
    m.Step(5.6);
    EXPECT_EQ(m.world().activeScene(), "GamePlay");

    // Back in the menu, the mission group of the pick offers its play button.
    m.world().LoadScene("MainMenu");
    m.Step(0.1);
    m.Press("MissionGroup1");
    EXPECT_NE(Engine::Object::Find("PlayButton"), nullptr);
}

TEST(MenuFlow, LevelSelectionBackReturnsToTheMainMenu) {
    MenuTesting::MenuRig m;
    m.Enter("LevelSelection");
    m.Press("Back");
    m.Step(1.1);
    EXPECT_EQ(m.world().activeScene(), "MainMenu");
}

TEST(MenuFlow, EveryLevelButtonPicksItsOwnLevel) {
    MenuTesting::MenuRig m;
    m.Enter("LevelSelection");
    LevelSelection* screen = LevelSelection::instance();
    ASSERT_EQ(screen->levels.size(), 24u);
    for (int k = 1; k <= 24; ++k) {
        // Levels count from 1 and the list from 0, hence k - 1. The previous round left k - 1 in
        // mylevelselect, so a button bound to nothing or to a neighbour shows up as a wrong
        // number.
        screen->levels[k - 1]->onClick.Invoke();   // locked or not: the binding is what is checked
        EXPECT_EQ(screen->mylevelselect, k);
    }
    EXPECT_FALSE(m.log().Contains("is not a receiver"));
}

TEST(MenuFlow, TheShopRefusesAPackTheCoinsDoNotCoverAndSaysSo) {
    MenuTesting::MenuRig m;
    m.Enter("MainMenu");
    m.Press("ShopDiamonds");
    m.Frame();
    m.Press("DiamondPanelPack3000");
    EXPECT_EQ(Preferences::Instance()->Diamonds(), 0);
    ASSERT_NE(Engine::Object::Find("NotEnoughCoins"), nullptr);
    m.Press("NotEnoughCoinsOK");
    // No frame runs between the press and this lookup, so the panel must be gone from Find as soon
    // as OK is handled.
    EXPECT_EQ(Engine::Object::Find("NotEnoughCoins"), nullptr);

    // The score is what the shop spends: 3500 less the pack's 3000 leaves 500. The profile changes
    // at once, while the texts are read only after a further frame.
    Preferences::Instance()->SetScore(3500);
    m.Press("DiamondPanelPack3000");
    EXPECT_EQ(Preferences::Instance()->Diamonds(), 2);
    EXPECT_EQ(Preferences::Instance()->Score(), 500);
    m.Frame();
    const auto* totals = Engine::Object::FindObjectOfType<PlayerTotals>();
    EXPECT_EQ(totals->Coins->text, "500");
    EXPECT_EQ(totals->Diamonds->text, "2");
}

} // namespace
