#pragma once
// The crash-report SDK: an asynchronous dependency check, and an option that turns every failure
// escaping a component callback into a crash report in the data folder.
//
// Threads: the check runs on a worker thread and calls its callback there. Everything here may be
// called from that callback; the reports themselves are written on the main thread, where the
// world catches the failure. WaitForChecks joins the workers (and the process does at exit), so no
// worker outlives what its callback touches. Without threads (the browser build) the check runs on
// the main thread between frames instead (MainLoopTasks), and WaitForChecks runs what is queued.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class World;

class CrashReporter {
public:
    enum class DependencyStatus {
        Available,               // reports can be written
        UnavailableMissing,      // no data folder set, or it cannot be made
        UnavailablePermission,   // the data folder cannot be written to
        UnavailableOther         // anything else the file system reported
    };
    static std::string_view StatusName(DependencyStatus status);

    // Where reports go; the check creates it when it is missing.
    static void SetDataFolder(std::filesystem::path folder);
    static std::filesystem::path dataFolder();

    // Checks (and fixes: creates the folder) on a worker thread, then calls `done` on that
    // thread with the result. Called on the main thread, it also attaches the current world.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // Waits for every check started so far. Not from a check's own callback.
    static void WaitForChecks();

    // The switch; any thread. Switched on outside a check's callback it also attaches the current
    // world (a callback leaves that to the check, which attached it when it started).
    static void SetReportUncaughtExceptionsAsFatal(bool on);
    static bool reportUncaughtExceptionsAsFatal();

    // Hooks the world's failure notification (keeping the hook already there). Main thread; once
    // per world is enough, and more is harmless.
    static void Attach(World& world);

    // Writes one report now, as the hook does: `crash-YYYYMMDD-HHMMSS-N.txt` (UTC; N counts the
    // process's reports) in the data folder. Returns its path; empty, with a log line, when it
    // could not be written.
    struct Failure {
        std::string where;
        std::string what;
        double gameTime = 0.0;
        uint64_t frame = 0;
        std::string scene;
    };
    static std::filesystem::path WriteReport(const Failure& failure);
};

} // namespace Engine
