// A new player's way from the first launch into the first mission and back to the menu, played by
// a script through the built game's UI on a fresh data folder.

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
until scene GamePlay 12
# Level 1 is flown in the missile jet; pause, resume, and back to the main menu.
frames 2
expect log "LevelManager: level 1, missile jet"
expect active MissilePlayerThings
expect inactive BulletPlayerThing
click btn_pause
expect active pnPause
expect timescale 0
click btn_resume
expect inactive pnPause
expect timescale 1
click btn_pause
click btn_MainMenu
until scene MainMenu 3
frames 2
expect active MainMenuPanel
expect pref RateUs 3
)";

TEST(MenuScript, AFreshPlayerFliesTheFirstMissionThroughTheMenusAndComesBack) {
    ScratchFolder data;
    const auto script = data / "first-mission.script";
    std::ofstream(script) << kFirstMission;
    const auto game = RunContrail({"--headless", "--data-dir", data.path().string(), "--script", script.string(), "--log", "-"});
    ASSERT_EQ(game.exitCode, 0) << game.err << game.out;
    EXPECT_NE(game.out.find("Scene 'GamePlay' loaded"), std::string::npos);
    EXPECT_NE(game.out.find("Not enough coins: this pack costs 3000, you have 0"), std::string::npos);
}

} // namespace
