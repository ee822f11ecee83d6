// A new player's way from the first launch into the first mission and back to the menu: the demo
// script that scripts/run plays without a display, through the built game's UI on a fresh data folder.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Engine::Testing::RunContrail;
using Engine::Testing::RunProcess;
using Engine::Testing::ScratchFolder;

TEST(MenuScript, AFreshPlayerFliesTheFirstMissionThroughTheMenusAndComesBack) {
    ScratchFolder data;
    const std::string script = CONTRAIL_SOURCE_DIR "/scripts/demo.script";
    const auto game = RunContrail({"--headless", "--data-dir", data.path().string(), "--script", script, "--log", "-"});
    ASSERT_EQ(game.exitCode, 0) << game.err << game.out;
    EXPECT_NE(game.out.find("Scene 'GamePlay' loaded"), std::string::npos);
    EXPECT_NE(game.out.find("Not enough coins: this pack costs 3000, you have 0"), std::string::npos);
}

// The mission-group panels of a save that has come through the whole campaign, and of one whose
// progress lies in the per-level keys: each panel counts what level selection opens.
TEST(MenuScript, TheMissionGroupPanelsCountWhatLevelSelectionOpens) {
    struct Case {
        const char* what;
        const char* save;   // SQL over the save a first run made
        int open[3];
    };
    const Case cases[] = {
        {"the whole campaign", "INSERT OR REPLACE INTO prefs VALUES('LevelUnlock', 0, 24), ('Level', 0, 24)", {8, 8, 8}},
        {"the per-level keys", "INSERT OR REPLACE INTO prefs VALUES('level12', 0, 1), ('level20', 0, 1)", {1, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder data;
        ASSERT_EQ(RunContrail({"--headless", "--data-dir", data.path().string(), "--time-limit", "0.1"}).exitCode, 0);
        sqlite3* save = nullptr;
        ASSERT_EQ(sqlite3_open((data / "prefs.sqlite3").c_str(), &save), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(save, c.save, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(save);
        std::string script = "until scene MainMenu 10\n";
        for (int group = 1; group <= 3; ++group)
            script += "click MissionGroup" + std::to_string(group) + "\nexpect text Missions" + std::to_string(group) +
                      "Progress \"Missions " + std::to_string(group * 8 - 7) + " to " + std::to_string(group * 8) + ": " +
                      std::to_string(c.open[group - 1]) + " of 8 open\"\nclick BackButton\n";
        const auto game = RunProcess(Engine::Testing::GameBinary(),
                                     {"--headless", "--data-dir", data.path().string(), "--script", "-"}, {}, &script);
        EXPECT_EQ(game.exitCode, 0) << game.err << game.out;
    }
}

// On a 16:9 phone (the headless screen, 1280 x 720) the totals along the top of the menu stay clear
// of the hangar's title and of the panels that open under them: the settings and a shop.
TEST(MenuScript, TheTotalsAlongTheTopCoverNoTitleOrPanel) {
    ScratchFolder data;
    std::string script = "until scene MainMenu 10\nwait 2\nclick Jets\nwait 1\n";
    const char* totals[] = {"Total_coin", "Total_diamond", "Total_bullet", "Total_missile"};
    auto clearOfTotals = [&](const char* element) {
        for (const char* chip : totals) script += fmt::format("expect apart {} {}\n", element, chip);
    };
    clearOfTotals("HangarTitle");
    script += "expect apart HangarTitle BackButton\nclick BackButton\nwait 1\nclick Settings\nwait 1\n";
    clearOfTotals("Panel");   // the only panel open
    script += "click SettingsBack\nwait 1\nclick ShopBullets\nwait 1\n";
    clearOfTotals("Panel");
    const auto game = RunProcess(Engine::Testing::GameBinary(),
                                 {"--headless", "--ads", "nofill", "--data-dir", data.path().string(), "--script", "-"}, {}, &script);
    EXPECT_EQ(game.exitCode, 0) << game.err << game.out;
}

// RATE US and MORE GAMES pressed by a script, headless or in a window: the addresses are logged and
// no browser starts on the host (an `xdg-open` first on the PATH would leave a note that it ran).
TEST(MenuScript, AScriptedRunLogsTheStorePagesAndOpensNothing) {
    ScratchFolder data;
    const std::filesystem::path bin = data / "bin";
    std::filesystem::create_directories(bin);
    {
        std::ofstream opener(bin / "xdg-open");
        opener << "#!/bin/sh\necho \"$@\" >> '" << (data / "opened").string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    const std::string script = R"(until scene MainMenu 10
click RateUs
click MoreGames
until log "OpenURL https://play.google.com/store/apps/details?id=com.contrail.aircombat: not opened" 2
until log "OpenURL https://play.google.com/store/apps/developer?id=Contrail+Games: not opened" 2
)";
    struct Run {
        const char* what;
        std::vector<std::string> environment;
        std::vector<std::string> args;
    };
    const Run runs[] = {
        {"headless", {}, {"--headless"}},
        {"in a window", {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "LSAN_OPTIONS=detect_leaks=0"}, {}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        std::vector<std::string> environment = run.environment;
        environment.push_back(std::string("PATH=") + bin.string() + ":" + (path ? path : "/usr/bin:/bin"));
        std::vector<std::string> args = run.args;
        // No advert over the menu: in a window it would take the second tap.
        for (const char* a : {"--ads", "nofill", "--data-dir", "", "--script", "-", "--log", "-"}) args.emplace_back(a);
        args[args.size() - 5] = (data / run.what).string();
        const auto game = RunProcess(Engine::Testing::GameBinary(), args, environment, &script);
        EXPECT_EQ(game.exitCode, 0) << game.err << game.out;
        EXPECT_FALSE(std::filesystem::exists(data / "opened")) << "a browser was started";
    }
}

} // namespace
