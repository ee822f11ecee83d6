#include "art/GameSounds.h"

#include "platform/audio/SoundLibrary.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {


constexpr int kRate = AudioClip::DefaultSampleRate;
constexpr float kTwoPi = 2.0f * Mathf::PI;

// Noise of our own, so the game's random generator is left alone and every run sounds the same.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed * 2654435761u + 1u) {}
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<float>(_state >> 8) / 8388608.0f - 1.0f;   // -1..1
    }

private:
    uint32_t _state;
};

// A one-pole low-pass filter; `cutoffHz` sets how dull the sound is.
class LowPass {
public:
    explicit LowPass(float cutoffHz) { SetCutoff(cutoffHz); }
    void SetCutoff(float cutoffHz) { _a = 1.0f - std::exp(-kTwoPi * cutoffHz / static_cast<float>(kRate)); }
    float Next(float x) { return _y += _a * (x - _y); }

private:
    float _a = 0.0f;
    float _y = 0.0f;
};

std::vector<float> Buffer(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }
float TimeOf(size_t i) { return static_cast<float>(i) / static_cast<float>(kRate); }

// Scales to `peak` and fades the last 5 ms so no clip ends on a click.
AudioClipRef Finish(std::string name, std::vector<float> s, float peak) {
    float top = 0.0f;
    for (float v : s) top = std::max(top, std::fabs(v));
    const float k = top > 0.0f ? peak / top : 0.0f;
    const size_t fade = std::min(s.size(), static_cast<size_t>(0.005f * kRate));
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] *= k;
        if (i + fade >= s.size()) s[i] *= static_cast<float>(s.size() - i) / static_cast<float>(fade);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(s), kRate);
}

AudioClipRef Gun() {
    auto s = Buffer(0.14f);
    Noise noise(1);
    LowPass body(3500.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float crack = body.Next(noise.Next()) * std::exp(-t / 0.018f);
        const float thump = std::sin(kTwoPi * (95.0f - 300.0f * t) * t) * std::exp(-t / 0.04f);
        s[i] = crack + 0.8f * thump;
    }
    return Finish("gun", std::move(s), 0.9f);
}

AudioClipRef Missile() {
    auto s = Buffer(1.4f);
    Noise noise(2);
    LowPass roar(600.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        roar.SetCutoff(500.0f + 1800.0f * std::min(t / 0.4f, 1.0f));   // the burn brightens as it lights
        const float envelope = std::min(t / 0.06f, 1.0f) * std::exp(-std::max(t - 0.3f, 0.0f) / 0.5f);
        const float whine = 0.15f * std::sin(kTwoPi * (300.0f + 250.0f * t) * t);
        s[i] = (roar.Next(noise.Next()) + whine) * envelope;
    }
    return Finish("missile", std::move(s), 0.8f);
}

AudioClipRef Explosion() {
    auto s = Buffer(2.2f);
    Noise noise(3);
    LowPass rumble(180.0f), blast(1200.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float n = noise.Next();
        const float sub = std::sin(kTwoPi * 48.0f * t) * std::exp(-t / 0.35f);
        s[i] = blast.Next(n) * std::exp(-t / 0.12f) + 2.5f * rumble.Next(n) * std::exp(-t / 0.7f) + 0.6f * sub;
    }
    return Finish("explosion", std::move(s), 0.95f);
}

AudioClipRef Hit() {
    auto s = Buffer(0.3f);
    Noise noise(4);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        // Inharmonic partials ring like struck sheet metal.
        const float ring = std::sin(kTwoPi * 523.0f * t) + 0.7f * std::sin(kTwoPi * 1247.0f * t) +
                           0.5f * std::sin(kTwoPi * 1871.0f * t);
        s[i] = ring * std::exp(-t / 0.06f) + noise.Next() * std::exp(-t / 0.008f);
    }
    return Finish("hit", std::move(s), 0.8f);
}

AudioClipRef Click() {
    auto s = Buffer(0.05f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        s[i] = std::sin(kTwoPi * 1800.0f * t) * std::exp(-t / 0.008f);
    }
    return Finish("click", std::move(s), 0.6f);
}

AudioClipRef Reload() {
    auto s = Buffer(0.55f);
    Noise noise(6);
    LowPass slide(2500.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        float v = 0.0f;
        for (float at : {0.0f, 0.38f}) {   // two clacks: the magazine out, then in
            const float u = t - at;
            if (u >= 0.0f) v += (noise.Next() * 0.6f + std::sin(kTwoPi * 900.0f * u)) * std::exp(-u / 0.012f);
        }
        if (t > 0.1f && t < 0.32f) v += 0.25f * slide.Next(noise.Next()) * std::sin(Mathf::PI * (t - 0.1f) / 0.22f);
        s[i] = v;
    }
    return Finish("reload", std::move(s), 0.7f);
}

// Two bars of bass, chords and an arpeggio, repeated twice: 16 beats of 0.5 s. Every note starts
// and ends at zero within its own beat, so the end meets the start without a seam.
AudioClipRef Music() {
    const float beat = 0.5f;
    auto s = Buffer(beat * 16.0f);
    const float root[4] = {110.0f, 87.31f, 130.81f, 98.0f};   // A2, F2, C3, G2: i - VI - III - VII
    const float third[4] = {1.189f, 1.26f, 1.26f, 1.26f};     // minor on A, major on the others
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const int b = static_cast<int>(t / beat);
        const float u = t - static_cast<float>(b) * beat;   // time into the beat
        const int chord = (b / 4) % 4;
        const float f = root[chord];
        const float notch = std::sin(Mathf::PI * u / beat);   // zero at both ends of the beat
        const float bass = std::sin(kTwoPi * f * u) * std::exp(-u / 0.25f) * notch;
        const float pad = (std::sin(kTwoPi * f * 2.0f * u) + std::sin(kTwoPi * f * 2.0f * third[chord] * u) +
                           std::sin(kTwoPi * f * 3.0f * u)) * 0.12f * notch;
        // Arpeggio: four sixteenth notes per beat over the chord's notes.
        const int step = static_cast<int>(u / (beat / 4.0f));
        const float v = u - static_cast<float>(step) * beat / 4.0f;
        const float ratios[4] = {4.0f, 4.0f * third[chord], 6.0f, 8.0f};
        const float arp = std::sin(kTwoPi * f * ratios[step % 4] * v) * std::exp(-v / 0.05f) *
                          std::sin(Mathf::PI * v / (beat / 4.0f)) * 0.25f;
        s[i] = 0.7f * bass + pad + arp;
    }
    return Finish("music", std::move(s), 0.5f);
}

// A short fanfare of plucked notes (frequencies in Hz, each `step` seconds after the last, the last
// one held), for a mission won or lost.
AudioClipRef Jingle(std::string name, std::initializer_list<float> notes, float step) {
    const float seconds = step * static_cast<float>(notes.size()) + 0.6f;
    auto s = Buffer(seconds);
    int n = 0;
    for (float f : notes) {
        const size_t start = static_cast<size_t>(static_cast<float>(n++) * step * kRate);
        for (size_t i = start; i < s.size(); ++i) {
            const float t = TimeOf(i - start);
            s[i] += std::exp(-3.5f * t) * (std::sin(kTwoPi * f * t) + 0.3f * std::sin(kTwoPi * 2.0f * f * t));
        }
    }
    return Finish(std::move(name), std::move(s), 0.6f);
}

// Two sharp beeps in half a second, looped while a missile chases the player's jet.
AudioClipRef MissileWarning() {
    auto s = Buffer(0.5f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float beep = std::fmod(t, 0.25f) < 0.12f ? 1.0f : 0.0f;
        // A square-ish tone cuts through engine noise and gunfire.
        const float tone = std::sin(kTwoPi * 1250.0f * t) + 0.33f * std::sin(kTwoPi * 3750.0f * t);
        s[i] = beep * tone;
    }
    return Finish("missilewarning", std::move(s), 0.5f);
}

// A flare kicked out of its tube: a pop, then the hiss of it burning away.
AudioClipRef Flare() {
    auto s = Buffer(0.6f);
    Noise noise(7);
    LowPass hiss(3000.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float pop = std::sin(kTwoPi * 180.0f * t) * std::exp(-t / 0.02f);
        s[i] = pop + 0.5f * hiss.Next(noise.Next()) * std::exp(-t / 0.25f);
    }
    return Finish("flare", std::move(s), 0.7f);
}

AudioClipRef Win() { return Jingle("win", {523.25f, 659.25f, 783.99f, 1046.5f}, 0.14f); }
AudioClipRef Lose() { return Jingle("lose", {392.0f, 369.99f, 349.23f, 261.63f}, 0.22f); }

} // namespace

void Art::GameSounds::Register() {
    SoundLibrary::Register("win", Win);
    SoundLibrary::Register("lose", Lose);
    SoundLibrary::Register("gun", Gun);
    SoundLibrary::Register("missile", Missile);
    SoundLibrary::Register("explosion", Explosion);
    SoundLibrary::Register("hit", Hit);
    SoundLibrary::Register("click", Click);
    SoundLibrary::Register("reload", Reload);
    SoundLibrary::Register("music", Music);
    SoundLibrary::Register("missilewarning", MissileWarning);
    SoundLibrary::Register("flare", Flare);
}
