// Runs the built game headless in a fresh data folder, as a player's first launch would.

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <regex>
#include <string>

namespace {

struct ProcessRun {
    int status = -1;
    std::string output;
};

ProcessRun RunContrail(const std::string& arguments) {
    ProcessRun run;
    const std::string command = std::string("'") + CONTRAIL_BINARY + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    run.status = pclose(pipe);
    return run;
}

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

TEST(BootRun, FirstLaunchShowsTheSplashThenTheMainMenuAtFiveSecondsAndSavesOnlyTheAdsStamp) {
    Engine::Testing::ScratchFolder data;
    const std::string dir = "'" + data.path().string() + "'";
    const ProcessRun game = RunContrail("--headless --data-dir " + dir + " --time-limit 6 --log -");
    ASSERT_EQ(game.status, 0) << game.output;
    const double splash = StampOf(game.output, "Splash screen shown");
    const double menu = StampOf(game.output, "Scene 'MainMenu' loaded");
    ASSERT_GE(splash, 0.0) << game.output;
    EXPECT_LT(splash, 0.1);
    EXPECT_GE(menu, 5.0) << game.output;
    EXPECT_LT(menu, 5.1) << game.output;

    const ProcessRun dump = RunContrail("prefs dump --data-dir " + dir);
    ASSERT_EQ(dump.status, 0) << dump.output;
    const auto entries = nlohmann::json::parse(dump.output);
    ASSERT_EQ(entries.size(), 1u) << dump.output;   // no profile key: the profile only writes on change
    EXPECT_EQ(entries[0]["key"], "NextShowingAdsDateTime");
    EXPECT_EQ(entries[0]["type"], "string");
    const std::string value = entries[0]["value"];
    EXPECT_TRUE(std::regex_match(value, std::regex("-[0-9]+"))) << value;
}

} // namespace
