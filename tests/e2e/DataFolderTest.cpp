// The data folder from the outside: one running game per folder, the game's own files the player's
// alone and never written through a link, and a look at the save that leaves the folder as it was.

#include "support/FileFacts.h"
#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

// The tests run the game against prepared folders and then compare file names, permission bits and
// contents with what was there before. RunningGame keeps one copy alive in the background, so that
// RunContrail can start others on the same folder meanwhile. A test that uses it must wait for the
// first scene before it acts and then stop the copy to learn its exit status.
extern char** environ;

using namespace Engine::Testing;
namespace fs = std::filesystem;

namespace DataFolderTesting {

using Engine::Testing::Mode;
using Engine::Testing::ReadText;

// Directory iteration has no fixed order, so the names are sorted to let two listings be compared
// with ==.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(dir)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A game running in real time on `data` in the background, ended (and waited for, within limits)
// when the object goes.
class RunningGame {
public:
    // A failed spawn does not throw; it leaves the object without a process, so callers check
    // started() first.
    explicit RunningGame(const fs::path& data) : _data(data) {
        std::string args[] = {GameBinary(), "--headless", "--realtime", "--data-dir", data.string()};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // After a failed spawn the pid's value is not defined, so it is set to the -1 that
        // started() and Stop() take as no process.
        if (posix_spawn(&_pid, GameBinary().c_str(), &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // Keeps a test that leaves early on a failed ASSERT from leaving a game behind. After an
    // earlier Stop() this does nothing.
    ~RunningGame() { Stop(SIGKILL); }
    // Two copies would both signal and wait for the same process.
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    bool started() const { return _pid > 0; }
    // Waits (at most 10 s) for its first scene.
    bool WaitUntilPlaying() const {
        for (int i = 0; i < 500; ++i) {
            // A log left by an earlier run in the same folder would match at once, so it has to be
            // removed before the object is made.
            if (ReadText(_data / "contrail.log").find("Scene 'Boot' loaded") != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Sends `signal` and waits for the end, at most 10 s (then kills it); the exit status, or -1.
    int Stop(int signal) {
        // This guard is vital: kill() with a pid of -1 would signal every process the user may
        // signal.
        if (_pid <= 0) return -1;
        kill(_pid, signal);
        int status = 0;
        for (int i = 0; i < 1000; ++i) {
            // With WNOHANG, waitpid returns 0 while the game still runs and its pid once it has
            // ended. From then on the system may reuse that pid, so it is forgotten at once.
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                // Death by a signal is reported as a shell does it, 128 plus its number: SIGKILL
                // is 9 and gives 137.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // SIGKILL cannot be caught, so the blocking wait below does end. The result is -1 and not
        // 137, which keeps a time-out apart from a kill the caller asked for.
        kill(_pid, SIGKILL);
        waitpid(_pid, &status, 0);
        _pid = -1;
        return -1;
    }

private:
    fs::path _data;
    pid_t _pid = -1;
};

TEST(DataFolder, ASecondCopyOnTheSameFolderIsRefusedOnOneLineAndTheFirstPlaysOn) {
    ScratchFolder dir;
    const std::string data = dir.path().string();
    for (const int end : {SIGTERM, SIGKILL}) {   // however the first copy ends, the folder is free after it
        SCOPED_TRACE(end == SIGTERM ? "ended by SIGTERM" : "killed");
        fs::remove(dir / "contrail.log");   // the last run's, which says the same
        RunningGame first(dir.path());
        ASSERT_TRUE(first.started());
        ASSERT_TRUE(first.WaitUntilPlaying());

        const ProcessResult second = RunContrail({"--headless", "--data-dir", data, "--time-limit", "0.1"});
        EXPECT_EQ(second.exitCode, 1) << second.err;
        EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
        EXPECT_NE(second.err.find(data), std::string::npos) << second.err;
        EXPECT_NE(second.err.find("another copy of the game"), std::string::npos) << second.err;
        EXPECT_NE(ReadText(dir / "contrail.log").find("Scene 'Boot' loaded"), std::string::npos)
            << "the first copy's log is not touched";

        const ProcessResult look = RunContrail({"prefs", "dump", "--data-dir", data});
        EXPECT_EQ(look.exitCode, 0) << "a look at the save needs no lock: " << look.err;
        EXPECT_NE(look.out.find("NextShowingAdsDateTime"), std::string::npos) << look.out;

        const int status = first.Stop(end);
        EXPECT_EQ(status, end == SIGTERM ? 0 : 128 + SIGKILL);
        // A killed game has no chance to clean up, and contrail.lock stays on disk after ordinary
        // runs too, so the file's mere presence must not count as the folder being taken.
        const ProcessResult after = RunContrail({"--headless", "--data-dir", data, "--time-limit", "0.1"});
        EXPECT_EQ(after.exitCode, 0) << after.err;
    }
}

// Whatever the umask: made 0700 (every folder the game makes) and 0600 (every file it writes).
TEST(DataFolder, TheGameMakesItsFoldersAndFilesForThePlayerAloneUnderAnyUmask) {
    ScratchFolder dir;
    const fs::path data = dir / "share" / "contrail";
    // The child inherits the umask, and 0 masks nothing, so any wider mode the game asked for
    // would show. It belongs to the whole test process, hence the restore straight after the run.
    const mode_t old = ::umask(0);
    // Neither "share" nor "contrail" exists yet, so the game has to make both levels. The main
    // menu loads at 5 s, so 6 s are needed for its events to be written.
    const ProcessResult r = RunContrail({"--headless", "--data-dir", data.string(), "--time-limit", "6"});
    ::umask(old);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Mode(dir / "share"), 0700u);
    EXPECT_EQ(Mode(data), 0700u);
    ASSERT_TRUE(fs::exists(data / "analytics.jsonl")) << "the main menu's events";
    for (const std::string& name : Names(data)) EXPECT_EQ(Mode(data / name), 0600u) << name;
}

TEST(DataFolder, ALookAtTheSaveLeavesTheFolderAsItFoundIt) {
    ScratchFolder dir;
    const std::string data = dir.path().string();
    ASSERT_EQ(RunContrail({"--headless", "--data-dir", data, "--time-limit", "0.1"}).exitCode, 0);
    const std::vector<std::string> before = Names(dir.path());
    const std::string save = ReadText(dir / "prefs.sqlite3");
    ASSERT_EQ(before, (std::vector<std::string>{"contrail.lock", "contrail.log", "prefs.sqlite3"}));
    // The second look would notice anything the first one had left behind or changed.
    for (int look = 0; look < 2; ++look) {
        const ProcessResult r = RunContrail({"prefs", "dump", "--data-dir", data});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("NextShowingAdsDateTime"), std::string::npos) << r.out;
        EXPECT_EQ(Names(dir.path()), before) << "no -wal or -shm made and left";
        EXPECT_EQ(ReadText(dir / "prefs.sqlite3"), save);
    }
}

TEST(DataFolder, TheGamesOwnFilesAreNeverWrittenThroughALink) {
    for (const char* name : {"contrail.log", "analytics.jsonl"}) {
        SCOPED_TRACE(name);
        ScratchFolder dir;
        const fs::path victim = dir / "elsewhere.txt";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the game starts.
        std::ofstream(victim) << "not the game's\n";
        fs::create_directory(dir / "data");
        fs::create_symlink(victim, dir / "data" / name);
        // As above, 6 s reach the main menu, without which analytics.jsonl would not be written to
        // and its link not be tried.
        const ProcessResult r =
            RunContrail({"--headless", "--data-dir", (dir / "data").string(), "--time-limit", "6"});
        // A refused link costs the game only that file: it reports the link and plays on to a
        // normal end.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(ReadText(victim), "not the game's\n");
        EXPECT_NE(r.err.find("it is a link"), std::string::npos) << r.err;
        EXPECT_TRUE(fs::is_symlink(dir / "data" / name)) << "left as it is";
    }
}

} // namespace DataFolderTesting
