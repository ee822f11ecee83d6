#pragma once
// Sound for one world: the voices that play, their timing (unscaled time, see AudioSource.h), the
// global pause and volume, the active listener and the gains, all decided here and handed to an
// AudioBackend that renders them. Voices advance at the end of every frame.
//
// Ducking: while a source with ducksMusic plays, every Music voice is turned down to kDuckGain at
// once, and let back up over kDuckRelease seconds once the last such sound has ended (unscaled
// time, like all playback).

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/EngineModule.h"
#include "platform/runtime/Ref.h"

#include <memory>
#include <vector>

namespace Engine {

class AudioListener;

class AudioModule : public EngineModule {
public:
    explicit AudioModule(std::unique_ptr<AudioBackend> backend);

    // The audio module of the current world, or nullptr.
    static AudioModule* Current();

    AudioBackend& backend() { return *_backend; }
    void OnAttach(World& world) override { _world = &world; }
    void EndFrame() override;

    bool paused() const { return _paused; }
    void SetPaused(bool paused);
    float volume() const { return _volume; }
    void SetVolume(float volume);
    float groupVolume(AudioGroup group) const { return _groupVolumes[static_cast<int>(group)]; }
    void SetGroupVolume(AudioGroup group, float volume);

    // The listener sounds are heard by: the enabled one created first, or nullptr.
    AudioListener* activeListener() const;
    size_t voiceCount() const { return _voices.size(); }

    static constexpr float kDuckGain = 0.35f;
    static constexpr float kDuckRelease = 0.4f;    // seconds
    float duck() const { return _duck; }           // the Music group's ducking factor now, kDuckGain..1

    // The gain of a distance, before spatial blend; see AudioSource.h.
    static float Rolloff(AudioRolloffMode mode, float distance, float minDistance, float maxDistance);

private:
    friend class AudioSource;

    struct Voice {
        uint64_t id;
        Ref<AudioSource> source;
        uint64_t sourceSerial;
        AudioClipRef clip;
        float scale;          // the one-shot's volume scale (1 for the clip)
        bool main;            // the source's clip rather than a one-shot
        bool loop;
        double position = 0.0;   // seconds into the clip
        double lastTick;         // unscaled time the position was last brought up to
        bool started = false;    // the backend knows it (false while held back by the global pause)
        bool sourcePaused = false;
        float sentVolume = -1.0f;
        Vector3 sentPosition;
        float sentPitch = 1.0f;
    };

    // Calls from AudioSource and AudioListener.
    void Play(AudioSource& source);
    void PlayOneShot(AudioSource& source, const AudioClipRef& clip, float scale);
    void Stop(AudioSource& source);
    void SetSourcePaused(AudioSource& source, bool paused);
    const Voice* MainVoice(const AudioSource& source) const;
    void MarkTemporary(AudioSource& source) { _temporary.emplace_back(&source); }

    double Now() const;
    void Advance();
    bool Running(const Voice& v) const { return v.started && !v.sourcePaused && !_paused; }
    uint64_t StartVoice(AudioSource& source, AudioClipRef clip, float scale, bool main);
    void SendStart(Voice& v);
    void StopVoice(Voice& v, AudioStopReason reason);
    float GainOf(const AudioSource& source, float scale, const AudioListener* listener) const;
    void DestroyFinishedTemporaries();
    void UpdateDuck();

    std::unique_ptr<AudioBackend> _backend;
    World* _world = nullptr;
    std::vector<Voice> _voices;
    std::vector<Ref<AudioSource>> _temporary;     // sources of PlayClipAtPoint
    bool _paused = false;
    float _volume = 1.0f;
    float _groupVolumes[2] = {1.0f, 1.0f};
    bool _warnedNoListener = false;
    float _duck = 1.0f;
    double _duckTime = -1.0;   // unscaled time of the last ducking update (-1: none yet)
};

} // namespace Engine
