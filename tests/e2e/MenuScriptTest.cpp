// A new player's way from the first launch into the first mission, played by a script through the
// built game's UI on a fresh data folder.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Engine::Testing::RunContrail;
using Engine::Testing::ScratchFolder;

constexpr const char* kFirstMission = R"(# The splash, then the main menu with the starting stock.
until scene MainMenu 10
expect active MainMenuPanel
expect text CoinsTotal 0
expect text BulletsTotal 1000
# The jet browser, forward and back.
click Jets
expect active JetSelection
expect active FALCON
click NextJet
expect active WARTHOG
expect inactive FALCON
click PreviousJet
expect active FALCON
click BackButton
expect active MainMenuPanel
# The shop refuses a pack the coins do not cover, and says so.
click ShopBullets
click BulletsPanelPack3000
expect active NotEnoughCoins
expect text BulletsTotal 1000
click NotEnoughCoinsOK
expect inactive NotEnoughCoins
click BackButton
# Mission group 1, level 1, Play.
click MissionGroup1
expect active Missions1
click Missions1Select
until scene LevelSelection 5
expect inactive StartMission
click Level1
expect active StartMission
expect pref Level 1
click StartMission
until scene LoadingScene 5
until log LoadingScene_Start 1
until log Agya 12
)";

TEST(MenuScript, AFreshPlayerReachesTheFirstMissionThroughTheMenus) {
    ScratchFolder data;
    const auto script = data / "first-mission.script";
    std::ofstream(script) << kFirstMission;
    const auto game = RunContrail({"--headless", "--data-dir", data.path().string(), "--script", script.string(), "--log", "-"});
    ASSERT_EQ(game.exitCode, 0) << game.err << game.out;
    EXPECT_NE(game.out.find("Not enough coins: this pack costs 3000, you have 0"), std::string::npos);
}

} // namespace
