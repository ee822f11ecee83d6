// The contrail binary from the outside: misuse exits 2 naming the argument, a headless run stops at
// its time limit with a stamped log, and prefs dump prints the save as JSON.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

using namespace Engine::Testing;
namespace fs = std::filesystem;

namespace {

TEST(CommandLine, MisuseExitsTwoAndNamesTheArgument) {
    ScratchFolder dir;
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"--seed", "abc"}, "--seed"},
        {{"--time-limit", "-3"}, "--time-limit"},
        {{"--time-limit"}, "--time-limit"},
        {{"--no-such-flag"}, "--no-such-flag"},
        {{"--data-dir", dir.path().string(), "--scene", "Nowhere"}, "--scene"},
        {{"prefs"}, "prefs"},
    };
    for (const auto& c : cases) {
        const ProcessResult r = RunContrail(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.named << ": " << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
}

TEST(CommandLine, VersionAndHelpExitZero) {
    const ProcessResult version = RunContrail({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("contrail ", 0), 0u) << version.out;
    const ProcessResult help = RunContrail({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--time-limit"), std::string::npos);
}

TEST(CommandLine, HeadlessRunStopsAtItsTimeLimitWithAStampedLog) {
    ScratchFolder dir;
    const ProcessResult r = RunContrail({"--headless", "--data-dir", dir.path().string(), "--time-limit", "2", "--log", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("[    0.000] Scene 'Boot' loaded"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Stopped after 120 frames, 2.000 s of game time"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(dir.path() / "contrail.log"));
    EXPECT_TRUE(fs::exists(dir.path() / "prefs.sqlite3"));
}

TEST(CommandLine, HeadlessRunStopsAtItsFrameCount) {
    ScratchFolder dir;
    const ProcessResult r = RunContrail({"--headless", "--data-dir", dir.path().string(), "--frames", "30", "--log", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Stopped after 30 frames, 0.500 s of game time"), std::string::npos) << r.out;
}

TEST(CommandLine, DataFolderThatCannotBeMadeIsAFatalErrorOnOneLine) {
    ScratchFolder dir;
    const fs::path blocker = dir.path() / "file";
    { std::FILE* f = std::fopen(blocker.c_str(), "w"); std::fclose(f); }
    const ProcessResult r = RunContrail({"--headless", "--data-dir", (blocker / "sub").string(), "--time-limit", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot create the data folder"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(CommandLine, PrefsDumpPrintsEveryEntryAsJson) {
    ScratchFolder dir;
    EXPECT_EQ(RunContrail({"prefs", "dump", "--data-dir", dir.path().string()}).out, "[]\n") << "no save yet";
    ASSERT_EQ(RunContrail({"--headless", "--data-dir", dir.path().string(), "--time-limit", "0.1"}).exitCode, 0);
    const ProcessResult r = RunContrail({"prefs", "dump", "--data-dir", dir.path().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    ASSERT_TRUE(json.is_array());
    for (const auto& entry : json) {
        EXPECT_TRUE(entry.contains("key") && entry.contains("type") && entry.contains("value")) << entry.dump();
    }
}

} // namespace
