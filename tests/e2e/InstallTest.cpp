// The game as a packager installs it: `cmake --install` of this build puts the binary in bin/ and
// all of assets/ in share/contrail/ (no tests, no benchmarks), and the installed binary runs and
// reads its data from there, while the build tree's binary reads the source tree's assets/.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

using namespace Engine::Testing;
namespace fs = std::filesystem;

namespace {

std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).generic_string());
    return files;
}

TEST(Install, PutsTheBinaryInBinAndTheDataInShareAndTheInstalledGameRunsOnIt) {
    ScratchFolder prefix, data;
    const ProcessResult install =
        RunProcess(CONTRAIL_CMAKE, {"--install", CONTRAIL_BUILD_DIR, "--prefix", prefix.path().string()});
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;

    std::set<std::string> expected{"bin/contrail"};
    for (const std::string& asset : FilesUnder(CONTRAIL_SOURCE_DIR "/assets")) expected.insert("share/contrail/" + asset);
    EXPECT_EQ(FilesUnder(prefix.path()), expected);

    const ProcessResult game = RunProcess((prefix / "bin/contrail").string(),
                                          {"--headless", "--scene", "Sandbox", "--time-limit", "5", "--data-dir",
                                           data.path().string(), "--log", "-"});
    ASSERT_EQ(game.exitCode, 0) << game.err;
    const fs::path share = fs::weakly_canonical(prefix.path()) / "share" / "contrail";
    EXPECT_NE(game.out.find("Game data from " + share.string() + "\n"), std::string::npos) << game.out;
    EXPECT_NE(game.out.find("Stopped after 300 frames, 5.000 s of game time"), std::string::npos) << game.out;
}

TEST(Install, TheBuildTreesBinaryReadsTheSourceTreesAssets) {
    ScratchFolder data;
    const ProcessResult game =
        RunContrail({"--headless", "--scene", "Sandbox", "--time-limit", "1", "--data-dir", data.path().string(), "--log", "-"});
    ASSERT_EQ(game.exitCode, 0) << game.err;
    EXPECT_NE(game.out.find("Game data from " CONTRAIL_SOURCE_DIR "/assets\n"), std::string::npos) << game.out;
}

} // namespace
