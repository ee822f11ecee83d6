// A new player's way from the first launch into the first mission and back to the menu: the demo
// script that scripts/run plays without a display, through the built game's UI on a fresh data folder.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Testing::RunContrail;
using Engine::Testing::ScratchFolder;

TEST(MenuScript, AFreshPlayerFliesTheFirstMissionThroughTheMenusAndComesBack) {
    ScratchFolder data;
    const std::string script = CONTRAIL_SOURCE_DIR "/scripts/demo.script";
    const auto game = RunContrail({"--headless", "--data-dir", data.path().string(), "--script", script, "--log", "-"});
    ASSERT_EQ(game.exitCode, 0) << game.err << game.out;
    EXPECT_NE(game.out.find("Scene 'GamePlay' loaded"), std::string::npos);
    EXPECT_NE(game.out.find("Not enough coins: this pack costs 3000, you have 0"), std::string::npos);
}

} // namespace
