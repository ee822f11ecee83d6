#include "support/Process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string_view>
#include <thread>

extern char** environ;

namespace Engine::Testing {

namespace {

using Clock = std::chrono::steady_clock;

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void BecomeProgram(pid_t runner, const char* program, char* const* argv, char* const* envp, int in, int out,
                                int err) {
    // Its own process group, so that a time-out ends what it started too; and killed when the
    // runner's thread that started it ends (the runner killed) -- unless that already happened.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != runner) _exit(127);
    signal(SIGPIPE, SIG_DFL);
    if (in >= 0 && dup2(in, STDIN_FILENO) < 0) _exit(127);
    if (dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) _exit(127);
    execve(program, argv, envp);
    _exit(127);
}

int Milliseconds(Clock::duration d) {
    return static_cast<int>(std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(d).count()));
}

} // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnvironment, const std::string* input, double timeLimit) {
    ProcessResult result;
    // Close-on-exec, so no other child started meanwhile holds these pipes open.
    int outPipe[2], errPipe[2], inPipe[2] = {-1, -1};
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return result;
    if (input && pipe2(inPipe, O_CLOEXEC) != 0) return result;

    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // An extra entry replaces the inherited one of the same name.
    auto overridden = [&](std::string_view entry) {
        for (const auto& e : extraEnvironment)
            if (entry.substr(0, entry.find('=') + 1) == std::string_view(e).substr(0, e.find('=') + 1)) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!overridden(*e)) envp.push_back(*e);
    for (const auto& e : extraEnvironment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    const pid_t runner = getpid();
    const pid_t pid = fork();
    if (pid == 0) BecomeProgram(runner, program.c_str(), argv.data(), envp.data(), inPipe[0], outPipe[1], errPipe[1]);
    // Also here, so that a kill at the time limit cannot come before the child has made its group.
    if (pid > 0) setpgid(pid, pid);
    close(outPipe[1]);
    close(errPipe[1]);
    if (input) {
        close(inPipe[0]);
        if (pid > 0) {
            std::signal(SIGPIPE, SIG_IGN);   // a program that stops reading early must not end the test
            size_t written = 0;
            while (written < input->size()) {
                const ssize_t n = write(inPipe[1], input->data() + written, input->size() - written);
                if (n <= 0) break;
                written += static_cast<size_t>(n);
            }
        }
        close(inPipe[1]);
    }
    if (pid < 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return result;
    }

    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeLimit));
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    char buffer[4096];
    while (open > 0 && !result.timedOut) {
        const int ready = poll(fds, 2, Milliseconds(deadline - Clock::now()));
        if (ready < 0 && errno != EINTR) break;
        if (ready == 0) {
            result.timedOut = true;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
    // Its outputs closed, it may still run (or have left them to a process of its own). Its end is
    // seen without reaping it, so that its number (that of its group too) is not handed out again
    // before what it left running in its group is killed.
    while (!result.timedOut) {
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 && errno != EINTR) return result;
        if (info.si_pid == pid) break;
        if (Clock::now() >= deadline) result.timedOut = true;
        else std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(-pid, SIGKILL);
    if (result.timedOut) {
        kill(pid, SIGKILL);
        ADD_FAILURE() << program << " did not finish within " << timeLimit << " s and was killed, with its process group";
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

const std::string& GameBinary() {
    static const std::string binary = CONTRAIL_BINARY;
    return binary;
}

ProcessResult RunContrail(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment) {
    return RunProcess(GameBinary(), args, extraEnvironment);
}

ProcessResult RunContrailWithInput(const std::vector<std::string>& args, const std::string& input) {
    return RunProcess(GameBinary(), args, {}, &input);
}

} // namespace Engine::Testing
