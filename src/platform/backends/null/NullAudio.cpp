/*
 * Keeps a table of started voices and a log of what happened to them, without making a sound.
 * Start, Pause, Resume and Stop log through Note, which copies the voice's state at that moment.
 * Change touches only the table, so new values first appear in the voice's next record. Find and
 * Count read the log, Audible the table.
 */
#include "platform/backends/null/NullAudio.h"

#include "platform/audio/AudioModule.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/World.h"

#include <algorithm>

namespace Engine {

NullAudio* NullAudio::Install(World& world) {
    if (AudioModule* existing = world.GetModule<AudioModule>()) {
        // A second Install on the same world returns the recorder already there, with its log
        // intact.
        auto* recorder = dynamic_cast<NullAudio*>(&existing->backend());
        if (!recorder) Debug::LogError("NullAudio::Install: the world already plays through another audio backend");
        return recorder;
    }
    auto backend = std::make_unique<NullAudio>();
    // Taken before the move; the module owns the recorder from then on.
    NullAudio* recorder = backend.get();
    world.AddModule(std::make_unique<AudioModule>(std::move(backend)));
    return recorder;
}

void NullAudio::Note(Record::Kind kind, const Voice& v) {
    // Past twice the limit, the older half goes in one move: each record is moved at most once
    // per limit's worth of records, and a long run's memory stays flat.
    if (_records.size() >= 2 * kRecordLimit) {
        // At 32768 records the oldest 16384 go, leaving 16384 before the new one is added.
        _records.erase(_records.begin(), _records.end() - static_cast<std::ptrdiff_t>(kRecordLimit));
        _droppedRecords += kRecordLimit;
    }
    _records.push_back({kind, v.desc.id, v.desc.clip ? v.desc.clip->name() : std::string(), v.desc.source,
                        v.desc.position, v.desc.volume, v.desc.loop, v.desc.spatial});
}

void NullAudio::Start(const AudioVoice& voice) {
    // An id that is still in the table is overwritten and unpaused rather than added twice.
    Voice& v = _voices[voice.id];
    v.desc = voice;
    v.paused = false;
    Note(Record::Kind::Start, v);
}

void NullAudio::Change(uint64_t voice, float volume, const Vector3& position, float pitch) {
    auto it = _voices.find(voice);
    // Calls for a voice that never started or has already stopped are ignored, here and in the
    // methods below.
    if (it == _voices.end()) return;
    it->second.desc.volume = volume;
    it->second.desc.position = position;
    it->second.desc.pitch = pitch;
}

void NullAudio::Pause(uint64_t voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    it->second.paused = true;
    Note(Record::Kind::Pause, it->second);
}

void NullAudio::Resume(uint64_t voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    it->second.paused = false;
    Note(Record::Kind::Resume, it->second);
}

void NullAudio::Stop(uint64_t voice, AudioStopReason reason) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    // The record is made first because it copies from the entry erased next.
    Note(reason == AudioStopReason::Finished ? Record::Kind::Finish : Record::Kind::Stop, it->second);
    _voices.erase(it);
}

std::vector<NullAudio::Record> NullAudio::Find(Record::Kind kind, std::string_view clip) const {
    std::vector<Record> found;
    for (const Record& r : _records)
        if (r.kind == kind && (clip.empty() || r.clip == clip)) found.push_back(r);
    return found;
}

int NullAudio::Count(Record::Kind kind, std::string_view clip) const {
    return static_cast<int>(std::count_if(_records.begin(), _records.end(), [&](const Record& r) {
        // An empty name matches every clip, so records of voices without a clip cannot be asked
        // for separately.
        return r.kind == kind && (clip.empty() || r.clip == clip);
    }));
}

std::vector<AudioVoice> NullAudio::Audible() const {
    std::vector<AudioVoice> audible;
    for (const auto& [id, v] : _voices)
        if (!v.paused) audible.push_back(v.desc);
    return audible;
}

} // namespace Engine
