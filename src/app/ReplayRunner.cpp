/*
 * Plays a recorded mission through the game again and checks that it ends as the recording did.
 * RunReplay decodes the file, sets up a fresh world with the recorded preferences, random state
 * and clock, puts the tape in place of the input backend and loads the mission. With a window,
 * WatchInWindow paces the frames; without one, a plain loop runs them without waiting. The shared
 * playback record tells both when the recording is over, and its results are then compared with
 * those stored in the replay.
 */
#include "app/ReplayRunner.h"

#include "app/DesktopRunner.h"
#include "app/GameScenes.h"
#include "level/MissionRecorder.h"
#include "platform/backends/adsim/SimulatedAdMediation.h"
#include "platform/backends/memory/MemoryPreferenceStore.h"
#include "platform/backends/null/HeadlessPlatform.h"
#include "platform/input/InputModule.h"
#include "platform/input/ReplayInput.h"
#include "platform/runtime/Debug.h"
#include "platform/sdk/CrashReporter.h"
#include "platform/runtime/World.h"
#include "platform/backends/sdl/DesktopPlatform.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Text.h"
#include "scenes/BootScene.h"
#include "scenes/MissionWidgets.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <fstream>
#include <sstream>

namespace {

constexpr double kSetUpFrame = 1.0 / 60.0;

// Writes log lines to an open stream it does not own. With infoToo off, Info lines are dropped and
// the other levels pass.
struct LineSink : Engine::LogSink {
    FILE* out;
    bool infoToo;
    LineSink(FILE* out_, bool infoToo_) : out(out_), infoToo(infoToo_) {}
    void Write(Engine::LogLevel level, double, std::string_view, std::string_view stamped) override {
        if (level == Engine::LogLevel::Info && !infoToo) return;
        // A string_view need not end in a zero byte, so the length is passed along; printf wants
        // it as an int.
        std::fprintf(out, "%.*s\n", static_cast<int>(stamped.size()), stamped.data());
    }
};

// In the window, at the watcher's speed: keys 1 to 4 play at 0.5x, 1x, 2x and 4x (frames of the
// recording per frame shown), Space holds it still; the recorded frames themselves never change.
// False when the watcher stopped it first (Escape, the window closed, the frame count ran out).
bool WatchInWindow(Engine::World& world, DesktopRunner& desktop, Engine::ReplayInput& player, const MissionRecorder::Playback& playback,
                   const GameOptions& options) {
    constexpr double kSpeeds[] = {0.5, 1.0, 2.0, 4.0};
    double speed = 1.0, owed = 0.0;
    bool held = false;
    auto* canvasObject = world.CreateGameObject("ReplayCanvas");
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = 10;
    Engine::Text* label = MissionWidgets::Label(world, canvasObject->transform(), "", 24, {0.5f, 0}, {760, 40}, {0, 96},
                                                Engine::TextAnchor::MiddleCenter, MissionWidgets::kGold, "ReplaySpeed");
    // Counts pictures shown, not recorded frames: at 4x one picture stands for up to four frames
    // of the tape.
    uint64_t shown = 0;
    const auto start = std::chrono::steady_clock::now();
    while (!playback.finished && !player.finished() && !world.application().quitRequested()) {
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const Engine::InputEvent& e : player.live().events) {
            if (e.kind != Engine::InputEvent::Kind::KeyDown) continue;
            // Relies on the codes of the keys 1 to 4 following one another: key 3 gives k = 2,
            // which picks 2.0x. Other keys fall outside 0 to 3 and leave the speed alone.
            const int k = static_cast<int>(e.key) - static_cast<int>(Engine::KeyCode::Alpha1);
            if (k >= 0 && k < 4) speed = kSpeeds[k];
            if (e.key == Engine::KeyCode::Space) held = !held;
            if (e.key == Engine::KeyCode::Escape) return false;
        }
        label->text = fmt::format("REPLAY   {}   {:.1f}x      1: 0.5x   2: 1x   3: 2x   4: 4x   SPACE: hold", held ? "HELD" : "PLAYING", speed);
        // Counted runs (--frames, --screenshot) play one recorded frame a frame shown, as fast as it draws.
        owed += options.frames ? 1.0 : held ? 0.0 : speed;
        if (owed < 1.0) {
            // No world frame runs on this pass, so the window's input is polled here; otherwise
            // the Space that ends a hold would go unseen. The sleep keeps the wait from spinning.
            player.PollLive(now);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            continue;
        }
        // Plays the whole frames owed and keeps the fraction. At 0.5x the debt goes 0.5, 1.0, so
        // every second pass plays one frame; at 4x one pass plays four. The end is tested before
        // each frame, so a fast speed does not run past it.
        for (; owed >= 1.0 && !playback.finished && !player.finished(); owed -= 1.0) world.Frame(player.nextSeconds());
        ++shown;
        // Saved before Present, while the picture just drawn is still the current one, as
        // DesktopRunner::Run does.
        if (!options.screenshot.empty() && options.frames && shown == *options.frames) desktop.SaveScreenshot(options.screenshot);
        desktop.platform().Present();
        if (options.frames && shown >= *options.frames) return playback.finished;
    }
    // A tape that ran out also counts as watched to the end, so that RunReplay goes on to report
    // it as a divergence.
    return playback.finished || player.finished();
}

// A missing key gives empty text instead of an error, so callers can print or compare the result
// directly.
std::string Info(const Engine::ReplayFile& replay, const std::string& key) {
    const auto it = replay.info.find(key);
    return it == replay.info.end() ? std::string() : it->second;
}

} // namespace

// Returns 2 when the file cannot be read, decoded or matched to this game version, 1 when the
// playback diverged, and 0 when it matched or the watcher stopped it. A nonzero exit status set by
// the application is passed on before the comparison.
int RunReplay(const GameOptions& options) {
    const std::string name = options.replay.string();
    std::ifstream in(options.replay, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "contrail: --replay: cannot read %s\n", name.c_str());
        return 2;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    Engine::ReplayRead read = Engine::ReplayFile::Decode(bytes.str());
    if (!read.file) {
        std::fprintf(stderr, "contrail: --replay: %s is %s: %s\n", name.c_str(),
                     read.refusal == Engine::ReplayRead::Refusal::OtherFormat ? "from another version of the game" : "damaged",
                     read.why.c_str());
        return 2;
    }
    // Shared and const from here on: the playback record and the input tape both keep it alive.
    auto replay = std::make_shared<const Engine::ReplayFile>(std::move(*read.file));
    if (Info(*replay, MissionRecorder::kGame) != CONTRAIL_VERSION) {
        std::fprintf(stderr, "contrail: --replay: %s is from another version of the game (recorded by Contrail %s, this is %s)\n",
                     name.c_str(), Info(*replay, MissionRecorder::kGame).c_str(), CONTRAIL_VERSION);
        return 2;
    }

    auto warnings = std::make_shared<LineSink>(stderr, false);
    Engine::Debug::AddSink(warnings);
    std::shared_ptr<LineSink> log;
    if (options.logTarget == "-") Engine::Debug::AddSink(log = std::make_shared<LineSink>(stdout, true));
    // Undoes the global hooks on every return path. It is declared before the world, so it is
    // destroyed after it and the sinks still receive what the world logs while shutting down. The
    // log entry is null unless the target is "-".
    struct Unhook {
        std::vector<std::shared_ptr<LineSink>> sinks;
        ~Unhook() {
            for (auto& s : sinks) if (s) Engine::Debug::RemoveSink(s);
            MissionRecorder::playback.reset();
        }
    } unhook{{warnings, log}};

    // The save as it was when the mission began, in memory: watching changes nothing of the player's.
    auto store = std::make_unique<Engine::MemoryPreferenceStore>();
    for (const Engine::PrefEntry& e : replay->preferences) {
        // Whatever is neither an int nor a float is taken as a string; a further value type would
        // make std::get throw here.
        if (const auto* i = std::get_if<int32_t>(&e.value)) store->SetInt(e.key, *i);
        else if (const auto* f = std::get_if<float>(&e.value)) store->SetFloat(e.key, *f);
        else store->SetString(e.key, std::get<std::string>(e.value));
    }
    Engine::CrashReporter::SetDataFolder(options.dataDir);
    Engine::WorldOptions worldOptions;
    worldOptions.preferences = std::move(store);
    Engine::World world(std::move(worldOptions));
    RegisterGameScenes(world);
    // Declared after the world so that it is destroyed first, since it holds a reference to the
    // world.
    std::unique_ptr<DesktopRunner> desktop;
    if (WantsWindow(options)) {
        std::string error;
        desktop = DesktopRunner::Open(world, options, error);
        if (!desktop) Engine::Debug::LogWarning(fmt::format("No window ({}): playing the replay headless", error));
    }
    // A failed Open leaves the world untouched, so the headless modules can still be installed in
    // it.
    if (!desktop) Engine::HeadlessPlatform::Install(world);
    Engine::AdSimSettings ads;
    ads.closeWhenDone = true;
    world.AddModule(std::make_unique<Engine::SimulatedAdMediation>(std::move(ads)));

    Engine::Debug::Log(fmt::format("Replay {}: mission {}, {} frames, recorded {} with {} kills and {} coins (state {})", name,
                                   Info(*replay, MissionRecorder::kLevel), replay->tape.frames.size(),
                                   Info(*replay, MissionRecorder::kOutcome), Info(*replay, MissionRecorder::kKills),
                                   Info(*replay, MissionRecorder::kCoins), Info(*replay, MissionRecorder::kHash)));
    {
        Engine::World::BuildScope scope(world);
        BuildPersistentObjects(world);
    }
    world.Frame(kSetUpFrame);   // the persistent objects start, as they had long before the mission

    auto playback = std::make_shared<MissionRecorder::Playback>();
    playback->replay = replay;
    MissionRecorder::playback = playback;
    auto* input = world.GetModule<Engine::InputModule>();
    // Points at the tape inside the replay but shares ownership of the whole replay, so the tape
    // cannot outlive its data.
    auto tapeOwner = std::shared_ptr<const Engine::InputTape>(replay, &replay->tape);
    // The input module takes ownership below; this raw pointer stays usable only while that
    // backend is installed.
    auto* player = new Engine::ReplayInput(tapeOwner);
    // The window's own input stays live beside the tape: the watcher sets the speed with it.
    auto device = input->ReplaceBackend(std::unique_ptr<Engine::InputBackend>(player));
    // The device comes out only when something replaces it, so a first player takes its place and
    // a second one is then built around the device. The second swap discards the first player,
    // hence player is pointed at the new one beforehand.
    if (desktop) {
        player = new Engine::ReplayInput(tapeOwner, std::move(device));
        input->ReplaceBackend(std::unique_ptr<Engine::InputBackend>(player));
    }
    input->Forget();
    // Captures the pointer by value, so it must be set after the last swap; taken earlier, it
    // would refer to the discarded player.
    world.frameLength = [player](double) { return player->nextSeconds(); };
    player->deliverUi = [&world](const Engine::UiPointerEvent& e) { Engine::UiSystem::Of(world).DeliverPointer(e, false); };
    // The window's own clicks stay out of the mission's UI: only the recorded ones reach it.
    Engine::UiSystem::Of(world).liveBlocked = true;
    // Random state and clock are restored after the set-up frame, which may have moved both, and
    // right before the load, so the mission starts from the recorded values.
    world.random().SetState(replay->random);
    world.RestoreClock(replay->clock);
    world.LoadSceneNow("GamePlay");

    if (desktop) {
        if (!WatchInWindow(world, *desktop, *player, *playback, options)) {
            std::printf("Replay stopped by the watcher after %zu of %zu frames (not checked)\n", player->next(), replay->tape.frames.size());
            return 0;
        }
    } else {
        while (!playback->finished && !player->finished() && !world.application().quitRequested()) world.Frame(player->nextSeconds());
    }
    if (const int status = world.application().exitStatus(); status != 0) return status;

    const std::string keys[] = {MissionRecorder::kOutcome, MissionRecorder::kKills, MissionRecorder::kCoins, MissionRecorder::kHash};
    std::string differences;
    for (const std::string& key : keys) {
        const std::string recorded = Info(*replay, key);
        const auto it = playback->result.find(key);
        // A result the playback never stored shows up as "(nothing)" and so as a difference, not
        // as a silent match.
        const std::string played = it == playback->result.end() ? "(nothing)" : it->second;
        if (recorded != played) differences += fmt::format("{}{} {} recorded, {} played", differences.empty() ? "" : "; ", key, recorded, played);
    }
    const auto& r = playback->result;
    auto got = [&](const std::string& key) {
        const auto it = r.find(key);
        return it == r.end() ? std::string("?") : it->second;
    };
    // Replaces any list of differing values: results of an unfinished recording say nothing
    // useful, and even matching ones must not pass.
    if (!playback->finished) differences = "the replay's input ran out before the mission's recording ended";
    if (!differences.empty()) {
        std::fprintf(stderr, "contrail: --replay: %s diverged after %zu of %zu frames: %s\n", name.c_str(), player->next(),
                     replay->tape.frames.size(), differences.c_str());
        return 1;
    }
    const std::string line = fmt::format("Replay matches: mission {} {}, {} kills, {} coins, state {} after {} frames",
                                         Info(*replay, MissionRecorder::kLevel), got(MissionRecorder::kOutcome), got(MissionRecorder::kKills),
                                         got(MissionRecorder::kCoins), got(MissionRecorder::kHash), replay->tape.frames.size());
    Engine::Debug::Log(line);
    // With the log on standard output the line has already been printed there, so it is printed
    // here only without one.
    if (!log) std::printf("%s\n", line.c_str());
    return 0;
}
