// Runs the free-flight range headless, with nobody at the controls: the enemy jets must find the
// player's jet, fire at it and hit it, and the run must end cleanly at its time limit.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

namespace {

TEST(SandboxRun, EnemyJetsFindThePlayersJetFireAtItAndHitIt) {
    Engine::Testing::ScratchFolder data;
    const auto game = Engine::Testing::RunContrail({"--headless", "--scene", "Sandbox", "--seed", "1", "--time-limit",
                                                     "60", "--data-dir", data.path().string(), "--log", "-"});
    ASSERT_EQ(game.exitCode, 0) << game.err;
    EXPECT_EQ(game.err, "") << "no warnings or errors";

    static const std::regex status(R"(Sandbox: (\d+) enemy jets up, (\d+) attacking the player, (\d+) rounds in the air)");
    static const std::regex hit(R"(Hit: 'Player\w*' took \d+ from 'Enemy\w*')");
    int attacking = 0, rounds = 0, hits = 0, statusLines = 0;
    std::istringstream lines(game.out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, status)) {
            ++statusLines;
            attacking = std::max(attacking, std::stoi(m[2]));
            rounds = std::max(rounds, std::stoi(m[3]));
        }
        if (std::regex_search(line, hit)) ++hits;
    }
    EXPECT_EQ(statusLines, 5) << game.out;   // every 10 s of the 60
    EXPECT_GE(attacking, 1) << "found";
    EXPECT_GE(rounds, 1) << "fired at";
    EXPECT_GE(hits, 1) << "hit";
    EXPECT_NE(game.out.find("Stopped after 3600 frames, 60.000 s of game time"), std::string::npos) << game.out;
}

} // namespace
