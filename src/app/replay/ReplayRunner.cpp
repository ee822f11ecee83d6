/*
 * Runs a recorded mission without a screen and tells by its exit code whether it ends as it did
 * when recorded. RunReplay decodes the file, builds a World on the recorded preferences and runs
 * one set-up frame, then puts the taped input, random state and clock in place and loads the
 * mission. Frames run until the playback is marked finished, the tape ends or the application
 * quits, and the results are compared key by key. It returns 0 for a match, 1 for a divergence, 2
 * for a file it cannot use, or the application's own non-zero status.
 */
#include "app/replay/ReplayRunner.h"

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
#include "scenes/BootScene.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr double kSetUpFrame = 1.0 / 60.0;

struct LineSink : Engine::LogSink {
    FILE* out;
    bool infoToo;
    LineSink(FILE* out_, bool infoToo_) : out(out_), infoToo(infoToo_) {}
    // The text is a string_view and need not end in a zero byte, so its length is passed to the
    // format.
    void Write(Engine::LogLevel level, double, std::string_view, std::string_view stamped) override {
        if (level == Engine::LogLevel::Info && !infoToo) return;
        std::fprintf(out, "%.*s\n", static_cast<int>(stamped.size()), stamped.data());
    }
};

// A missing key reads as an empty string, so callers cannot tell it from a key stored empty.
std::string Info(const Engine::ReplayFile& replay, const std::string& key) {
    const auto it = replay.info.find(key);
    return it == replay.info.end() ? std::string() : it->second;
}

} // namespace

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
    // An empty file member means refusal; read.refusal and read.why then say which kind and the
    // reason.
    if (!read.file) {
        std::fprintf(stderr, "contrail: --replay: %s is %s: %s\n", name.c_str(),
                     read.refusal == Engine::ReplayRead::Refusal::OtherFormat ? "from another version of the game" : "damaged",
                     read.why.c_str());
        return 2;
    }
    auto replay = std::make_shared<const Engine::ReplayFile>(std::move(*read.file));
    // The tape holds input, not outcomes, so it leads to the same result only when the same game
    // code plays it.
    if (Info(*replay, MissionRecorder::kGame) != CONTRAIL_VERSION) {
        std::fprintf(stderr, "contrail: --replay: %s is from another version of the game (recorded by Contrail %s, this is %s)\n",
                     name.c_str(), Info(*replay, MissionRecorder::kGame).c_str(), CONTRAIL_VERSION);
        return 2;
    }

    auto warnings = std::make_shared<LineSink>(stderr, false);
    Engine::Debug::AddSink(warnings);
    std::shared_ptr<LineSink> log;
    // log stays null unless the target is "-"; the end of the function uses that to print the
    // result line just once.
    if (options.logTarget == "-") Engine::Debug::AddSink(log = std::make_shared<LineSink>(stdout, true));
    // Undoes the global hooks on every return from here on. It is declared before the world and so
    // destroyed after it, which keeps the sinks listening while the world is torn down. The null
    // test is for a log that was never opened.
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
        if (const auto* i = std::get_if<int32_t>(&e.value)) store->SetInt(e.key, *i);
        else if (const auto* f = std::get_if<float>(&e.value)) store->SetFloat(e.key, *f);
        else store->SetString(e.key, std::get<std::string>(e.value));
    }
    Engine::CrashReporter::SetDataFolder(options.dataDir);
    Engine::WorldOptions worldOptions;
    worldOptions.preferences = std::move(store);
    Engine::World world(std::move(worldOptions));
    RegisterGameScenes(world);
    Engine::HeadlessPlatform::Install(world);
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
    // Points at the tape but shares ownership of the whole replay, so the tape lives as long as
    // its reader does.
    auto tapeOwner = std::shared_ptr<const Engine::InputTape>(replay, &replay->tape);
    auto* player = new Engine::ReplayInput(tapeOwner);
    // The input module owns the player from here. The raw pointer is used up to the last message,
    // so the backend must not be replaced again during the run.
    input->ReplaceBackend(std::unique_ptr<Engine::InputBackend>(player));
    input->Forget();
    // The frame's own length is ignored in favour of the taped one, since steps of another length
    // would move the simulation differently.
    world.frameLength = [player](double) { return player->nextSeconds(); };
    // Set after the set-up frame and just before the load, so that neither the random numbers nor
    // the time used by that frame shift the mission's start.
    world.random().SetState(replay->random);
    world.RestoreClock(replay->clock);
    world.LoadSceneNow("GamePlay");

    while (!playback->finished && !player->finished() && !world.application().quitRequested())
        world.Frame(player->nextSeconds());
    // A failure reported by the application itself takes precedence over the comparison.
    if (const int status = world.application().exitStatus(); status != 0) return status;

    const std::string keys[] = {MissionRecorder::kOutcome, MissionRecorder::kKills, MissionRecorder::kCoins, MissionRecorder::kHash};
    std::string differences;
    for (const std::string& key : keys) {
        const std::string recorded = Info(*replay, key);
        const auto it = playback->result.find(key);
        const std::string played = it == playback->result.end() ? "(nothing)" : it->second;
        // Every differing key is listed, joined by semicolons: a recorded 5 against a played 4
        // adds the key and "5 recorded, 4 played". A result never set reads "(nothing)".
        if (recorded != played) differences += fmt::format("{}{} {} recorded, {} played", differences.empty() ? "" : "; ", key, recorded, played);
    }
    const auto& r = playback->result;
    auto got = [&](const std::string& key) {
        const auto it = r.find(key);
        return it == r.end() ? std::string("?") : it->second;
    };
    // An unfinished mission has no final results worth comparing, so this replaces the list made
    // above.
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
    // With the log on standard output the line has already appeared there.
    if (!log) std::printf("%s\n", line.c_str());
    return 0;
}
