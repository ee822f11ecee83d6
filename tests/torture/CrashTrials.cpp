// Crash trials of the save: a child process saves in a loop and reports each save once Save() has
// returned; the parent kills it with SIGKILL at a random moment and then checks the file as the next
// start of the game would find it.
//
//   contrail_crash_trials [--trials N] [--seed S] [--folder DIR]
//   contrail_crash_trials --save-loop FILE        (the child)
//
// Each save i writes "save.n" = i, eight text slots and eight numbers derived from i, and sets or
// deletes "save.odd" by the parity of i, so a save that is only partly in the file shows.

#include "platform/runtime/Debug.h"
#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kSlots = 8;

std::string SlotText(int save, int slot) {
    // Lengths up to ~3 KB so a save spans several pages of the log.
    const size_t length = 16 + static_cast<size_t>((save * 131 + slot * 977) % 3000);
    return std::string(length, static_cast<char>('a' + (save + slot) % 26)) + std::to_string(save);
}

void WriteSave(Engine::PreferenceStore& store, int save) {
    store.SetInt("save.n", save);
    for (int slot = 0; slot < kSlots; ++slot) {
        store.SetString(fmt::format("save.text{}", slot), SlotText(save, slot));
        store.SetInt(fmt::format("save.int{}", slot), save * 10 + slot);
    }
    if (save % 2) store.SetInt("save.odd", save);
    else store.DeleteKey("save.odd");
}

// "" when the store holds the whole of save `save`, else what differs.
std::string CheckWholeSave(const Engine::PreferenceStore& store, int save) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (store.GetString(fmt::format("save.text{}", slot)) != SlotText(save, slot))
            return fmt::format("save.text{} is not that of save {}", slot, save);
        if (store.GetInt(fmt::format("save.int{}", slot), -1) != save * 10 + slot)
            return fmt::format("save.int{} is not that of save {}", slot, save);
    }
    if (store.HasKey("save.odd") != (save % 2 == 1)) return fmt::format("save.odd does not match save {}", save);
    return "";
}

int SaveLoop(const fs::path& file) {
    Engine::PrefOpenResult opened = Engine::OpenSqlitePreferences(file);
    if (!opened.store || opened.status != Engine::PrefOpenStatus::Opened) {
        std::fprintf(stderr, "save loop: %s\n", opened.message.c_str());
        return 3;
    }
    for (int save = opened.store->GetInt("save.n") + 1;; ++save) {
        WriteSave(*opened.store, save);
        if (!opened.store->Save()) {
            std::fprintf(stderr, "save loop: save %d failed\n", save);
            return 3;
        }
        const std::string line = std::to_string(save) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 3;
    }
}

struct Child {
    pid_t pid = -1;
    int output = -1;
};

Child StartSaveLoop(const fs::path& file) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string self = fs::read_symlink("/proc/self/exe").string(), mode = "--save-loop", target = file.string();
    char* argv[] = {self.data(), mode.data(), target.data(), nullptr};
    Child child;
    if (posix_spawn(&child.pid, self.c_str(), &actions, nullptr, argv, environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    child.output = fds[0];
    return child;
}

// The last save the child reported in full (a line ended by its newline); `fallback` when none.
int LastReported(int output, int fallback) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(output, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(output);
    const size_t end = text.rfind('\n');
    if (end == std::string::npos) return fallback;
    text.resize(end);
    const size_t start = text.rfind('\n');
    return std::atoi(text.c_str() + (start == std::string::npos ? 0 : start + 1));
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string answer;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        answer = sqlite3_errmsg(db);
    } else {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        else
            answer = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return answer;
}

struct Counts {
    int trials = 0, failures = 0, killed = 0, ended = 0, lastSaveKept = 0, lastSaveNotThere = 0;
    int reportedSaves = 0;
};

// One trial; "" when the file is as it must be. `verified` is the save the file held before.
std::string Trial(const fs::path& file, std::mt19937& random, int& verified, Counts& counts) {
    Child child = StartSaveLoop(file);
    if (child.pid < 0) return "cannot start the save loop";
    // From before the child has opened the store to well into its saves.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random)));
    kill(child.pid, SIGKILL);
    const int reported = LastReported(child.output, verified);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++counts.killed;
    else return fmt::format("the save loop ended by itself (status {})", status);
    counts.reportedSaves += reported - verified;

    auto capture = std::make_shared<Engine::LogCapture>();
    Engine::Debug::AddSink(capture);
    Engine::PrefOpenResult opened = Engine::OpenSqlitePreferences(file);
    Engine::Debug::RemoveSink(capture);
    if (opened.status != Engine::PrefOpenStatus::Opened || !opened.message.empty())
        return fmt::format("the save does not open cleanly: {}", opened.message);
    for (const std::string& line : capture->Lines()) return "opening the save logged: " + line;
    const int held = opened.store->GetInt("save.n");
    if (held < reported) return fmt::format("save {} was reported but the file holds save {}", reported, held);
    if (held > reported + 1) return fmt::format("the file holds save {}, past the one being made ({})", held, reported + 1);
    if (held > 0) {
        if (const std::string problem = CheckWholeSave(*opened.store, held); !problem.empty()) return problem;
    }
    ++(held == reported ? counts.lastSaveNotThere : counts.lastSaveKept);
    opened.store.reset();
    if (const std::string integrity = IntegrityCheck(file); integrity != "ok")
        return "integrity check: " + integrity;
    verified = held;
    return "";
}

int RunTrials(int trials, unsigned seed, const fs::path& folder) {
    Engine::Debug::ClearSinks();
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.sqlite3";
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix, ec);
    std::mt19937 random(seed);
    Counts counts;
    int verified = 0;
    for (int trial = 1; trial <= trials; ++trial) {
        ++counts.trials;
        const std::string problem = Trial(file, random, verified, counts);
        if (problem.empty()) continue;
        ++counts.failures;
        std::printf("trial %d: %s\n", trial, problem.c_str());
        // Keep the file for a look, and start the next trial from a fresh one.
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::rename(file.string() + suffix, folder / fmt::format("failed-trial-{}.sqlite3{}", trial, suffix), ec);
        verified = 0;
    }
    std::printf("crash trials: %d trials, %d failures; %d saves reported, the save in progress at the kill "
                "was in the file %d times and absent %d times (seed %u)\n",
                counts.trials, counts.failures, counts.reportedSaves, counts.lastSaveKept, counts.lastSaveNotThere,
                seed);
    return counts.failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--save-loop") return SaveLoop(argv[2]);
    int trials = 50;
    unsigned seed = std::random_device{}();
    fs::path folder = fs::temp_directory_path() / fmt::format("contrail-crash-trials-{}", getpid());
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--trials") trials = std::atoi(argv[i + 1]);
        else if (option == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (option == "--folder") folder = argv[i + 1];
        else trials = -1;
    }
    if (trials < 1 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s [--trials N] [--seed S] [--folder DIR]\n", argv[0]);
        return 2;
    }
    const int status = RunTrials(trials, seed, folder);
    std::error_code ec;
    if (status == 0) fs::remove_all(folder, ec);
    else std::printf("the saves of the failed trials are kept in %s\n", folder.c_str());
    return status;
}
