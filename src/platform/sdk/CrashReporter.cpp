/*
 * Checks that crash reports can be written, and turns failures caught by a world into text files.
 * The static functions share one function-local state: folder, workers, switch and report counter.
 * A check probes the folder and passes a status to its callback; attaching wraps the world's
 * failure callback in a hook that writes a report while the switch is on. Set the folder first: a
 * check copies it when started, whereas a report reads it when written.
 */
#include "platform/sdk/CrashReporter.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/MainLoopTasks.h"
#include "platform/runtime/World.h"
#include "platform/storage/PrivateFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#ifndef CONTRAIL_VERSION
#define CONTRAIL_VERSION "unknown"
#endif

namespace Engine {

namespace {

thread_local bool t_inCheck = false;   // this thread is a check's worker

// The flag is shared with the thread's lambda, so it stays valid when the Worker itself is moved
// between or within vectors.
struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
};

struct State {
    State() {
        // Make the log older than us: it is destroyed after us, so a callback that logs while the
        // destructor joins it still finds it there.
        Debug::RemoveSink(nullptr);
    }
    // Destroying a std::thread that is still joinable calls std::terminate, so the workers are
    // joined before the members go.
    ~State() { JoinAll(); }

    void JoinAll() {
        std::vector<Worker> joining;
        {
            std::lock_guard lock(mutex);
            // Taken out under the lock but joined outside it: a callback may call dataFolder or
            // start another check, both of which need this mutex, and a join that held it would
            // deadlock.
            joining.swap(workers);
        }
        for (Worker& w : joining)
            if (w.thread.joinable()) w.thread.join();
    }
    void JoinFinished() {   // with the mutex held
        // The flag is stored after the callback has returned, so joining with the mutex held waits
        // only for the thread to wind up.
        std::erase_if(workers, [](Worker& w) {
            if (!w.finished->load()) return false;
            w.thread.join();
            return true;
        });
    }

    std::mutex mutex;
    std::filesystem::path folder;
    std::vector<Worker> workers;
    std::atomic<bool> fatal{false};
    std::atomic<uint64_t> reports{0};
};

State& TheState() {
    static State state;
    return state;
}

// Lives in a world's onUncaughtFailure; recognised by its type so a world is hooked once.
struct CrashHook {
    World* world;
    std::function<void(std::string_view, std::string_view)> previous;

    // The earlier callback runs first, whatever the switch says. The switch is read at each
    // failure, so turning it off stops the reports without unhooking the world.
    void operator()(std::string_view where, std::string_view what) const {
        if (previous) previous(where, what);
        if (!CrashReporter::reportUncaughtExceptionsAsFatal()) return;
        CrashReporter::WriteReport({std::string(where), std::string(what), world->time(), world->frameCount(),
                                    world->activeScene()});
    }
};

// The first step that fails decides the status. An empty path or one that is not a directory
// counts as missing; EACCES or EROFS on opening the probe is a permission problem; another errno
// there, such as ENOSPC, gives UnavailableOther.
CrashReporter::DependencyStatus CheckFolder(const std::filesystem::path& folder) {
    using Status = CrashReporter::DependencyStatus;
    if (folder.empty()) return Status::UnavailableMissing;
    std::error_code error;
    std::string reason;
    if (!CreatePrivateFolders(folder, reason))
        return errno == EACCES || errno == EPERM ? Status::UnavailablePermission : Status::UnavailableMissing;
    if (!std::filesystem::is_directory(folder, error)) return Status::UnavailableMissing;
    // Prove it is writable with a file of our own.
    const auto probe = folder / (".crash-probe-" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())));
    std::FILE* file = std::fopen(probe.c_str(), "we");   // e: close-on-exec
    if (!file) return errno == EACCES || errno == EROFS ? Status::UnavailablePermission : Status::UnavailableOther;
    std::fclose(file);
    std::filesystem::remove(probe, error);
    return Status::Available;
}

std::string UtcStamp(std::time_t now, const char* format) {
    std::tm utc{};
    // gmtime_r fills the caller's own struct; gmtime's shared one could be overwritten by another
    // thread.
    gmtime_r(&now, &utc);
    // The longer of the two formats in use gives 20 characters for a four-digit year, plus the
    // terminator.
    char text[32];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

} // namespace

std::string_view CrashReporter::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

void CrashReporter::SetDataFolder(std::filesystem::path folder) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.folder = std::move(folder);
}

std::filesystem::path CrashReporter::dataFolder() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.folder;
}

void CrashReporter::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    if (!t_inCheck)
        if (World* world = World::Current()) Attach(*world);
    State& s = TheState();
    // The folder is copied before the mutex is taken below, because dataFolder locks that same
    // non-recursive mutex. A later SetDataFolder does not affect a check already started.
    auto check = [folder = dataFolder(), done = std::move(done)] {
        t_inCheck = true;
        const DependencyStatus status = CheckFolder(folder);
        // An exception leaving a thread's function would end the process through std::terminate,
        // so whatever the callback throws becomes a log line.
        try {
            if (done) done(status);
        } catch (const std::exception& e) {
            Debug::LogError(fmt::format("Crash report check callback failed: {}", e.what()));
        } catch (...) {
            Debug::LogError("Crash report check callback failed");
        }
        t_inCheck = false;
    };
#ifdef CONTRAIL_NO_THREADS
    (void)s;
    MainLoopTasks::Post(std::move(check));   // on the main thread, between frames
#else
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(s.mutex);
    // Each start also clears out finished threads, so the list does not keep growing between
    // waits.
    s.JoinFinished();
    s.workers.push_back({std::thread([check = std::move(check), finished] {
                             check();
                             finished->store(true);
                         }),
                         finished});
#endif
}

void CrashReporter::WaitForChecks() {
    // A worker joining the whole list would come to its own thread, and a thread cannot join
    // itself.
    if (t_inCheck) {
        Debug::LogError("CrashReporter::WaitForChecks called from a check's callback; not waiting");
        return;
    }
#ifdef CONTRAIL_NO_THREADS
    MainLoopTasks::RunPending();
#else
    TheState().JoinAll();
#endif
}

void CrashReporter::SetReportUncaughtExceptionsAsFatal(bool on) {
    TheState().fatal.store(on);
    // With no current world the switch is still stored; a later check or Attach can do the
    // hooking.
    if (on && !t_inCheck)
        if (World* world = World::Current()) Attach(*world);
}

bool CrashReporter::reportUncaughtExceptionsAsFatal() { return TheState().fatal.load(); }

void CrashReporter::Attach(World& world) {
    // Without this test a second call would wrap the hook in another one, and each failure would
    // be reported twice.
    if (world.onUncaughtFailure.target<CrashHook>()) return;
    world.onUncaughtFailure = CrashHook{&world, std::move(world.onUncaughtFailure)};
}

std::filesystem::path CrashReporter::WriteReport(const Failure& failure) {
    const std::filesystem::path folder = dataFolder();
    if (folder.empty()) {
        Debug::LogError("Crash report not written: no data folder set");
        return {};
    }
    std::string reason;
    CreatePrivateFolders(folder, reason);   // a failure shows as the report's own open failing
    const std::time_t now = std::time(nullptr);
    const std::string stamp = UtcStamp(now, "%Y%m%d-%H%M%S");
    std::filesystem::path path;
    std::FILE* file = nullptr;
    int openError = 0;
    // "x": never overwrite a report, even one of another process started in the same second.
    for (int attempt = 0; attempt < 100 && !file; ++attempt) {
        // Each attempt takes a fresh number, so a name already in use leads on to the next: if
        // numbers 1 and 2 exist for this second, the report becomes number 3. Errors other than
        // EEXIST end the loop, since a new name would not cure them.
        const uint64_t n = TheState().reports.fetch_add(1) + 1;
        path = folder / fmt::format("crash-{}-{}.txt", stamp, n);
        file = OpenPrivateFile(path, PrivateOpen::Create, reason);
        openError = errno;
        if (!file && openError != EEXIST) break;
    }
    if (!file) {
        Debug::LogError(fmt::format("Crash report not written to {}: {}", folder.string(), reason));
        return {};
    }
    const std::string text = fmt::format(
        "Contrail crash report\n"
        "fatal: uncaught failure\n"
        "time: {}\n"
        "version: {}\n"
        "game time: {:.3f}\n"
        "frame: {}\n"
        "scene: {}\n"
        "where: {}\n"
        "what: {}\n",
        UtcStamp(now, "%Y-%m-%dT%H:%M:%SZ"), CONTRAIL_VERSION, failure.gameTime, failure.frame,
        failure.scene.empty() ? "(none)" : failure.scene, failure.where, failure.what);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose flushes the buffered text, so a full disk may show only here. It is called even after
    // a short write, to release the handle.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        Debug::LogError(fmt::format("Crash report {} could not be written completely", path.string()));
        return {};
    }
    Debug::LogWarning(fmt::format("Crash report written: {}", path.string()));
    return path;
}

} // namespace Engine
