/*
 * Captures a mission as its starting state plus one tape frame per input poll, or counts polls
 * while a replay plays. BeginScene installs the listeners, LateUpdate refreshes the figures and
 * decides when to stop, and Finish completes the recording and passes it to the writer. The poll
 * callbacks share the tape and the counter with the component through shared pointers. Recording
 * and playback both take their results from Figures, which makes the two comparable.
 */
#include "level/MissionRecorder.h"

#include "core/Preferences.h"
#include "level/GameManager.h"
#include "level/MissionStars.h"
#include "level/Statistics.h"
#include "platform/input/InputModule.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>

#include <cstring>

namespace {

// Mixes bytes in one at a time, xor first and then multiply, so the order of the Add calls is part
// of the result. Add hashes the raw bytes of a value: 0.0 and -0.0 differ, and a type with padding
// would bring in undefined bytes.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    template <class T> void Add(const T& v) { Bytes(&v, sizeof v); }
};

int Coins() {
    const Preferences* p = Preferences::Instance();
    return p ? p->Score() : 0;
}

// Completion is tested before loss, so a mission with both flags set counts as won or skipped.
std::string Outcome() {
    const GameManager* flow = GameManager::Instance();
    if (!flow) return "flying";
    if (flow->isCompleted) return flow->completedByAdvert ? "skipped" : "won";
    return flow->isOver ? "lost" : "flying";
}

} // namespace

uint64_t MissionRecorder::StateHash(Engine::World& world) {
    Hasher h;
    h.Add(world.random().state());
    h.Add(world.time());
    // The order of the tags, and of the objects found under each, affects the hash. Changing
    // either makes older recordings disagree with a fresh playback.
    for (const char* tag : {"Player", "Enemy", "Targets", "Base"})
        for (Engine::GameObject* g : world.FindGameObjectsWithTag(tag)) {
            const Engine::Vector3 p = g->transform().position();
            const Engine::Quaternion q = g->transform().rotation();
            // Components are added one by one, so only these seven numbers count, whatever else
            // the two types may hold.
            h.Add(p.x), h.Add(p.y), h.Add(p.z), h.Add(q.x), h.Add(q.y), h.Add(q.z), h.Add(q.w);
        }
    if (const Statistics* hud = Statistics::instance.get()) {
        h.Add(hud->KillEnemyCount);
        h.Add(hud->health);
        h.Add(hud->TimerCount);
    }
    h.Add(Coins());
    return h.h;
}

std::map<std::string, std::string> MissionRecorder::Figures(Engine::World& world, int startCoins) {
    const Statistics* hud = Statistics::instance.get();
    return {{kOutcome, Outcome()},
            {kKills, std::to_string(hud ? hud->KillEnemyCount : 0)},
            {kCoins, std::to_string(Coins() - startCoins)},
            {kHash, fmt::format("{:016x}", StateHash(world))}};
}

Engine::Ref<MissionRecorder> MissionRecorder::_current;

MissionRecorder* MissionRecorder::Current() { return _current.get(); }

MissionRecorder::MissionRecorder() { Receive("btn_WatchReplay", &MissionRecorder::btn_WatchReplay); }

void MissionRecorder::btn_WatchReplay() {
    if (playback || !onWatch) return;
    // The recording has to be complete and with the writer before onWatch asks for it to be
    // played. If the tail after the outcome had already run out, Finish has been called and is not
    // repeated.
    if (!_finished) Finish();
    onWatch();
}

void MissionRecorder::BeginScene(Engine::World& world) {
    auto* recorder = world.CreateGameObject("MissionRecorder")->AddComponent<MissionRecorder>();
    _current = recorder;
    recorder->_startCoins = Coins();
    // Held by shared pointer because the poll callback keeps its own copy and can count without
    // touching the component.
    recorder->_polled = std::make_shared<size_t>(0);
    auto* input = world.GetModule<Engine::InputModule>();
    if (!input) return;
    if (playback) {
        input->onPoll = [polled = recorder->_polled](const Engine::InputPoll&) { ++*polled; };
        return;
    }
    auto replay = std::make_shared<Engine::ReplayFile>();
    // The starting state is taken before the scene is built, since building it could draw random
    // numbers or change the save, and a playback would then start from a different point.
    replay->preferences = world.preferences().Entries();
    replay->random = world.random().state();
    replay->clock = world.clockState();
    replay->info[kGame] = CONTRAIL_VERSION;
    const Preferences* p = Preferences::Instance();
    replay->info[kLevel] = std::to_string(p ? p->Level() : Engine::PlayerPrefs::GetInt("Level", 1));
    replay->info[kQuiet] = input->Quiet() ? "yes" : "no";
    recorder->_replay = replay;
    // The presses the device's router hands straight to the UI go with the poll they came in.
    auto pointers = std::make_shared<std::vector<Engine::UiPointerEvent>>();
    Engine::UiSystem::Of(world).onPointer = [pointers](const Engine::UiPointerEvent& e) { pointers->push_back(e); };
    // One tape frame per poll, with the frame's unscaled time beside its input. The callback holds
    // the world by reference, so it must be removed before the world goes; StopListening does
    // that.
    input->onPoll = [replay, pointers, polled = recorder->_polled, &world](const Engine::InputPoll& poll) {
        replay->tape.frames.push_back({world.unscaledDeltaTime(), poll});
        replay->tape.frames.back().poll.uiPointers = std::move(*pointers);
        // A moved-from vector has no guaranteed contents, so it is emptied explicitly before it
        // collects the next poll's presses.
        pointers->clear();
        ++*polled;
    };
}

void MissionRecorder::StopListening() {
    // Both lookups can come back empty, for instance when this runs from OnDestroy, so each
    // listener is cleared only if its owner is there.
    if (auto* input = Engine::InputModule::Current()) input->onPoll = nullptr;
    if (Engine::World* world = Engine::World::Current())
        if (auto* ui = world->GetModule<Engine::UiSystem>()) ui->onPointer = nullptr;
}

void MissionRecorder::LateUpdate() {
    if (_finished) return;
    Engine::World& world = *Engine::World::Current();
    // Refreshed each frame because Finish may run from OnDestroy, when the scene's objects may no
    // longer be there to read.
    _last = Figures(world, _startCoins);
    if (playback) {
        // A tape of 600 frames is finished in the first LateUpdate after the 600th poll, so the
        // figures include the effect of the last input.
        if (*_polled < playback->replay->tape.frames.size()) return;
        playback->result = _last;
        playback->finished = true;
        _finished = true;
        return;
    }
    // A negative _outcomeAt means no outcome yet. An outcome first seen at 42.0 s ends the
    // recording in the first LateUpdate at 45.0 s or later.
    if (_outcomeAt < 0.0 && _last[kOutcome] != "flying") _outcomeAt = world.time();
    if (_outcomeAt >= 0.0 && world.time() - _outcomeAt >= kTail) Finish();
}

void MissionRecorder::OnDestroy() {
    StopListening();
    // A scene left in mid-flight still yields a recording, with "flying" as its outcome.
    if (!_finished && !playback) Finish();
}

void MissionRecorder::Finish() {
    // Marked first, since callers test this flag to keep the writer from being called twice.
    _finished = true;
    StopListening();
    if (!_replay || _replay->tape.frames.empty()) return;
    for (const auto& [key, value] : _last) _replay->info[key] = value;
    // No LateUpdate has run, so there are no figures; the outcome is the one entry filled in.
    if (_last.empty()) _replay->info[kOutcome] = "flying";
    double seconds = 0.0;
    // The length is the sum of unscaled frame times, so it can differ from game time: 600 frames
    // of 1/60 s give "10.0".
    for (const auto& frame : _replay->tape.frames) seconds += frame.seconds;
    _replay->info[kSeconds] = fmt::format("{:.1f}", seconds);
    if (const MissionStars* stars = Engine::Object::FindObjectOfType<MissionStars>(); stars && stars->newBest()) _replay->info[kBest] = "yes";
    Engine::Debug::Log(fmt::format("Replay of mission {}: {} frames, {} with {} kills and {} coins (state {})", _replay->info[kLevel],
                                   _replay->tape.frames.size(), _replay->info[kOutcome], _replay->info[kKills], _replay->info[kCoins],
                                   _replay->info[kHash]));
    if (writer) writer(*_replay);
}
