#pragma once
// A sound: mono float samples in -1..1 at a sample rate. The game makes its clips in code (gun,
// missile, explosion, click, music loop); Tone and NoiseBurst are the building blocks. Clips are
// shared, immutable assets: components hold them as AudioClipRef.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    static constexpr int DefaultSampleRate = 22050;

    // A sample rate below 1 is a mistake; the clip then plays at DefaultSampleRate (with a log line).
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = DefaultSampleRate);

    // A sine tone with 5 ms fades at both ends, so it starts and stops without a click.
    static AudioClipRef Tone(std::string name, float frequencyHz, float seconds, float amplitude = 0.5f,
                             int sampleRate = DefaultSampleRate);
    // White noise whose loudness falls by half every `halfLifeSeconds` (a shot, a blast). The same
    // seed gives the same samples; the game's random generator is left alone.
    static AudioClipRef NoiseBurst(std::string name, float seconds, float halfLifeSeconds, float amplitude = 0.8f,
                                   uint32_t seed = 1, int sampleRate = DefaultSampleRate);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    int channels() const { return 1; }
    size_t sampleCount() const { return _samples.size(); }
    const std::vector<float>& samples() const { return _samples; }
    float length() const { return _length; }   // seconds
    float Peak() const;                         // the largest absolute sample
    // How far the sound carries when played at a world point (AudioSource::PlayClipAtPoint): heard
    // in full within this many world units, falling off beyond as AudioSource.h says. A blast
    // carries further than a tick; set by whoever makes the clip.
    float reach() const { return _reach; }
    void SetReach(float minDistance) { _reach = minDistance > 0.0f ? minDistance : 1.0f; }

private:
    std::string _name;
    std::vector<float> _samples;
    int _sampleRate;
    float _length;
    float _reach = 1.0f;
};

} // namespace Engine
