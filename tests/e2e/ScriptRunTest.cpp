// Runs the built game with play scripts, as a tester would from the command line: the Boot scene to
// the main menu, the Sandbox's stick, fire and pause key, and the exit statuses.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

using Engine::Testing::RunContrail;
using Engine::Testing::ScratchFolder;

std::string WriteScript(const ScratchFolder& folder, const std::string& text, const std::string& name = "play.script") {
    std::ofstream(folder / name) << text;
    return (folder / name).string();
}

// The text of the object at `path` in a dump.
std::string TextIn(const std::filesystem::path& dump, const std::string& path) {
    std::ifstream in(dump);
    for (const auto& item : nlohmann::json::parse(in))
        if (item["path"] == path) return item.value("text", "");
    return "(no " + path + ")";
}

// The rounds left in the gun's text, "Ammo :41/950" reading 41 + 950.
int Rounds(const std::string& text) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(R"((\d+)/(\d+))"))) return -1;
    return std::stoi(m[1]) + std::stoi(m[2]);
}

TEST(ScriptRun, BootReachesTheMainMenuAndStampsTheAdsDate) {
    ScratchFolder data;
    const std::string script = WriteScript(data, "# first launch\nuntil scene MainMenu 10\n"
                                                 "expect pref NextShowingAdsDateTime\n");
    const auto game = RunContrail({"--headless", "--data-dir", data.path().string(), "--script", script, "--log", "-"});
    ASSERT_EQ(game.exitCode, 0) << game.err << game.out;
    EXPECT_EQ(game.err, "");
    // Every step is a log line, between the game's own.
    const size_t until = game.out.find("[Script] 2: until scene MainMenu 10");
    const size_t menu = game.out.find("Scene 'MainMenu' loaded");
    const size_t expect = game.out.find("[Script] 3: expect pref NextShowingAdsDateTime");
    ASSERT_NE(until, std::string::npos) << game.out;
    EXPECT_LT(until, menu);
    EXPECT_LT(menu, expect);
    // The run ends with its last step, not at a time limit.
    EXPECT_NE(game.out.find("Stopped after 301 frames"), std::string::npos) << game.out;
}

TEST(ScriptRun, TheSandboxFiresWithTheStickPushedAndStopsOnItsPauseKey) {
    const auto run = [](const ScratchFolder& data) {
        const std::string before = (data / "before.json").string(), after = (data / "after.json").string();
        const std::string script = WriteScript(data, "frames 2\ndump " + before +
                                                         "\nstick 0.4 -0.2\nfire on\nwait 1\nfire off\nstick 0 0\n"
                                                         "dump " + after +
                                                         "\nkey Alpha7\nexpect timescale 0\nwait 0.5\n"
                                                         "key Alpha0\nexpect timescale 1\n");
        return RunContrail({"--headless", "--scene", "Sandbox", "--seed", "7", "--data-dir", data.path().string(),
                            "--script", script, "--log", "-"});
    };
    ScratchFolder first, second;
    const auto game = run(first);
    ASSERT_EQ(game.exitCode, 0) << game.err << game.out;
    const int before = Rounds(TextIn(first / "before.json", "HUD/GunAmmo"));
    const int after = Rounds(TextIn(first / "after.json", "HUD/GunAmmo"));
    EXPECT_GT(before, 0);
    EXPECT_LT(after, before) << "the ammunition text has gone down";
    EXPECT_NE(game.out.find("wait 0.5 (the time scale is 0: counting unscaled time)"), std::string::npos);

    // With the same seed the run repeats frame for frame: the same log, but for the data folder's
    // name, and the same scene, every object where it was.
    const auto again = run(second);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const auto body = [](std::string log, const ScratchFolder& data) {
        for (size_t at; (at = log.find(data.path().string())) != std::string::npos;) log.replace(at, data.path().string().size(), "DATA");
        return log;
    };
    EXPECT_EQ(body(again.out, second), body(game.out, first));
    std::ifstream a(first / "after.json"), b(second / "after.json");
    EXPECT_EQ(nlohmann::json::parse(a), nlohmann::json::parse(b));
}

TEST(ScriptRun, TheReadmeExamplesRunAsTheyStand) {
    const std::filesystem::path examples = std::filesystem::path(CONTRAIL_SOURCE_DIR) / "docs" / "examples";
    for (const auto& [scene, script] : {std::pair{"Boot", "first-launch.script"}, std::pair{"Sandbox", "sandbox.script"},
                                         std::pair{"GamePlay", "mission.script"}, std::pair{"Controls", "render-scale.script"}}) {
        ScratchFolder data;
        const auto game = RunContrail({"--headless", "--scene", scene, "--data-dir", data.path().string(), "--script",
                                       (examples / script).string()});
        EXPECT_EQ(game.exitCode, 0) << script << ": " << game.err;
    }
}

TEST(ScriptRun, ExitStatusesTellAParseErrorFromAFailedStep) {
    ScratchFolder data;
    const std::string dir = data.path().string();

    // 2, before the game starts: nothing is written to the data folder.
    const std::string bad = WriteScript(data, "wait 1\nclik btn_Play\n", "bad.script");
    auto game = RunContrail({"--headless", "--data-dir", (data / "unused").string(), "--script", bad});
    EXPECT_EQ(game.exitCode, 2);
    EXPECT_EQ(game.err, "contrail: --script " + bad + ": line 2: unknown step 'clik'\n");
    EXPECT_FALSE(std::filesystem::exists(data / "unused"));
    // A script that is not there, a folder, and a device that never ends: refused by name, unread.
    for (const auto& [script, why] : {std::pair{(data / "missing.script").string(), "does not exist"},
                                      std::pair{dir, "is a folder, not a file"}, std::pair{std::string("/dev/zero"), "is over the 4 MB limit"}}) {
        game = RunContrail({"--headless", "--data-dir", (data / "unused").string(), "--script", script});
        EXPECT_EQ(game.exitCode, 2) << script;
        EXPECT_EQ(game.err, "contrail: --script: cannot read " + script + ": " + why + "\n");
    }
    game = Engine::Testing::RunContrailWithInput({"--headless", "--data-dir", (data / "unused").string(), "--script", "-"},
                                                 std::string(5 << 20, '#'));
    EXPECT_EQ(game.exitCode, 2);
    EXPECT_EQ(game.err, "contrail: --script: cannot read -: is over the 4 MB limit\n");
    EXPECT_FALSE(std::filesystem::exists(data / "unused"));

    // 3, with one line naming the step, what was expected and what was found.
    const std::string failing = WriteScript(data, "frames 1\nexpect scene MainMenu\nquit\n", "fail.script");
    game = RunContrail({"--headless", "--data-dir", dir, "--script", failing});
    EXPECT_EQ(game.exitCode, 3);
    EXPECT_EQ(game.err, "contrail: script line 2 (expect scene MainMenu): expected scene 'MainMenu', found scene 'Boot'\n");

    // 3 as well when the time limit ends the run first; 0 from standard input, ended by quit.
    game = RunContrail({"--headless", "--data-dir", dir, "--time-limit", "1", "--script", WriteScript(data, "wait 2\n")});
    EXPECT_EQ(game.exitCode, 3);
    EXPECT_NE(game.err.find("the run ended (the time limit)"), std::string::npos) << game.err;
    game = Engine::Testing::RunContrailWithInput({"--headless", "--data-dir", dir, "--script", "-"},
                                                 "expect scene Boot\nquit\nexpect scene Nowhere\n");
    EXPECT_EQ(game.exitCode, 0) << game.err;
}

TEST(ScriptRun, AWindowedRunSavesTheFrameOfAScreenshotStep) {
    ScratchFolder data;
    const std::string shot = (data / "shot.png").string();
    const std::string script = WriteScript(data, "frames 5\nscreenshot " + shot + "\nexpect scene RenderTest\n");
    const auto game = Engine::Testing::RunProcess(
        "/usr/bin/env", {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "LSAN_OPTIONS=detect_leaks=0",
                         Engine::Testing::GameBinary(), "--scene", "RenderTest", "--data-dir", data.path().string(), "--script", script});
    ASSERT_EQ(game.exitCode, 0) << game.err;
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

} // namespace
