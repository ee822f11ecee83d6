#pragma once
// Every mission flown is recorded: where it started (the save, the random generator, the clock) and
// the input of every frame from there on, until a few seconds after its outcome or until the scene
// ends. The finished recording goes to the writer the game installed (a file in the data folder's
// replays/), with what the mission came to: its outcome, kills, coins earned and a hash of the
// final state.
//
// While a replay plays (`playback` set), the mission records nothing: the recorder counts the frames
// played and, after the last one, works out the same figures for the player to compare.

#include "platform/input/ReplayFile.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Engine {
struct InputTape;
class World;
}

class MissionRecorder : public Engine::Component {
public:
    // Seconds of game time recorded after the outcome, so a replay shows its result panel.
    static constexpr double kTail = 3.0;
    // Names in a replay's info.
    static inline const std::string kGame = "game", kLevel = "level", kOutcome = "outcome", kKills = "kills",
                                    kCoins = "coins", kHash = "hash", kSeconds = "seconds", kBest = "best", kQuiet = "quietStart";

    // Keeps a finished recording (the game's replays/ folder); none installed keeps nothing.
    using Writer = std::function<void(const Engine::ReplayFile& replay)>;
    static inline Writer writer;

    // A replay being played through the mission; the player reads `result` once `finished`.
    struct Playback {
        std::shared_ptr<const Engine::ReplayFile> replay;
        bool finished = false;
        std::map<std::string, std::string> result;
    };
    static inline std::shared_ptr<Playback> playback;

    // What WATCH REPLAY on a result panel asks for: the game plays the mission's replay (installed
    // by the game; none leaves the button doing nothing). The recording is finished first.
    static inline std::function<void()> onWatch;
    void btn_WatchReplay();

    MissionRecorder();
    // The recorder of the mission scene up now, once its builder has begun.
    static MissionRecorder* Current();

    // Called first by the mission scene's builder, before anything else of the scene exists: notes
    // the start and begins recording (or counting, in a playback).
    static void BeginScene(Engine::World& world);

    // The mission's figures as a replay states them: outcome ("won", "lost", "flying"), kills, coins
    // earned since the start, and the state hash.
    static std::map<std::string, std::string> Figures(Engine::World& world, int startCoins);
    // A hash of what the mission's outcome rests on: the random generator's state, the game time, the
    // jets' and targets' poses, the counters and the coins.
    static uint64_t StateHash(Engine::World& world);

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Finish();
    static void StopListening();

    std::shared_ptr<Engine::ReplayFile> _replay;   // the recording (none in a playback)
    std::shared_ptr<size_t> _polled;               // frames heard since the start
    int _startCoins = 0;
    double _outcomeAt = -1.0;
    bool _finished = false;
    std::map<std::string, std::string> _last;      // the figures at the last LateUpdate
    static Engine::Ref<MissionRecorder> _current;
};
