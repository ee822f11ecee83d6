// The contrail binary from the outside: misuse exits 2 naming the argument, a headless run stops at
// its time limit with a stamped log, and prefs dump prints the save as JSON.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <filesystem>
#include <functional>

// Each test starts the built game as a child process and judges it by its exit status, its
// captured output and, where files matter, what it leaves in a scratch folder made for that test,
// so no state passes between tests. RunContrail returns once the game has ended; the signal test
// spawns the binary itself because it needs the process id while the game still runs. Status 0
// stands for a normal end, 1 for a run that could not go ahead and 2 for a misused argument. Tests
// that need an existing save first make one with a headless run of 0.1 s.
extern char** environ;

using namespace Engine::Testing;
namespace fs = std::filesystem;

namespace {

TEST(CommandLine, MisuseExitsTwoAndNamesTheArgument) {
    ScratchFolder dir;
    // An empty ordinary file, passed below where a folder is expected. Its size is checked again
    // after the loop to show that no run wrote into it.
    const std::string file = (dir.path() / "file").string();
    { std::FILE* f = std::fopen(file.c_str(), "w"); std::fclose(f); }
    // Each row pairs the arguments with the text stderr must contain. No argument list may be
    // empty, as the loop reads its first element. The large numbers probe overflow: 4294967360 is
    // 2^32 + 64, so a width cut to 32 bits would pass as 64, and the seed of twenty nines is
    // beyond 64 bits.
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
        {{"--data-dir", ""}, "--data-dir"},
        {{"prefs", "dump", "--data-dir", ""}, "--data-dir"},
        {{"--data-dir", file}, "--data-dir"},
        {{"prefs", "dump", "--data-dir", file}, "--data-dir"},
        {{"--data-dir", dir.path().string(), "--log", ""}, "--log"},
        {{"--data-dir", dir.path().string(), "--screenshot", ""}, "--screenshot"},
        {{"--data-dir", dir.path().string(), "--scene", ""}, "--scene"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "99999999999999999999"}, "--seed"},
        {{"--seed", std::string(10000, '7')}, "--seed"},
        {{"--time-limit", "inf"}, "--time-limit"},
        {{"--window", "4294967360x480"}, "--window"},
        {{"--frames", "0"}, "--frames"},
        {{"prefs", "bogus"}, "bogus"},
        // The campaign's options without the bot: the message names the one given.
        {{"--retries", "2"}, "--retries"},
        {{"--from", "3"}, "--from"},
    };
    // Should a misuse ever run the game, it runs briefly and away from the machine's real save.
    ScratchFolder home;
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // The prefs rows go through as written, since these options belong to a game run. The lone
        // --time-limit row becomes "--time-limit --headless --time-limit 0.1", so what follows the
        // option is another flag and not a number.
        if (args[0] != "prefs") args.insert(args.end(), {"--headless", "--time-limit", "0.1"});
        const ProcessResult r = RunContrail(args, {"XDG_DATA_HOME=" + home.path().string()});
        EXPECT_EQ(r.exitCode, 2) << c.named << ": " << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        // "[]" is what prefs dump prints for a folder without a save, so seeing it here would mean
        // a bad --data-dir had been taken for an empty one.
        EXPECT_EQ(r.out.find("[]"), std::string::npos) << "nothing is dumped: " << r.out;
        // The bound matters for the seed of 10000 digits: a message that echoed the whole value
        // would break it.
        EXPECT_LT(r.err.size(), 300u) << "a message in plain words: " << r.err.substr(0, 300);
    }
    EXPECT_EQ(fs::file_size(file), 0u);
}

TEST(CommandLine, VersionAndHelpExitZero) {
    const ProcessResult version = RunContrail({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix and leaves the version number after it free.
    EXPECT_EQ(version.out.rfind("contrail ", 0), 0u) << version.out;
    const ProcessResult help = RunContrail({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--time-limit"), std::string::npos);
}

TEST(CommandLine, HeadlessRunStopsAtItsTimeLimitWithAStampedLog) {
    ScratchFolder dir;
    // "--log -" puts the log on stdout, where the checks read it; contrail.log is still expected
    // in the data folder as well.
    const ProcessResult r = RunContrail({"--headless", "--data-dir", dir.path().string(), "--time-limit", "2", "--log", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("[    0.000] Scene 'Boot' loaded"), std::string::npos) << r.out;
    // Headless game time moves in fixed steps of 1/60 s, so 2 s is exactly 120 frames however fast
    // the machine is.
    EXPECT_NE(r.out.find("Stopped after 120 frames, 2.000 s of game time"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(dir.path() / "contrail.log"));
    EXPECT_TRUE(fs::exists(dir.path() / "prefs.sqlite3"));
}

TEST(CommandLine, AHeadlessRunStopsAfterItsFrames) {
    ScratchFolder dir;
    // Both limits are given and the nearer one wins: 30 frames are 0.5 s of game time, well before
    // the 5 s limit.
    const ProcessResult r = RunContrail({"--headless", "--data-dir", dir.path().string(), "--frames", "30", "--time-limit", "5", "--log", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Stopped after 30 frames, 0.500 s of game time"), std::string::npos) << r.out;
}

TEST(CommandLine, AScreenshotWithNoDisplayFailsWithTheReason) {
    ScratchFolder dir;
    // Without --headless the run needs a window, and the three emptied variables hide any desktop
    // or video driver set on the machine that runs the test.
    const ProcessResult r = RunContrail({"--data-dir", dir.path().string(), "--screenshot", (dir / "x.png").string(), "--time-limit", "1"},
                                        {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

// A file that cannot be opened reads as an empty string, which lets the signal test poll for the
// log before the game has created it.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The log file is the evidence here, because the child's output goes to /dev/null. No time limit
// is passed, so the signal is what has to end the run.
TEST(CommandLine, SigtermEndsTheFrameSavesAndExitsZero) {
    ScratchFolder dir;
    const std::string data = dir.path().string();
    std::vector<char*> argv;
    std::string args[] = {Engine::Testing::GameBinary(), "--headless", "--realtime", "--data-dir", data};
    // argv holds pointers into the strings of args, so args must stay alive and unchanged until
    // posix_spawn has returned.
    for (std::string& a : args) argv.push_back(a.data());
    // posix_spawn finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, Engine::Testing::GameBinary().c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Waits up to 500 x 20 ms = 10 s for the first scene. A signal sent straight after the spawn
    // could arrive before the game is ready to handle it and would test the system's default
    // action instead.
    for (int i = 0; i < 500 && ReadText(dir / "contrail.log").find("Scene 'Boot' loaded") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // WIFEXITED tells a real exit from death by the signal, which is how a process that does not
    // handle SIGTERM would end.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const std::string log = ReadText(dir / "contrail.log");
    EXPECT_NE(log.find("Asked to stop"), std::string::npos) << log;
    EXPECT_NE(log.find("Stopped after"), std::string::npos) << log;
}

TEST(CommandLine, ALogThatCannotBeCreatedIsReportedOnceOnStderr) {
    ScratchFolder dir;
    fs::create_directory(dir / "contrail.log");   // in the way of the log file
    const ProcessResult r = RunContrail({"--headless", "--data-dir", dir.path().string(), "--time-limit", "0.5"});
    // Losing the log is not fatal: the run still reaches its time limit and ends with 0.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    size_t count = 0;
    // Each search starts one character past the last hit, so every occurrence of the message is
    // counted once.
    for (size_t at = r.err.find("cannot write the log"); at != std::string::npos; at = r.err.find("cannot write the log", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << r.err;
    EXPECT_NE(r.err.find((dir / "contrail.log").string()), std::string::npos) << r.err;
}

TEST(CommandLine, DataFolderThatCannotBeMadeIsAFatalErrorOnOneLine) {
    ScratchFolder dir;
    // A folder cannot be made beneath an ordinary file whatever the user's rights, so this fails
    // even for root, where permission bits would not stop it.
    const fs::path blocker = dir.path() / "file";
    { std::FILE* f = std::fopen(blocker.c_str(), "w"); std::fclose(f); }
    const ProcessResult r = RunContrail({"--headless", "--data-dir", (blocker / "sub").string(), "--time-limit", "1"});
    // Status 1 and not 2: the argument is well formed and only making the folder fails. Naming the
    // file itself as the data folder counts as misuse in the first test.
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

// A save the game cannot use as it is: the game stops with one line that names it, and the save is
// left exactly where and as it was.
TEST(CommandLine, ALockedOrUnreadableSaveStopsTheGameAndIsKept) {
    // arrange alters a save that a real run has just made. It is empty for Locked, because that
    // case needs a database connection held open while the game runs, which the loop sets up
    // itself.
    const struct {
        const char* name;
        std::function<void(const fs::path& save)> arrange;
        const char* says;
    } cases[] = {
        {"Locked", [](const fs::path&) {}, "another copy of the game"},
        {"FolderInItsPlace", [](const fs::path& save) { fs::remove(save); fs::create_directory(save); }, "a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        const fs::path save = dir.path() / "prefs.sqlite3";
        ASSERT_EQ(RunContrail({"--headless", "--data-dir", dir.path().string(), "--time-limit", "0.1"}).exitCode, 0);
        c.arrange(save);
        sqlite3* other = nullptr;
        if (std::string(c.name) == "Locked") {
            ASSERT_EQ(sqlite3_open(save.c_str(), &other), SQLITE_OK);
            // The update changes no value but is a write inside an exclusive transaction that is
            // left open, so the database stays locked throughout the game's run.
            ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                          "UPDATE prefs SET value = value", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        const ProcessResult r = RunContrail({"--headless", "--data-dir", dir.path().string(), "--time-limit", "0.1"});
        // Closing rolls the open transaction back and releases the lock. In the folder case the
        // pointer is still null, which sqlite3_close accepts and ignores.
        sqlite3_close(other);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(save.string()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // No name containing "damaged" may appear: a save that is merely locked, or a folder in
        // its place, must not be handled as a broken database.
        for (const auto& item : fs::directory_iterator(dir.path()))
            EXPECT_EQ(item.path().filename().string().find("damaged"), std::string::npos) << item.path();
    }
}

TEST(CommandLine, PrefsDumpOnlyReadsTheSave) {
    ScratchFolder dir;
    const fs::path save = dir.path() / "prefs.sqlite3";
    ASSERT_EQ(RunContrail({"--headless", "--data-dir", dir.path().string(), "--time-limit", "0.1"}).exitCode, 0);

    // Another process in the middle of a save: the dump shows what was committed before it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE reserves the right to write but still lets others read, so the dump can
    // succeed while the Score row stays uncommitted and therefore unseen.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES('Score', 0, 99)", nullptr, nullptr,
                           nullptr), SQLITE_OK);
    const ProcessResult during = RunContrail({"prefs", "dump", "--data-dir", dir.path().string()});
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(during.exitCode, 0) << during.err;
    EXPECT_EQ(during.out.find("Score"), std::string::npos) << during.out;
    // This key was committed by the first run; finding it shows that the dump read the save and
    // did not just print an empty list.
    EXPECT_NE(during.out.find("NextShowingAdsDateTime"), std::string::npos) << during.out;

    // A damaged save: status 1 and a line saying so, and the file stays where it is.
    { std::FILE* f = std::fopen(save.c_str(), "w"); std::fputs("not a database at all", f); std::fclose(f); }
    const ProcessResult damaged = RunContrail({"prefs", "dump", "--data-dir", dir.path().string()});
    EXPECT_EQ(damaged.exitCode, 1);
    // Not even "[]" may be printed, since a caller would take that for a save with no entries.
    EXPECT_EQ(damaged.out, "");
    EXPECT_NE(damaged.err.find("damaged"), std::string::npos) << damaged.err;
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(dir.path())) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    // The exact list shows that the damaged file was neither renamed nor copied, and that no
    // database side files were left.
    EXPECT_EQ(names, (std::vector<std::string>{"contrail.lock", "contrail.log", "prefs.sqlite3"}));
}

} // namespace
