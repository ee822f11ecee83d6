// The bot pilot through the binary: it shoots enemy jets down on the Sandbox range, and on a fresh
// save it plays the campaign from the splash through the menus, a line per mission attempt.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

#include <regex>
#include <sstream>
#include <string>

namespace {

TEST(BotRun, ShootsEnemyJetsDownOnTheSandbox) {
    Engine::Testing::ScratchFolder data;
    const auto game = Engine::Testing::RunContrail({"--bot", "--headless", "--seed", "1", "--time-limit", "240", "--data-dir",
                                                     data.path().string(), "--log", "-"});
    ASSERT_EQ(game.exitCode, 0) << game.err;
    static const std::regex score(R"(\[Bot\] Sandbox at the end: (\d+) kills in 240 s)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(game.out, m, score)) << game.out;
    EXPECT_GE(std::stoi(m[1]), 2);
}

// The countdown of each mission in the shipped data, by level.
std::map<int, int> Countdowns() {
    std::ifstream in(std::string(CONTRAIL_SOURCE_DIR) + "/assets/missions.json");
    const auto data = nlohmann::json::parse(in);
    std::map<int, int> countdowns;
    for (const auto& m : data.at("missions")) countdowns[m.at("level").get<int>()] = m.at("countdown").get<int>();
    return countdowns;
}

TEST(BotRun, CampaignGoesThroughTheMenusAndWinsTheFirstMissions) {
    Engine::Testing::ScratchFolder data;
    // Enough game time for the splash, the menus and the first two missions.
    const auto game = Engine::Testing::RunContrail({"--bot", "--campaign", "--headless", "--seed", "1", "--time-limit", "330",
                                                     "--data-dir", data.path().string()});
    EXPECT_EQ(game.exitCode, 3) << "stopped before the last mission";
    const auto countdowns = Countdowns();
    static const std::regex attempt(R"(^mission +(\d+) try (\d+): (won|lost) +in +([\d.]+) s of (\d+) s, +(\d+) kills)");
    std::istringstream lines(game.out);
    int wins = 0;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, attempt)) continue;
        EXPECT_EQ(std::stoi(m[1]), wins + 1) << line;
        EXPECT_EQ(m[3], "won") << line;
        EXPECT_EQ(std::stoi(m[5]), countdowns.at(wins + 1)) << line;
        EXPECT_LE(std::stod(m[4]), std::stoi(m[5])) << line;
        ++wins;
    }
    EXPECT_GE(wins, 2) << game.out;
}

TEST(BotRun, CampaignNeedsTheBotAndTheFirstScene) {
    Engine::Testing::ScratchFolder data;
    for (const auto& args : {std::vector<std::string>{"--campaign"}, std::vector<std::string>{"--bot", "--campaign", "--scene", "GamePlay"},
                             std::vector<std::string>{"--bot", "--script", "x.script"}}) {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--headless", "--data-dir", data.path().string()});
        const auto game = Engine::Testing::RunContrail(all);
        EXPECT_EQ(game.exitCode, 2) << args.back();
        EXPECT_NE(game.err.find("contrail: --"), std::string::npos) << game.err;
    }
}

} // namespace
