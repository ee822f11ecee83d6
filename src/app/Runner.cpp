#include "app/Runner.h"

#include "app/DesktopRunner.h"
#include "app/GameScenes.h"
#include "app/replay/ReplayShelf.h"
#include "app/replay/ReplayTheatre.h"
#include "level/MissionRecorder.h"
#include "app/StopSignals.h"
#include "app/bot/BotRunner.h"
#include "app/script/ScriptRunner.h"
#include "combat/Difficulty.h"
#include "platform/sdk/CrashReporter.h"
#include "platform/runtime/AssetPaths.h"
#include "platform/runtime/Debug.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/PrefsJson.h"
#include "platform/storage/PrivateFiles.h"
#include "platform/backends/null/HeadlessPlatform.h"
#include "platform/runtime/World.h"
#include "platform/backends/adsim/AdPanel.h"
#include "platform/backends/adsim/SimulatedAdMediation.h"
#ifdef __EMSCRIPTEN__
#include "app/WebRunner.h"
#endif

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <system_error>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kHeadlessFrame = 1.0 / 60.0;   // game time each headless frame advances

struct WarningsToStderr : Engine::LogSink {
    void Write(Engine::LogLevel level, double, std::string_view, std::string_view stamped) override {
        if (level == Engine::LogLevel::Info) return;
        std::fprintf(stderr, "%.*s\n", static_cast<int>(stamped.size()), stamped.data());
    }
};

// Sets up the log's sinks for a run; they go away with the run.
class LogSinks {
public:
    LogSinks(const GameOptions& options) {
        // Always keep the last run's log in the data folder, and show warnings and errors on stderr.
        const auto logFile = options.dataDir / "contrail.log";
        auto file = std::make_shared<Engine::FileLogSink>(logFile, /*truncate=*/true, Engine::FileLogSink::Access::Private);
        if (file->IsOpen()) Add(file);
        else std::fprintf(stderr, "contrail: cannot write the log %s (%s); warnings still come here\n",
                          logFile.c_str(), file->error().c_str());
#ifdef __EMSCRIPTEN__
        // A browser's console is one stream: with the log going there, warnings need no second copy.
        if (options.logTarget != "-") Add(std::make_shared<WarningsToStderr>());
#else
        Add(std::make_shared<WarningsToStderr>());
#endif
        if (options.logTarget == "-") {
            Add(std::make_shared<Engine::StreamLogSink>(stdout));
        } else if (!options.logTarget.empty()) {
            auto file = std::make_shared<Engine::FileLogSink>(options.logTarget);
            if (!file->IsOpen()) throw std::runtime_error("--log: cannot write to " + options.logTarget);
            Add(file);
        }
    }
    ~LogSinks() {
        for (auto& sink : _sinks) Engine::Debug::RemoveSink(sink);
    }

private:
    void Add(std::shared_ptr<Engine::LogSink> sink) {
        // Registered first, because the move on the next line leaves this pointer empty.
        Engine::Debug::AddSink(sink);
        _sinks.push_back(std::move(sink));
    }
    std::vector<std::shared_ptr<Engine::LogSink>> _sinks;
};

bool PrepareDataDir(const std::filesystem::path& dir) {
    std::string error;
    if (!Engine::CreatePrivateFolders(dir, error)) {
        std::fprintf(stderr, "contrail: fatal: cannot create the data folder %s: %s\n", dir.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Opens the save for the game. A save that another process holds is waited for a few seconds; a save
// that cannot be opened at all, or that stays locked, gives no store and says why in `problem`.
std::unique_ptr<Engine::PreferenceStore> OpenSave(const std::filesystem::path& file, std::string& problem) {
    constexpr auto kLockWait = std::chrono::seconds(3);
    const auto giveUp = Clock::now() + kLockWait;
    for (;;) {
        Engine::PrefOpenResult opened = Engine::OpenSqlitePreferences(file);
        if (opened.status != Engine::PrefOpenStatus::Locked || Clock::now() >= giveUp) {
            if (opened.status == Engine::PrefOpenStatus::Locked)
                problem = fmt::format("the save {} is held by another copy of the game; close it and start again",
                                      file.string());
            else problem = opened.message;
            return std::move(opened.store);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

} // namespace

int RunGame(const GameOptions& options) {
    if (!PrepareDataDir(options.dataDir)) return 1;
    // Before anything in the folder is opened: a second copy must not even truncate the first's log.
    Engine::DataFolderLock::Outcome locked{};
    std::string lockError;
    const auto folderLock = Engine::DataFolderLock::Take(options.dataDir, locked, lockError);
    if (locked == Engine::DataFolderLock::Outcome::InUse) {
        std::fprintf(stderr, "contrail: fatal: the data folder %s is in use by another copy of the game; close it "
                             "first (or give this one another --data-dir)\n",
                     options.dataDir.c_str());
        return 1;
    }
    // A folder that cannot be written (where the save cannot be kept either) is still played from.
    if (!folderLock)
        std::fprintf(stderr, "contrail: cannot lock the data folder %s (%s); nothing stops a second copy from using "
                             "it at the same time\n",
                     options.dataDir.c_str(), lockError.c_str());
    // Before the window's library starts, which then leaves the signals to us.
    const StopSignals stopSignals;
    Engine::CrashReporter::SetDataFolder(options.dataDir);
    std::unique_ptr<LogSinks> sinks;
    try {
        sinks = std::make_unique<LogSinks>(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contrail: %s\n", e.what());
        return 2;
    }

    std::string saveProblem;
    auto preferences = OpenSave(options.dataDir / "prefs.sqlite3", saveProblem);
    if (!preferences) {
        std::fprintf(stderr, "contrail: fatal: %s\n", saveProblem.c_str());
        return 1;
    }
    Engine::WorldOptions worldOptions;
    worldOptions.seed = options.seed;
    worldOptions.preferences = std::move(preferences);
    // On the heap: a browser run outlives this function's stack frame.
    auto worldOwner = std::make_unique<Engine::World>(std::move(worldOptions));
    Engine::World& world = *worldOwner;
    if (options.offline)
        world.application().SetReachabilityProbe([] { return Engine::NetworkReachability::NotReachable; });
    RegisterGameScenes(world);
    if (options.difficulty) Difficulty::Store(*options.difficulty);
    ReplayTheatre::Install(world);
    const std::string first = options.scene.empty() ? kFirstScene : options.scene;
    if (!world.HasScene(first)) {
        std::fprintf(stderr, "contrail: --scene: there is no scene named '%s'\n", first.c_str());
        return 2;
    }

    // The first scene's art is made on worker threads while the window opens.
    world.WarmUpScene(first);

    std::unique_ptr<DesktopRunner> desktop;
    if (!options.screenshot.empty() && !WantsWindow(options)) {
        std::fprintf(stderr, "contrail: fatal: --screenshot: there is no display to open the window on "
                             "(set DISPLAY, or SDL_VIDEODRIVER=offscreen)\n");
        return 1;
    }
    if (WantsWindow(options)) {
        std::string error;
        desktop = DesktopRunner::Open(world, options, error);
        if (!desktop && !options.screenshot.empty()) {
            std::fprintf(stderr, "contrail: fatal: --screenshot: %s\n", error.c_str());
            return 1;
        }
        if (!desktop) Engine::Debug::LogWarning(fmt::format("No window ({}): running headless", error));
    }
    if (!desktop) Engine::HeadlessPlatform::Install(world);   // screen 1280 x 720, scripted input, silent audio
    // A run nobody plays by hand opens nothing on the host: the address goes to the log.
    if (desktop && PlayedByPerson(options)) world.application().SetUrlOpener(Engine::ApplicationServices::PlatformBrowser());

    Engine::AdSimSettings ads;
    ads.behaviour = Engine::ParseAdSimBehaviour(options.ads).value_or(Engine::AdSimBehaviour::Fill);
    ads.eventLogFile = options.dataDir / "analytics.jsonl";
    // On the desktop the player closes adverts on their panel; headless (and for the bot) they close
    // when their time is up.
    ads.closeWhenDone = !desktop || options.bot;   // the bot watches to the end, as headless
    world.AddModule(std::make_unique<Engine::SimulatedAdMediation>(std::move(ads)));
    if (desktop) world.AddModule(std::make_unique<Engine::AdPanel>());

    std::unique_ptr<FrameHook> script;
    if (options.bot) script = std::make_unique<BotRunner>(world, BotRunner::Options{options.campaign, options.retries, options.from, stdout});
    if (options.script) {
        ScriptRunner::ScreenshotSaver saver;
        if (desktop)
            saver = [&desktop](const std::filesystem::path& file, std::string& error) {
                if (desktop->SaveScreenshot(file)) return true;
                error = "cannot write " + file.string();
                return false;
            };
        script = std::make_unique<ScriptRunner>(world, *options.script, std::move(saver));
    }

    // Every mission flown leaves its replay in the data folder, also one still flown when the run
    // ends (the world, which goes last, takes the mission with it); in a browser the run outlives
    // this function, and the shelf with it.
    auto shelf = std::make_shared<ReplayShelf>(options.dataDir / "replays");
    MissionRecorder::writer = [shelf](const Engine::ReplayFile& replay) { shelf->Put(replay); };

    Engine::Debug::Log(fmt::format("Contrail {} starting (seed {}, data folder {})", CONTRAIL_VERSION, options.seed,
                                   options.dataDir.string()));
    Engine::Debug::Log(fmt::format("Game data from {}", Engine::AssetPaths::Root().string()));
    world.LoadSceneNow(first);

#ifdef __EMSCRIPTEN__
    if (desktop) {
        WebRunner::Start(std::move(worldOwner), std::move(desktop), std::shared_ptr<void>(std::move(sinks)), options);
        return 0;   // main ends; the browser runs the frames from here on
    }
#endif
    uint64_t frames = 0;
    if (desktop) {
        if (const int status = desktop->Run(frames, script.get()); status != 0) return status;
    } else {
        const auto start = Clock::now();
        while (!world.application().quitRequested() && !StopSignals::Requested()) {
            if (script && !script->BeforeFrame()) break;
            if (options.timeLimit && world.time() >= *options.timeLimit - 1e-9) break;
            if (options.frames && frames >= *options.frames) break;
            for (int owed = ReplayTheatre::FramesOwed(); owed > 0; --owed) world.Frame(kHeadlessFrame);
            ++frames;
            if (frames == 1) Engine::Debug::Log("First frame done (headless)");   // what start-up is timed to
            if (script) script->AfterFrame();
            if (options.realtime)
                std::this_thread::sleep_until(start + std::chrono::duration<double>(frames * kHeadlessFrame));
        }
    }
    if (script)
        script->RunEnded(world.application().quitRequested()                   ? "the game quit"
                         : StopSignals::Requested()                    ? "a stop signal"
                         : options.frames && frames >= *options.frames ? "the frame count"
                                                                       : "the time limit");
    if (const int signal = StopSignals::Requested())
        Engine::Debug::Log(fmt::format("Asked to stop ({}): saving and quitting", strsignal(signal)));
    world.preferences().Save();
    Engine::Debug::Log(fmt::format("Stopped after {} frames, {:.3f} s of game time", frames, world.time()));
    // A fatal error of the game (unplayable mission data) outranks the script's outcome.
    if (const int status = world.application().exitStatus(); status != 0) return status;
    return script ? script->exitStatus() : 0;
}

int DumpPreferences(const std::filesystem::path& dataDir) {
    // An inspection never writes: the file is read as it was last committed, and nothing is created,
    // moved aside or folded in.
    Engine::PrefOpenOptions options;
    options.mode = Engine::PrefOpenMode::ReadOnly;
    options.busyTimeoutMs = 2000;
    auto warnings = std::make_shared<WarningsToStderr>();
    Engine::Debug::AddSink(warnings);
    Engine::PrefOpenResult opened = Engine::OpenSqlitePreferences(dataDir / "prefs.sqlite3", options);
    Engine::Debug::RemoveSink(warnings);
    if (!opened.store) {
        std::fprintf(stderr, "contrail prefs: %s\n", opened.message.c_str());
        return 1;
    }
    std::puts(Engine::DumpPreferencesJson(*opened.store).c_str());
    return 0;
}
