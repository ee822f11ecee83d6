// Runs the built game headless in a fresh data folder, as a player's first launch would.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <string>

namespace {

// The game time stamped on the first log line that contains `text`; negative when there is none.
double StampOf(const std::string& log, const std::string& text) {
    static const std::regex stamped(R"(^\[\s*([0-9.]+)\] (.*)$)");
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(start, end - start);
        std::smatch m;
        if (line.find(text) != std::string::npos && std::regex_match(line, m, stamped)) return std::stod(m[1]);
        start = end + 1;
    }
    return -1.0;
}

TEST(BootRun, FirstLaunchShowsTheSplashThenTheMainMenuAtFiveSecondsAndSavesTheAdsStampAndTheFirstVisit) {
    Engine::Testing::ScratchFolder data;
    const std::string dir = data.path().string();
    const auto game = Engine::Testing::RunContrail({"--headless", "--data-dir", dir, "--time-limit", "6", "--log", "-"});
    ASSERT_EQ(game.exitCode, 0) << game.err;
    const double splash = StampOf(game.out, "Splash screen shown");
    const double menu = StampOf(game.out, "Scene 'MainMenu' loaded");
    ASSERT_GE(splash, 0.0) << game.out;
    EXPECT_LT(splash, 0.1);
    EXPECT_GE(menu, 5.0) << game.out;
    EXPECT_LT(menu, 5.1) << game.out;

    const auto dump = Engine::Testing::RunContrail({"prefs", "dump", "--data-dir", dir});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    const auto entries = nlohmann::json::parse(dump.out);
    // The profile writes only on change: the menu's first visit counts RateUs up from its default 1,
    // and the sensitivity slider stores the default it was set to.
    ASSERT_EQ(entries.size(), 3u) << dump.out;
    EXPECT_EQ(entries[0]["key"], "NextShowingAdsDateTime");
    EXPECT_EQ(entries[0]["type"], "string");
    const std::string value = entries[0]["value"];
    EXPECT_TRUE(std::regex_match(value, std::regex("-[0-9]+"))) << value;
    EXPECT_EQ(entries[1]["key"], "RateUs");
    EXPECT_EQ(entries[1]["value"], 2);
    EXPECT_EQ(entries[2]["key"], "Sensitivity");
    EXPECT_EQ(entries[2]["value"], 1.0);
}

} // namespace
