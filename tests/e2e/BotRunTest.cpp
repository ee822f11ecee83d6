// The bot pilot through the binary: it shoots enemy jets down on the Sandbox range, and on a fresh
// save it plays the campaign from the splash through the menus, a line per mission attempt, while
// the game flow and the menus log their analytics events in the order they happen.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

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

// The game flow's and the menus' analytics events of a run, in the order logged.
std::vector<std::string> FlowEvents(const std::filesystem::path& file) {
    std::vector<std::string> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const std::string event = nlohmann::json::parse(line).at("event").get<std::string>();
        for (const char* prefix : {"MainMenuUI_", "LevelSelection_", "LoadingScene_", "GameManager_"})
            if (event.rfind(prefix, 0) == 0) events.push_back(event);
    }
    return events;
}

TEST(BotRun, CampaignGoesThroughTheMenusWinsTheFirstMissionsAndLogsEachStep) {
    Engine::Testing::ScratchFolder data;
    // Enough game time for the splash, the menus and the first two missions.
    const auto game = Engine::Testing::RunContrail({"--bot", "--campaign", "--headless", "--seed", "1", "--time-limit", "400",
                                                     "--data-dir", data.path().string()});
    EXPECT_EQ(game.exitCode, 3) << "stopped before the last mission";
    const auto countdowns = Countdowns();
    static const std::regex attempt(R"(^mission +(\d+) try (\d+): (won|lost) +in +([\d.]+) s of (\d+) s, +(\d+) kills.*, (\d+) adverts$)");
    std::istringstream lines(game.out);
    int level = 1, tries = 0, wins = 0;
    // From the splash to mission 1, then what each attempt's end and the next press log.
    // A fresh save asks about the flight school at the first PLAY; the bot answers LATER.
    std::vector<std::string> expected{"MainMenuUI_ShowMiss1", "MainMenuUI_btn_Play", "MainMenuUI_TrainingLater", "LevelSelection_playbutton",
                                      "LoadingScene_Start", "GameManager_Start"};
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, attempt)) continue;
        ++tries;
        ASSERT_EQ(std::stoi(m[1]), level) << line;
        EXPECT_EQ(std::stoi(m[2]), tries) << line;
        EXPECT_EQ(std::stoi(m[5]), countdowns.at(level)) << line;
        EXPECT_LE(std::stod(m[4]), std::stoi(m[5]) + 1.0) << line;
        const std::string n = std::to_string(level);
        // The bot's presses of the missile advert during the mission.
        expected.insert(expected.end(), std::stoul(m[7]), "GameManager_WatchAddforMissiles_" + n);
        if (m[3] == "won") {
            expected.insert(expected.end(), {"GameManager_LevelComplete_" + n, "GameManager_btn_Next_" + std::to_string(level + 1),
                                             "GameManager_Start"});
            ++wins, ++level, tries = 0;
        } else {
            expected.insert(expected.end(),
                            {"GameManager_GameOver_" + n, "GameManager_btn_Replay_" + n, "LoadingScene_Start", "GameManager_Start"});
        }
    }
    EXPECT_GE(wins, 2) << game.out;

    // After those, the mission under way when the run stopped can only have asked for adverts.
    auto events = FlowEvents(data.path() / "analytics.jsonl");
    // A won mission's countdown runs on behind its result panel (while an interstitial keeps the
    // bot from pressing Next); its time-out then logs a game over that shows nothing.
    for (size_t i = 1; i < events.size(); ++i)
        if (events[i].rfind("GameManager_GameOver_", 0) == 0 &&
            events[i - 1] == "GameManager_LevelComplete_" + events[i].substr(std::string("GameManager_GameOver_").size()))
            events.erase(events.begin() + static_cast<long>(i));
    ASSERT_GE(events.size(), expected.size());
    for (size_t i = 0; i < events.size(); ++i) {
        if (i < expected.size())
            EXPECT_EQ(events[i], expected[i]) << "event " << i;
        else
            EXPECT_EQ(events[i], "GameManager_WatchAddforMissiles_" + std::to_string(level)) << "event " << i;
    }
}

// The whole campaign on a fresh save, seed 2: every mission won within its countdown, in order,
// and the all-missions-complete heading seen at the end (the exit status says so).
TEST(BotRun, WinsTheWholeCampaignOnAFreshSave) {
    Engine::Testing::ScratchFolder data;
    const auto game = Engine::Testing::RunContrail({"--bot", "--campaign", "--headless", "--seed", "2", "--data-dir",
                                                     data.path().string()});
    EXPECT_EQ(game.exitCode, 0) << game.out;
    const auto countdowns = Countdowns();
    static const std::regex won(R"(^mission +(\d+) try \d+: won +in +([\d.]+) s of (\d+) s)");
    std::istringstream lines(game.out);
    int next = 1;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, won)) continue;
        EXPECT_EQ(std::stoi(m[1]), next) << line;
        EXPECT_LE(std::stod(m[2]), countdowns.at(next) + 1.0) << line;
        ++next;
    }
    EXPECT_EQ(next, 25) << game.out;
}

TEST(BotRun, TheSameSeedPlaysTheSameCampaign) {
    // The adverts' notifications come from another thread; they must still reach the game at the
    // same frame every time.
    std::string first;
    for (int run = 0; run < 2; ++run) {
        Engine::Testing::ScratchFolder data;
        const auto game = Engine::Testing::RunContrail({"--bot", "--campaign", "--headless", "--seed", "2", "--time-limit",
                                                         "300", "--data-dir", data.path().string()});
        ASSERT_NE(game.out.find("mission  1 try 1"), std::string::npos) << game.out;
        if (run == 0) first = game.out;
        else EXPECT_EQ(game.out, first);
    }
}

TEST(BotRun, CampaignNeedsTheBotAndTheFirstScene) {
    Engine::Testing::ScratchFolder data;
    for (const auto& args : {std::vector<std::string>{"--campaign"}, std::vector<std::string>{"--bot", "--campaign", "--scene", "GamePlay"},
                             std::vector<std::string>{"--bot", "--script", "x.script"},
                             std::vector<std::string>{"--bot", "--from", "3"}, std::vector<std::string>{"--bot", "--campaign", "--from", "25"}}) {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--headless", "--data-dir", data.path().string()});
        const auto game = Engine::Testing::RunContrail(all);
        EXPECT_EQ(game.exitCode, 2) << args.back();
        EXPECT_NE(game.err.find("contrail: --"), std::string::npos) << game.err;
    }
}

} // namespace

// Without adverts (none ever fills) the campaign can still be won: the bot buys its missiles in the
// shop with the coins of its kills, flying gun missions again for coins where those fall short, and
// no video pays anything.
TEST(BotRun, WinsTheWholeCampaignWithoutAdverts) {
    Engine::Testing::ScratchFolder data;
    const auto game = Engine::Testing::RunContrail({"--bot", "--campaign", "--headless", "--seed", "3", "--ads", "nofill",
                                                     "--data-dir", data.path().string()});
    EXPECT_EQ(game.exitCode, 0) << game.out;
    static const std::regex attempt(R"(^(extra )?mission +(\d+) try \d+: (won|lost) .*, (\d+) videos, \d+ adverts$)");
    std::istringstream lines(game.out);
    int next = 1, extra = 0;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, attempt)) continue;
        EXPECT_EQ(m[4], "0") << "a video paid: " << line;
        if (m[1].matched) {
            ++extra;
            EXPECT_TRUE(std::stoi(m[2]) < next || m[2] == "9" || m[2] == "17") << "flown again only where it is open: " << line;
            continue;
        }
        EXPECT_EQ(std::stoi(m[2]), next) << line;
        if (m[3] == "won") ++next;
    }
    EXPECT_EQ(next, 25) << game.out;
    static const std::regex summary(R"(campaign: 24 missions won .*, (\d+) extra missions \(every mission won\))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(game.out, m, summary)) << game.out;
    EXPECT_EQ(std::stoi(m[1]), extra);
}
