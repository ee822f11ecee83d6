#pragma once
// The boundary between the audio module and a sound device (SDL on the desktop, a recorder in
// headless runs and tests). The module decides what plays, when, for how long and how loud; a
// backend only renders voices: it is told when each starts, changes, pauses, resumes and stops.

#include "platform/audio/AudioClip.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <string>

namespace Engine {

// One sound being played: a source's clip or one of its one-shots.
struct AudioVoice {
    uint64_t id = 0;        // unique for the process
    AudioClipRef clip;
    std::string source;     // the playing object's name
    Vector3 position;       // world position of the source (the point, for a sound played at a point)
    bool spatial = false;   // heard from its position (spatial blend above 0)
    float volume = 1.0f;    // the final gain, 0..1: everything the module applies, multiplied
    float pitch = 1.0f;     // playback rate
    bool loop = false;
};

enum class AudioStopReason {
    Stopped,    // stopped by the game, or replaced by a new Play of its source
    Finished    // a clip that does not loop reached its end
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Start(const AudioVoice& voice) = 0;
    // The gain, position or pitch of a started voice changed.
    virtual void Change(uint64_t voice, float volume, const Vector3& position, float pitch) = 0;
    virtual void Pause(uint64_t voice) = 0;
    virtual void Resume(uint64_t voice) = 0;
    virtual void Stop(uint64_t voice, AudioStopReason reason) = 0;
    // Where the ears are, for panning; called once per frame while a listener exists.
    virtual void SetListener(const Vector3& /*position*/, const Quaternion& /*rotation*/) {}
};

} // namespace Engine
