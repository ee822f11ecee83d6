/*
 * Mixes the playing voices into the device's stereo blocks. The operations called by the game only
 * edit the voice map and the listener under the mutex; on the next callback Mix walks that map,
 * adds up the voices and passes the sum through Limit. A voice carries its read position and last
 * gains from block to block, and the limiter carries its gain, so blocks join without a step.
 * Voices that run out stay in the map, silent, until Stop removes them.
 */
#include "platform/backends/sdl/SdlAudio.h"

#include "platform/runtime/Debug.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace Engine {

namespace {

// The exchange returns the previous value, so one caller logs even if several threads or several
// backends get here.
void SayNoDeviceOnce(std::string_view why) {
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) Debug::LogWarning(fmt::format("Audio: no sound device ({}); playing silently", why));
}

} // namespace

SdlAudio::SdlAudio(bool openDevice) {
    if (!openDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SayNoDeviceOnce(SDL_GetError());
        return;
    }
    // Set only once the subsystem is up, so the destructor quits only what was started here.
    _subsystem = true;
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 512;   // about 11 ms a block: short enough for a gun shot to feel immediate
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    // Only the rate may differ from the request; SDL converts format and channels itself, which
    // lets Mix count on stereo floats. The rate obtained is kept in _rate for resampling and the
    // limiter.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (_device == 0) {
        SayNoDeviceOnce(SDL_GetError());
        return;
    }
    _rate = have.freq;
    if (const char* cues = std::getenv("CONTRAIL_AUDIO_CUES"); cues && *cues) {
        _cues = std::fopen(cues, "w");
        if (!_cues) Debug::LogWarning(fmt::format("Audio: cannot write the cue sheet {}", cues));
    }
    // SDL opens a device paused. Starting it last means the callback finds _rate already set.
    SDL_PauseAudioDevice(_device, 0);
    Debug::Log(fmt::format("Audio: {} at {} Hz", SDL_GetCurrentAudioDriver(), _rate));
}

SdlAudio::~SdlAudio() {
    // Closing waits for the callback to return, so nothing mixes past this point.
    if (_device) SDL_CloseAudioDevice(_device);
    if (_cues) std::fclose(_cues);
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, uint8_t* stream, int length) {
    // SDL gives the length in bytes: 4096 bytes at 8 bytes per stereo frame are 512 frames.
    static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream),
                                      length / static_cast<int>(sizeof(float) * kChannels));
}

void SdlAudio::Start(const AudioVoice& voice) {
    // An empty clip must not enter the map: Mix wraps the cursor by the sample count and reads
    // samples by index.
    if (!voice.clip || voice.clip->sampleCount() == 0) return;
    Voice v;
    v.clip = voice.clip;
    v.volume = voice.volume;
    v.pitch = voice.pitch;
    v.position = voice.position;
    v.spatial = voice.spatial;
    v.loop = voice.loop;
    // The voice is built before locking to keep the audio thread's wait short. The cue line needs
    // the lock too, as it reads _framesMixed.
    std::lock_guard lock(_mutex);
    if (_cues)
        std::fprintf(_cues, "%llu %s %.4f %.4f %.4f %s\n", static_cast<unsigned long long>(_framesMixed),
                     voice.clip->name().c_str(), static_cast<double>(voice.clip->length()),
                     static_cast<double>(voice.volume), static_cast<double>(voice.pitch), voice.source.c_str());
    // Starting an id that is still in the map replaces its voice, which then plays from the
    // beginning.
    _voices[voice.id] = std::move(v);
}

void SdlAudio::Change(uint64_t voice, float volume, const Vector3& position, float pitch) {
    std::lock_guard lock(_mutex);
    // An id that was never started or is already stopped is ignored.
    if (auto it = _voices.find(voice); it != _voices.end()) {
        it->second.volume = volume;
        it->second.position = position;
        it->second.pitch = pitch;
    }
}

void SdlAudio::Pause(uint64_t voice) {
    std::lock_guard lock(_mutex);
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = true;
}

void SdlAudio::Resume(uint64_t voice) {
    std::lock_guard lock(_mutex);
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = false;
}

void SdlAudio::Stop(uint64_t voice, AudioStopReason) {
    std::lock_guard lock(_mutex);
    _voices.erase(voice);
}

void SdlAudio::SetListener(const Vector3& position, const Quaternion& rotation) {
    std::lock_guard lock(_mutex);
    _listenerPosition = position;
    _listenerRotation = rotation;
}

size_t SdlAudio::voiceCount() const {
    std::lock_guard lock(_mutex);
    return _voices.size();
}

void SdlAudio::TargetGains(const Voice& v, float& left, float& right) const {
    const float gain = std::clamp(v.volume, 0.0f, 1.0f);
    if (!v.spatial) {
        left = right = gain;
        return;
    }
    const Vector3 local = Quaternion::Inverse(_listenerRotation) * (v.position - _listenerPosition);
    const float distance = local.magnitude();
    // Full pan only once the source is a few units off to the side; close sounds stay central.
    const float pan = distance > 1e-3f ? std::clamp(local.x / std::max(distance, 3.0f), -1.0f, 1.0f) : 0.0f;
    const float angle = (pan + 1.0f) * Mathf::PI * 0.25f;   // 0 hard left .. pi/2 hard right
    left = gain * std::cos(angle) * Mathf::Sqrt(2.0f);
    right = gain * std::sin(angle) * Mathf::Sqrt(2.0f);
}

void SdlAudio::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
    if (frames <= 0) return;
    std::lock_guard lock(_mutex);
    _framesMixed += static_cast<uint64_t>(frames);
    for (auto& [id, v] : _voices) {
        // A paused voice keeps its cursor and gains, so it resumes where it left off.
        if (v.paused || v.ended) continue;
        const std::vector<float>& samples = v.clip->samples();
        const double count = static_cast<double>(samples.size());
        // Clip samples per output frame: a 44100 Hz clip on a 48000 Hz device at pitch 1 advances
        // 0.91875. A negative pitch counts as 0 and holds the cursor still.
        const double step = static_cast<double>(v.clip->sampleRate()) / _rate * std::max(v.pitch, 0.0f);
        float left = 0.0f, right = 0.0f;
        TargetGains(v, left, right);
        // A negative stored gain marks a voice's first block, which starts at its target instead
        // of ramping.
        const float startLeft = v.gainLeft < 0.0f ? left : v.gainLeft;
        const float startRight = v.gainRight < 0.0f ? right : v.gainRight;
        for (int f = 0; f < frames; ++f) {
            if (v.cursor >= count) {
                if (!v.loop) {
                    v.ended = true;
                    break;
                }
                // Keeps the overshoot so the loop stays in time: cursor 1000.5 in a clip of 1000
                // samples goes on at 0.5.
                v.cursor = std::fmod(v.cursor, count);
            }
            const auto i = static_cast<size_t>(v.cursor);
            const float frac = static_cast<float>(v.cursor - static_cast<double>(i));
            const float a = samples[i];
            // Past the last sample a loop blends into its first one and a single shot into
            // silence, so nothing is read beyond the end.
            const float b = i + 1 < samples.size() ? samples[i + 1] : (v.loop ? samples[0] : 0.0f);
            const float s = a + (b - a) * frac;
            // Runs from 0 to just under 1; the next block begins exactly at this block's target.
            const float t = static_cast<float>(f) / static_cast<float>(frames);
            out[2 * f] += s * (startLeft + (left - startLeft) * t);
            out[2 * f + 1] += s * (startRight + (right - startRight) * t);
            v.cursor += step;
        }
        v.gainLeft = left;
        v.gainRight = right;
    }
    Limit(out, frames);
}

void SdlAudio::Limit(float* out, int frames) {
    // The whole block is at hand before it is heard, so the gain can be down before its peak:
    // it ramps over the block to what the loudest sample needs, and recovers slowly after.
    const int n = frames * kChannels;
    float peak = 0.0f;
    for (int i = 0; i < n; ++i) peak = std::max(peak, std::fabs(out[i]));
    const float start = _limiterGain;
    // A peak of 1.782 asks for a gain of 0.5; a peak under the ceiling asks for 1.
    float target = std::min(1.0f, peak > kCeiling ? kCeiling / peak : 1.0f);
    if (target >= start) {
        // The share of the missing gain regained in this block, scaled by its length so that block
        // size does not change the speed. With 512 frames at 48 kHz it is about 0.042, taking a
        // gain of 0.5 to about 0.52.
        const float release = 1.0f - std::exp(-static_cast<float>(frames) / (kLimiterRelease * static_cast<float>(_rate)));
        target = std::min(target, start + (1.0f - start) * release);
    }
    for (int f = 0; f < frames; ++f) {
        // With f + 1 the last frame lands on the target, which is where the next block starts.
        const float g = start + (target - start) * static_cast<float>(f + 1) / static_cast<float>(frames);
        for (int c = 0; c < kChannels; ++c) {
            float& x = out[kChannels * f + c];
            // Where the ramp is still too high for a sample, that one sample is held at the ceiling.
            x = std::clamp(x * g, -kCeiling, kCeiling);
        }
    }
    _limiterGain = target;
}

} // namespace Engine
