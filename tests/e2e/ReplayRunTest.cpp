// Replays through the binary: a mission the bot flies leaves its replay in the data folder, and
// `contrail --replay` plays it back through the real game to the same outcome and final state; a
// file cut short, edited or from another version is refused with status 2, and a recording whose
// stated result the playback does not reach is reported as diverged with status 1.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Engine::Testing;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<fs::path> Replays(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Mission 1 of seed 2, flown by the bot from a fresh save through the menus: won in about two minutes of game time.
class ReplayRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new ScratchFolder;
        flight = RunContrail({"--bot", "--campaign", "--headless", "--seed", "2", "--time-limit", "145", "--data-dir",
                              folder->path().string(), "--log", "-"});
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static fs::path First() {
        const auto files = Replays(*folder / "replays");
        return files.empty() ? fs::path() : files.front();
    }
    static inline ScratchFolder* folder = nullptr;
    static inline ProcessResult flight;
};

TEST_F(ReplayRun, ABotMissionPlaysBackToTheSameOutcomeAndFinalState) {
    const fs::path replay = First();
    ASSERT_FALSE(replay.empty()) << flight.out;
    EXPECT_EQ(replay.filename().string(), "000001-mission-01-won-best.replay");
    std::smatch recorded;
    ASSERT_TRUE(std::regex_search(flight.out, recorded, std::regex(R"(Replay of mission 1: (\d+) frames, won with (\d+) kills and (\d+) coins \(state ([0-9a-f]{16})\))")))
        << flight.out;

    const std::string prefsBefore = RunContrail({"prefs", "dump", "--data-dir", folder->path().string()}).out;
    const ProcessResult played = RunContrail({"--replay", replay.string(), "--headless", "--data-dir", folder->path().string()});
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("Replay matches: mission 1 won, " + recorded[2].str() + " kills, " + recorded[3].str() + " coins, state " +
                              recorded[4].str() + " after " + recorded[1].str() + " frames"),
              std::string::npos)
        << played.out << played.err;
    // Watching changes nothing of the player's: the coins it pays and the stars it wins stay in the replay.
    EXPECT_EQ(RunContrail({"prefs", "dump", "--data-dir", folder->path().string()}).out, prefsBefore);
}

TEST_F(ReplayRun, ADamagedReplayIsRefusedAndAnEditedResultIsCaughtAsADivergence) {
    const fs::path replay = First();
    ASSERT_FALSE(replay.empty()) << flight.out;
    const std::string bytes = ReadAll(replay);
    ScratchFolder scratch;
    const fs::path edited = scratch / "edited.replay";
    auto play = [&](const std::string& content) {
        WriteAll(edited, content);
        return RunContrail({"--replay", edited.string(), "--headless", "--data-dir", scratch.path().string()});
    };
    const size_t header = bytes.find('\n', bytes.find('\n') + 1);
    ASSERT_NE(header, std::string::npos);

    std::string flipped = bytes;
    flipped[header + (bytes.size() - header) / 2] ^= 0x5a;
    const struct {
        const char* what;
        std::string content;
        const char* says;
    } refused[] = {
        {"cut short", bytes.substr(0, bytes.size() - 100), "is damaged: its input is"},
        {"a byte of its input changed", flipped, "is damaged: its input does not match its checksum"},
        {"its unpacked size edited", std::regex_replace(bytes, std::regex("\"inputBytes\":\\d+"), "\"inputBytes\":12"),
         "is damaged: its input does not unpack to the 12 bytes its header says"},
        {"not a replay", "hello\n", "is damaged: it is not a replay"},
        {"an empty file", "", "is damaged: it is not a replay"},
        {"a broken header", bytes.substr(0, 40), "is damaged: its header is cut short"},
        {"another format", std::regex_replace(bytes, std::regex("\"format\":2"), "\"format\":1"), "is from another version of the game"},
        {"another game version", std::regex_replace(bytes, std::regex("\"game\":\"[^\"]*\""), "\"game\":\"0.0.1\""),
         "is from another version of the game (recorded by Contrail 0.0.1"},
    };
    for (const auto& c : refused) {
        const ProcessResult r = play(c.content);
        EXPECT_EQ(r.exitCode, 2) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
    }

    const ProcessResult diverged = play(std::regex_replace(bytes, std::regex("\"kills\":\"(\\d+)\""), "\"kills\":\"99\""));
    EXPECT_EQ(diverged.exitCode, 1) << diverged.err;
    EXPECT_NE(diverged.err.find("diverged after"), std::string::npos) << diverged.err;
    EXPECT_NE(diverged.err.find("kills 99 recorded"), std::string::npos) << diverged.err;

    const ProcessResult missing = RunContrail({"--replay", (scratch / "none.replay").string(), "--headless"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

// Mission 14 of seed 4 from its start, won by the bot in about three minutes of flight: the stick moves
// every frame, the heaviest input a replay stores. Its file must stay under 100 KB for 5 minutes.
TEST(ReplaySize, ALongBotMissionsReplayStaysUnder100KBForFiveMinutes) {
    ScratchFolder folder;
    const ProcessResult flight = RunContrail({"--bot", "--campaign", "--headless", "--seed", "4", "--from", "14", "--retries", "0",
                                              "--time-limit", "230", "--data-dir", folder.path().string(), "--log", "-"});
    const auto files = Replays(folder / "replays");
    ASSERT_FALSE(files.empty()) << flight.out;
    const fs::path replay = files.front();
    EXPECT_EQ(replay.filename().string(), "000001-mission-14-won-best.replay") << flight.out;
    const std::string bytes = ReadAll(replay);
    std::smatch seconds;
    ASSERT_TRUE(std::regex_search(bytes, seconds, std::regex(R"re("seconds":"([0-9.]+)")re"))) << bytes.substr(0, 600);
    const double flown = std::stod(seconds[1].str());
    EXPECT_GT(flown, 120.0);
    const double perFiveMinutes = static_cast<double>(bytes.size()) / flown * 300.0;
    EXPECT_LT(perFiveMinutes, 100.0 * 1024.0) << bytes.size() << " bytes for " << flown << " s";
    // And the small file still plays back to the end it recorded.
    const ProcessResult played = RunContrail({"--replay", replay.string(), "--headless", "--data-dir", folder.path().string()});
    EXPECT_EQ(played.exitCode, 0) << played.err;
}

} // namespace
