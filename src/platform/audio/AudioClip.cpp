/*
 * Builds mono clips: the constructor stores the samples and works out the length, and Tone and
 * NoiseBurst compute a buffer and hand it over. Both generators size it through SampleCountFor and
 * replace a rate below 1 by the same default as the constructor, so sample count, pitch and length
 * agree.
 */
#include "platform/audio/AudioClip.h"

#include "platform/runtime/Debug.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(sampleRate) {
    if (_sampleRate < 1) {
        Debug::LogWarning(fmt::format("Audio clip '{}' has sample rate {}; playing it at {}", _name, sampleRate,
                                      DefaultSampleRate));
        _sampleRate = DefaultSampleRate;
    }
    _length = static_cast<float>(static_cast<double>(_samples.size()) / _sampleRate);
}

namespace {
size_t SampleCountFor(float seconds, int sampleRate) {
    const int rate = sampleRate < 1 ? AudioClip::DefaultSampleRate : sampleRate;
    // Zero, negative and NaN durations give no samples; 0.1 s at 22050 Hz gives 2205.
    return seconds > 0.0f ? static_cast<size_t>(std::lround(static_cast<double>(seconds) * rate)) : 0;
}
} // namespace

AudioClipRef AudioClip::Tone(std::string name, float frequencyHz, float seconds, float amplitude, int sampleRate) {
    const size_t count = SampleCountFor(seconds, sampleRate);
    const int rate = sampleRate < 1 ? DefaultSampleRate : sampleRate;
    const double fade = std::max(1.0, 0.005 * rate);
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        // Distance to the nearer end, so the first and last samples are 0. At 22050 Hz the fade is
        // 110.25 samples long, and sample 55 gets an envelope of about 0.5.
        const double edge = std::min(static_cast<double>(i), static_cast<double>(count - 1 - i));
        const double envelope = std::min(1.0, edge / fade);
        samples[i] = static_cast<float>(amplitude * envelope *
                                        std::sin(2.0 * std::numbers::pi * frequencyHz * static_cast<double>(i) / rate));
    }
    // The rate is passed on as given, so that the constructor logs the warning for a bad one.
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

AudioClipRef AudioClip::NoiseBurst(std::string name, float seconds, float halfLifeSeconds, float amplitude,
                                   uint32_t seed, int sampleRate) {
    const size_t count = SampleCountFor(seconds, sampleRate);
    const int rate = sampleRate < 1 ? DefaultSampleRate : sampleRate;
    // Applied once per sample, this halves the level after each half-life: 0.1 s at 22050 Hz takes
    // 2205 steps. A half-life of 0 or less keeps the noise at full level.
    const double decayPerSample = halfLifeSeconds > 0.0f ? std::exp2(-1.0 / (halfLifeSeconds * rate)) : 1.0;
    uint32_t state = seed ? seed : 0x9E3779B9u;   // xorshift32 stalls at 0
    double envelope = 1.0;
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = static_cast<double>(state) / 2147483648.0 - 1.0;   // [-1, 1)
        samples[i] = static_cast<float>(amplitude * envelope * white);
        envelope *= decayPerSample;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : _samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

} // namespace Engine
