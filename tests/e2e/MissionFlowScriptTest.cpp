// The mission as a player meets it, played through the built game's UI by the scripts in
// tests/e2e/scripts/: a briefing that holds the mission, an outcome that stays put and is logged
// once, a loss that says why, the skip where it acts, a win kept without Next, and focus losses
// after an outcome and after a watched advert.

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

namespace {

using Engine::Testing::RunContrail;
using Engine::Testing::ScratchFolder;

const std::filesystem::path kScripts = std::filesystem::path(CONTRAIL_SOURCE_DIR) / "tests" / "e2e" / "scripts";

// Plays a script on a fresh save, its dumps written into the data folder.
Engine::Testing::ProcessResult Play(const ScratchFolder& data, const std::string& name, const std::string& scene) {
    std::ifstream in(kScripts / name);
    std::stringstream text;
    text << in.rdbuf();
    const std::string script = std::regex_replace(text.str(), std::regex(R"(^dump )", std::regex::multiline),
                                                  "dump " + data.path().string() + "/");
    std::ofstream(data / name) << script;
    std::vector<std::string> args{"--headless", "--seed", "3", "--data-dir", data.path().string(), "--script", (data / name).string()};
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    return RunContrail(args);
}

// The texts of a result panel in a dump, by object name.
std::map<std::string, std::string> Figures(const std::filesystem::path& dump, const std::string& panel) {
    std::ifstream in(dump);
    std::map<std::string, std::string> figures;
    for (const auto& item : nlohmann::json::parse(in)) {
        const std::string path = item["path"];
        const std::string prefix = "MissionCanvas/" + panel + "/Result";
        if (path.rfind(prefix, 0) == 0) figures[path.substr(prefix.size() - 6)] = item.value("text", "");
    }
    return figures;
}

TEST(MissionFlowScript, TheBriefingHoldsTheMissionUntilFlyAndComesBackFromThePausePanel) {
    ScratchFolder data;
    const auto game = Play(data, "briefing-held.script", "GamePlay");
    EXPECT_EQ(game.exitCode, 0) << game.err;
}

// The figures of the result panel stay as the outcome left them: neither SECONDS LEFT nor TIME
// FLOWN moves once the mission has ended, and neither reads -1.
void ExpectFrozen(const ScratchFolder& data, const std::string& panel, const std::string& first, const std::string& later) {
    const auto before = Figures(data / first, panel), after = Figures(data / later, panel);
    ASSERT_EQ(before.size(), 5u) << panel;
    EXPECT_EQ(before, after);
    for (const auto& [name, text] : before) EXPECT_EQ(text.find('-'), std::string::npos) << name << " reads " << text;
}

TEST(MissionFlowScript, AWonMissionsPanelStaysAsItWasAndItsOutcomeIsLoggedOnce) {
    ScratchFolder data;
    const auto game = Play(data, "won-panel-stays.script", "GamePlay");
    ASSERT_EQ(game.exitCode, 0) << game.err;
    ExpectFrozen(data, "pnLevelComplete", "won-first.json", "won-later.json");
}

TEST(MissionFlowScript, ALostMissionSaysWhyIgnoresAFocusLossAndItsSkipCompletesIt) {
    ScratchFolder data;
    const auto game = Play(data, "lost-says-why.script", "GamePlay");
    ASSERT_EQ(game.exitCode, 0) << game.err;
    ExpectFrozen(data, "pnGameOver", "lost-first.json", "lost-later.json");
}

TEST(MissionFlowScript, AWinInTheSecondGroupIsKeptWithoutNext) {
    ScratchFolder data;
    const auto game = Play(data, "group-two-win-kept.script", "");
    EXPECT_EQ(game.exitCode, 0) << game.err;
}

TEST(MissionFlowScript, AfterAWatchedAdvertTheFirstFocusLossPausesTheMissionOrOpensTheSettings) {
    for (const auto& [script, scene] : {std::pair{"advert-then-focus-mission.script", "GamePlay"}, std::pair{"advert-then-focus-menu.script", ""}}) {
        ScratchFolder data;
        const auto game = Play(data, script, scene);
        EXPECT_EQ(game.exitCode, 0) << script << ": " << game.err;
    }
}

} // namespace
