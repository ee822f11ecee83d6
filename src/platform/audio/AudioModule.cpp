/*
 * Keeps the list of playing voices, moves their positions along with unscaled time and tells the
 * backend about each change. Sources add and remove voices between frames; EndFrame then advances
 * them, updates ducking, ends finished ones and sends new gains, positions and pitches. A voice
 * can be in the list before the backend knows it, since one created during a global pause waits
 * until the pause lifts. Code that changes a pause state must call Advance first, because Running
 * decides whether the elapsed time counts.
 */
#include "platform/audio/AudioModule.h"

#include "platform/audio/AudioListener.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/runtime/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Engine {

namespace {
std::atomic<uint64_t> g_nextVoice{1};
}

AudioModule::AudioModule(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend)) {}

AudioModule* AudioModule::Current() {
    World* world = World::Current();
    return world ? world->GetModule<AudioModule>() : nullptr;
}

double AudioModule::Now() const { return _world ? _world->unscaledTime() : 0.0; }

float AudioModule::Rolloff(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
    // The floor keeps a minDistance of 0 from silencing the non-linear mode at each distance above
    // 0.
    const float lo = std::max(minDistance, 0.01f);
    const float hi = std::max(maxDistance, lo);
    if (distance <= lo) return 1.0f;
    if (mode == AudioRolloffMode::Linear) return hi > lo ? Mathf::Clamp01((hi - distance) / (hi - lo)) : 0.0f;
    // With a range of 1 to 500, distance 10 gives 0.1. Past 500 the gain stays at 0.002 instead of
    // reaching 0, unlike Linear.
    return lo / std::min(distance, hi);
}

AudioListener* AudioModule::activeListener() const {
    if (!_world) return nullptr;
    for (AudioListener* l : _world->FindObjectsOfType<AudioListener>())   // active ones, in creation order
        if (l->enabled()) return l;
    return nullptr;
}

float AudioModule::GainOf(const AudioSource& source, float scale, const AudioListener* listener) const {
    if (source.mute) return 0.0f;
    // Volume 0.8 under a global volume of 0.5 gives 0.4. With a rolloff of 0.1 and a blend of 0.5
    // the distance factor is 0.55, so the result is 0.22.
    float gain = Mathf::Clamp01(source.volume) * std::max(scale, 0.0f) * _volume * groupVolume(source.group);
    if (source.group == AudioGroup::Music) gain *= _duck;
    const float blend = Mathf::Clamp01(source.spatialBlend);
    if (blend > 0.0f && listener) {
        const float d = Vector3::Distance(source.transform().position(), listener->transform().position());
        gain *= Mathf::Lerp(1.0f, Rolloff(source.rolloffMode, d, source.minDistance, source.maxDistance), blend);
    }
    return gain;
}

// Brings every running voice's position up to now, so a change of state counts the time before it.
void AudioModule::Advance() {
    const double now = Now();
    for (Voice& v : _voices) {
        if (Running(v)) {
            // A voice whose source is gone advances at pitch 1, and a negative pitch holds the
            // position still.
            const AudioSource* s = v.source.get();
            v.position += (now - v.lastTick) * std::max(s ? s->pitch : 1.0f, 0.0f);
        }
        // Also set for voices that are not running, so the time spent paused is not added when
        // they resume.
        v.lastTick = now;
    }
}

void AudioModule::SendStart(Voice& v) {
    // The source must still exist here; SetPaused checks that before it starts a held-back voice.
    AudioSource& s = *v.source;
    const AudioListener* listener = activeListener();
    if (!listener && s.spatialBlend > 0.0f && !_warnedNoListener) {
        _warnedNoListener = true;
        Debug::LogWarning("No enabled audio listener: 3D sounds play without distance fall-off");
    }
    AudioVoice desc;
    desc.id = v.id;
    desc.clip = v.clip;
    desc.source = s.name();
    desc.position = s.transform().position();
    desc.spatial = s.spatialBlend > 0.0f;
    desc.volume = GainOf(s, v.scale, listener);
    desc.pitch = std::max(s.pitch, 0.0f);
    desc.loop = v.loop;
    v.started = true;
    // EndFrame compares against these sent values and calls Change when one differs.
    v.sentVolume = desc.volume;
    v.sentPosition = desc.position;
    v.sentPitch = desc.pitch;
    _backend->Start(desc);
}

uint64_t AudioModule::StartVoice(AudioSource& source, AudioClipRef clip, float scale, bool main) {
    Voice v{.id = g_nextVoice.fetch_add(1),
            .source = Ref<AudioSource>(&source),
            .sourceSerial = source.serial(),
            .clip = std::move(clip),
            .scale = scale,
            .main = main,
            .loop = main && source.loop,
            .lastTick = Now()};
    // During a global pause the voice is stored unstarted, and SetPaused(false) starts it.
    if (!_paused) SendStart(v);
    _voices.push_back(std::move(v));
    return _voices.back().id;
}

void AudioModule::StopVoice(Voice& v, AudioStopReason reason) {
    // A held-back voice is unknown to the backend, so no Stop is sent for it. The entry stays in
    // the list; callers remove it.
    if (v.started) _backend->Stop(v.id, reason);
    v.started = false;
}

void AudioModule::Play(AudioSource& source) {
    Advance();
    for (Voice& v : _voices)
        if (v.main && v.sourceSerial == source.serial()) StopVoice(v, AudioStopReason::Stopped);
    // Replaces the source's clip voice and leaves its one-shots playing. This keeps at most one
    // main voice per source, which MainVoice relies on.
    std::erase_if(_voices, [&](const Voice& v) { return v.main && v.sourceSerial == source.serial(); });
    StartVoice(source, source.clip, 1.0f, true);
}

void AudioModule::PlayOneShot(AudioSource& source, const AudioClipRef& clip, float scale) {
    // Unlike Play, a one-shot requested during the global pause is dropped, not held back.
    if (_paused) return;
    Advance();
    StartVoice(source, clip, scale, false);
}

void AudioModule::Stop(AudioSource& source) {
    for (Voice& v : _voices)
        if (v.sourceSerial == source.serial()) StopVoice(v, AudioStopReason::Stopped);
    std::erase_if(_voices, [&](const Voice& v) { return v.sourceSerial == source.serial(); });
}

void AudioModule::SetSourcePaused(AudioSource& source, bool paused) {
    // Must come before the flags change: the time played up to now still counts for voices about
    // to pause.
    Advance();
    for (Voice& v : _voices) {
        if (v.sourceSerial != source.serial() || v.sourcePaused == paused) continue;
        v.sourcePaused = paused;
        if (_paused) continue;   // the global pause already silences it; nothing changes at the device
        if (!v.started) {
            if (!paused) SendStart(v);   // held back by a global pause that lifted while this source was paused
        } else if (paused)
            _backend->Pause(v.id);
        else
            _backend->Resume(v.id);
    }
}

const AudioModule::Voice* AudioModule::MainVoice(const AudioSource& source) const {
    // The returned pointer leads into _voices, so use it before a voice is added or removed.
    for (const Voice& v : _voices)
        if (v.main && v.sourceSerial == source.serial()) return &v;
    return nullptr;
}

void AudioModule::SetPaused(bool paused) {
    if (paused == _paused) return;
    // Running reads _paused, so flipping it first would lose the time played since the last tick.
    Advance();
    _paused = paused;
    for (Voice& v : _voices) {
        // A voice paused through its source stays silent when the global pause lifts;
        // SetSourcePaused resumes or starts it later.
        if (v.sourcePaused) continue;
        if (paused) {
            if (v.started) _backend->Pause(v.id);
        } else if (!v.started) {
            if (v.source) SendStart(v);   // held back while paused: it starts now, from its beginning
        } else {
            _backend->Resume(v.id);
        }
    }
}

// Playing voices get the new volume at the next EndFrame, through GainOf.
void AudioModule::SetVolume(float volume) { _volume = Mathf::Clamp01(volume); }

void AudioModule::SetGroupVolume(AudioGroup group, float volume) {
    _groupVolumes[static_cast<int>(group) & 1] = Mathf::Clamp01(volume);
}

void AudioModule::UpdateDuck() {
    const double now = Now();
    // The first update has no earlier time and counts as 0 seconds. Release is linear: 0.1 s after
    // ducking ends, the factor has risen from 0.35 to 0.5125, and after 0.4 s it is 1.
    const float dt = _duckTime < 0.0 ? 0.0f : static_cast<float>(now - _duckTime);
    _duckTime = now;
    // The length test is needed because a voice that has just reached its end is still in the list
    // at this point.
    const bool ducking = std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) {
        const AudioSource* s = v.source.get();
        return s && s->ducksMusic && Running(v) && (v.loop || v.position < v.clip->length());
    });
    // Down at once (the device ramps the step over one block), back up gradually.
    if (ducking) _duck = kDuckGain;
    else _duck = std::min(1.0f, _duck + (1.0f - kDuckGain) * dt / kDuckRelease);
}

void AudioModule::EndFrame() {
    Advance();
    // Runs after Advance, whose positions it reads, and before the gains below, which use the new
    // duck factor.
    UpdateDuck();
    const AudioListener* listener = activeListener();
    if (listener) _backend->SetListener(listener->transform().position(), listener->transform().rotation());
    for (Voice& v : _voices) {
        AudioSource* s = v.source.get();
        if (!s) {
            StopVoice(v, AudioStopReason::Stopped);
            continue;
        }
        // Follows the source's setting, so clearing loop lets the clip end when it next reaches
        // its length.
        if (v.main) v.loop = s->loop;
        const double length = v.clip->length();
        if (!v.loop && v.position >= length) {
            StopVoice(v, AudioStopReason::Finished);
            v.source.Reset();   // marks it for removal below
            continue;
        }
        // Keeps the overshoot: position 8.1 in an 8-second loop becomes 0.1. The length test
        // avoids fmod by 0, which gives NaN.
        if (v.loop && length > 0.0 && v.position >= length) v.position = std::fmod(v.position, length);
        if (!v.started) continue;
        const float gain = GainOf(*s, v.scale, listener);
        const Vector3 position = s->transform().position();
        const float pitch = std::max(s->pitch, 0.0f);
        if (gain != v.sentVolume || position != v.sentPosition || pitch != v.sentPitch) {
            v.sentVolume = gain;
            v.sentPosition = position;
            v.sentPitch = pitch;
            _backend->Change(v.id, gain, position, pitch);
        }
    }
    // Comes before the temporaries are checked, since a voice left in the list would keep its
    // carrier alive for another frame.
    std::erase_if(_voices, [](const Voice& v) { return !v.source; });
    DestroyFinishedTemporaries();
}

void AudioModule::DestroyFinishedTemporaries() {
    std::erase_if(_temporary, [&](const Ref<AudioSource>& ref) {
        AudioSource* s = ref.get();
        if (!s) return true;
        // A carrier is kept while its source has a voice, even a paused or held-back one.
        const bool busy = std::any_of(_voices.begin(), _voices.end(),
                                      [&](const Voice& v) { return v.sourceSerial == s->serial(); });
        if (busy) return false;
        Object::Destroy(&s->gameObject());
        return true;
    });
}

} // namespace Engine
