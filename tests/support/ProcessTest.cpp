// The tests' way of running the game: a child that spins past its time limit fails the test and
// is ended with what it started, and a child outlives neither its test nor a killed test runner.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace Engine::Testing;

namespace {

// Whether the process runs (a zombie no longer does: ended, only not yet reaped by its new parent).
bool Running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return false;
    const size_t name = text.rfind(')');
    return name != std::string::npos && name + 2 < text.size() && text[name + 2] != 'Z' && text[name + 2] != 'X';
}

// Whether it has stopped within a few seconds (a kill is delivered at once, but not waited for).
bool Ends(pid_t pid) {
    for (int i = 0; i < 500 && Running(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !Running(pid);
}

std::vector<pid_t> Pids(const std::string& text) {
    std::vector<pid_t> pids;
    std::istringstream in(text);
    for (long pid; in >> pid;) pids.push_back(static_cast<pid_t>(pid));
    return pids;
}

TEST(Process, AChildPastItsTimeLimitFailsTheTestAndEndsWithWhatItStarted) {
    // A spinning child with a sleeping child of its own that holds its output open.
    ProcessResult run;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_NONFATAL_FAILURE(run = RunProcess("/bin/sh", {"-c", "echo $$; sleep 60 & echo $!; while :; do :; done"}, {}, nullptr, 0.5),
                            "did not finish within 0.5 s and was killed");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_TRUE(run.timedOut);
    EXPECT_EQ(run.exitCode, 128 + SIGKILL);
    const auto pids = Pids(run.out);
    ASSERT_EQ(pids.size(), 2u) << run.out;
    for (const pid_t pid : pids) EXPECT_TRUE(Ends(pid)) << pid;

    // One that finishes in time is no failure, and what it left running ends with it.
    const ProcessResult quick = RunProcess("/bin/sh", {"-c", "sleep 60 >/dev/null 2>&1 & echo $!; exit 4"}, {}, nullptr, 30.0);
    EXPECT_FALSE(quick.timedOut);
    EXPECT_EQ(quick.exitCode, 4);
    const auto left = Pids(quick.out);
    ASSERT_EQ(left.size(), 1u) << quick.out;
    EXPECT_TRUE(Ends(left[0]));
}

TEST(Process, AKilledTestRunnerTakesItsChildWithIt) {
    ScratchFolder dir;
    const std::string pidFile = (dir / "child.pid").string();
    // A runner of its own: a copy of this test process that starts a child and waits for it.
    const pid_t runner = fork();
    ASSERT_GE(runner, 0);
    if (runner == 0) {
        RunProcess("/bin/sh", {"-c", "echo $$ > \"$0.part\" && mv \"$0.part\" \"$0\" && exec sleep 60", pidFile});
        _exit(0);
    }
    pid_t child = 0;
    for (int i = 0; i < 1000 && !child; ++i) {
        std::ifstream in(pidFile);
        if (!(in >> child)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(runner, SIGKILL);
    waitpid(runner, nullptr, 0);
    ASSERT_GT(child, 0) << "the child never started";
    EXPECT_TRUE(Ends(child));
}

} // namespace
