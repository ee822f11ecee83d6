#pragma once
// The headless audio backend: plays nothing and records what it is told, so tests and headless runs
// can read what was heard, where and how loud. It keeps at least the last kRecordLimit records (at
// most twice that), so a long headless run does not grow without end.

#include "platform/audio/AudioBackend.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class World;

class NullAudio : public AudioBackend {
public:
    struct Record {
        enum class Kind { Start, Pause, Resume, Stop, Finish };
        Kind kind;
        uint64_t voice;
        std::string clip;
        std::string source;
        Vector3 position;   // world position when it happened
        float volume;       // the voice's gain when it happened
        bool loop;
        bool spatial;
    };
    // A voice that has started and not stopped.
    struct Voice {
        AudioVoice desc;    // volume and position as last changed
        bool paused = false;
    };

    // The recorder of `world`'s audio module, adding a module with a recorder when the world has
    // none; nullptr (and a log line) when its audio module has another backend.
    static NullAudio* Install(World& world);

    void Start(const AudioVoice& voice) override;
    void Change(uint64_t voice, float volume, const Vector3& position, float pitch) override;
    void Pause(uint64_t voice) override;
    void Resume(uint64_t voice) override;
    void Stop(uint64_t voice, AudioStopReason reason) override;
    void SetListener(const Vector3& position, const Quaternion&) override { _listener = position; }

    static constexpr size_t kRecordLimit = 16384;

    // The records kept, oldest first.
    const std::vector<Record>& records() const { return _records; }
    // How many of the oldest records have been let go.
    uint64_t droppedRecords() const { return _droppedRecords; }
    // Records of one kind, optionally only those of the clip named `clip`.
    std::vector<Record> Find(Record::Kind kind, std::string_view clip = {}) const;
    int Count(Record::Kind kind, std::string_view clip = {}) const;
    // Started and neither paused nor stopped, in the order they started.
    std::vector<AudioVoice> Audible() const;
    const std::map<uint64_t, Voice>& voices() const { return _voices; }
    const Vector3& listener() const { return _listener; }
    void ClearRecords() { _records.clear(); }

private:
    void Note(Record::Kind kind, const Voice& voice);

    std::vector<Record> _records;
    uint64_t _droppedRecords = 0;
    std::map<uint64_t, Voice> _voices;   // ids grow, so this is start order
    Vector3 _listener;
};

} // namespace Engine
