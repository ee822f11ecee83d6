#pragma once
// The desktop audio backend: a small software mixer behind an SDL audio device (stereo float at
// 48 kHz). The audio module decides what plays and how loud; this renders its voices: resampled
// from each clip's rate by linear interpolation, at the voice's gain, panned by where a spatial
// voice is relative to the listener (constant power, so a sound straight ahead is as loud as a flat
// one), with gain changes ramped over one mixing block so they do not click. The mix then goes
// through a limiter: a busy fight with everything at once is turned down smoothly, never past
// kCeiling (1 dB under full scale), and comes back up over kLimiterRelease.
//
// Threads: the game thread calls the AudioBackend operations, SDL's audio thread calls Mix through
// the device callback; one mutex guards the voices and the listener.
//
// A machine without a sound device (or SDL_AUDIODRIVER naming none that works) gets a silent
// backend: it says so once in the log and keeps track of voices all the same.
//
// For measuring the mix: with CONTRAIL_AUDIO_CUES naming a file, every voice started is written
// there as one line, "frame clip seconds volume pitch source", where frame counts the stereo
// frames mixed before the voice began. Together with a recording of the device's output (SDL's
// `disk` driver) it tells which sound is where; scripts/sound-report reads the two.

#include "platform/audio/AudioBackend.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace Engine {

class SdlAudio : public AudioBackend {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr float kCeiling = 0.891f;        // -1 dBFS
    static constexpr float kLimiterRelease = 0.25f;  // seconds to recover most of the way

    // `openDevice` false: no device at all, for mixing by hand (tests, tools).
    explicit SdlAudio(bool openDevice = true);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const { return _device != 0; }
    int sampleRate() const { return _rate; }

    void Start(const AudioVoice& voice) override;
    void Change(uint64_t voice, float volume, const Vector3& position, float pitch) override;
    void Pause(uint64_t voice) override;
    void Resume(uint64_t voice) override;
    void Stop(uint64_t voice, AudioStopReason reason) override;
    void SetListener(const Vector3& position, const Quaternion& rotation) override;

    // Mixes `frames` interleaved stereo frames into `out` (overwriting it), as the device does.
    void Mix(float* out, int frames);
    size_t voiceCount() const;

private:
    struct Voice {
        AudioClipRef clip;
        double cursor = 0.0;    // in clip samples
        float volume = 1.0f;
        float pitch = 1.0f;
        Vector3 position;
        bool spatial = false;
        bool loop = false;
        bool paused = false;
        bool ended = false;     // a clip that does not loop ran out; the module stops it soon
        float gainLeft = -1.0f, gainRight = -1.0f;   // last block's, for ramping (-1: none yet)
    };
    static void Callback(void* self, uint8_t* stream, int length);
    void TargetGains(const Voice& v, float& left, float& right) const;
    void Limit(float* out, int frames);

    mutable std::mutex _mutex;
    std::unordered_map<uint64_t, Voice> _voices;
    uint64_t _framesMixed = 0;
    float _limiterGain = 1.0f;
    std::FILE* _cues = nullptr;
    Vector3 _listenerPosition;
    Quaternion _listenerRotation = Quaternion::identity;
    uint32_t _device = 0;
    int _rate = kSampleRate;
    bool _subsystem = false;
};

} // namespace Engine
