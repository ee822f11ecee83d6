#include "art/GameSounds.h"

#include "platform/audio/SoundLibrary.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// A loop made seamless: the `fade` samples after the end are blended into the start, so the last
// sample leads on into the first as the sound did when it was made. Scaled to `peak`.
AudioClipRef FinishLoop(std::string name, std::vector<float> s, size_t fade, float peak) {
    const size_t n = s.size() - fade;
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        s[i] = s[i] * w + s[n + i] * (1.0f - w);
    }
    s.resize(n);
    float top = 0.0f;
    for (float v : s) top = std::max(top, std::fabs(v));
    const float k = top > 0.0f ? peak / top : 0.0f;
    for (float& v : s) v *= k;
    return std::make_shared<AudioClip>(std::move(name), std::move(s), kRate);
}

// A jet engine at cruise: a low rumble, the roar of the exhaust and the turbine's whine, two
// seconds that loop. The engine's voice raises its pitch with the jet's speed.
AudioClipRef JetEngine() {
    const size_t fade = static_cast<size_t>(0.25f * kRate);
    auto s = Buffer(2.0f);
    s.resize(s.size() + fade);
    Noise noise(7);
    LowPass rumble(140.0f), roarLow(400.0f), roarHigh(1600.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float n = noise.Next();
        const float roar = roarHigh.Next(n) - roarLow.Next(n);   // a band around the exhaust's hiss
        // Whole cycles in two seconds (frequencies in steps of 0.5 Hz), so the tones loop too.
        const float whine = 0.10f * std::sin(kTwoPi * 1180.0f * t) + 0.05f * std::sin(kTwoPi * 2360.5f * t);
        const float hum = 0.25f * std::sin(kTwoPi * 62.0f * t) * (0.8f + 0.2f * std::sin(kTwoPi * 3.0f * t));
        s[i] = 3.0f * rumble.Next(n) + 0.9f * roar + whine + hum;
    }
    return FinishLoop("engine", std::move(s), fade, 0.5f);
}

// A round of ours striking a jet: a bright, hard tick over a short ring, heard over the gun.
AudioClipRef HitMade() {
    auto s = Buffer(0.16f);
    Noise noise(8);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float ring = std::sin(kTwoPi * 2093.0f * t) + 0.6f * std::sin(kTwoPi * 3136.0f * t);
        s[i] = ring * std::exp(-t / 0.035f) + 0.8f * noise.Next() * std::exp(-t / 0.004f);
    }
    return Finish("hitmade", std::move(s), 0.6f);
}

// Our own jet hit: a dull thump with the crunch of torn metal, lower and longer than a hit we make.
AudioClipRef HitTaken() {
    auto s = Buffer(0.45f);
    Noise noise(9);
    LowPass crunch(900.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float thump = std::sin(kTwoPi * (120.0f - 120.0f * t) * t) * std::exp(-t / 0.08f);
        const float tear = crunch.Next(noise.Next()) * std::exp(-t / 0.05f) * (1.0f + 0.5f * std::sin(kTwoPi * 37.0f * t));
        const float groan = 0.3f * std::sin(kTwoPi * 311.0f * t) * std::exp(-t / 0.15f);
        s[i] = thump + 2.0f * tear + groan;
    }
    return Finish("hittaken", std::move(s), 0.85f);
}

// An enemy jet destroyed: a sharp crack, a deep boom rolling off, and two rising notes that say
// the kill is ours.
AudioClipRef Kill() {
    auto s = Buffer(2.4f);
    Noise noise(10);
    LowPass boom(120.0f), crack(4000.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float n = noise.Next();
        float v = crack.Next(n) * std::exp(-t / 0.03f) + 3.0f * boom.Next(n) * std::exp(-t / 0.9f) +
                  0.7f * std::sin(kTwoPi * (60.0f - 15.0f * t) * t) * std::exp(-t / 0.5f);
        for (auto [at, f] : {std::pair{0.15f, 880.0f}, std::pair{0.27f, 1318.5f}}) {
            const float u = t - at;
            if (u >= 0.0f) v += 0.35f * std::sin(kTwoPi * f * u) * std::exp(-u / 0.12f) * std::min(u / 0.003f, 1.0f);
        }
        s[i] = v;
    }
    return Finish("kill", std::move(s), 0.9f);
}

// A missile locked on to us: two short high beeps in half a second, looped while the lock holds.
AudioClipRef LockWarning() {
    auto s = Buffer(0.5f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        float v = 0.0f;
        for (float at : {0.0f, 0.16f}) {
            const float u = t - at;
            if (u >= 0.0f && u < 0.1f)   // a square-ish tone, edges softened over 4 ms
                v += std::tanh(3.0f * std::sin(kTwoPi * 1320.0f * u)) * std::min({u / 0.004f, (0.1f - u) / 0.004f, 1.0f});
        }
        s[i] = v;
    }
    return Finish("lockwarning", std::move(s), 0.5f);
}

// The magazine home: one firm clack and a short ring, the gun ready again.
AudioClipRef Reloaded() {
    auto s = Buffer(0.2f);
    Noise noise(11);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        s[i] = (noise.Next() * 0.5f + std::sin(kTwoPi * 1250.0f * t)) * std::exp(-t / 0.02f) +
               0.3f * std::sin(kTwoPi * 2500.0f * t) * std::exp(-t / 0.06f);
    }
    return Finish("reloaded", std::move(s), 0.6f);
}

// The menus' own tune: a slow, open loop in D major at 90 bpm, eight bars of four beats, softer
// than a mission's. As with the mission music, every note lives inside its beat, so it loops cleanly.
AudioClipRef MenuMusic() {
    const float beat = 60.0f / 90.0f;
    auto s = Buffer(beat * 32.0f);
    const float root[4] = {146.83f, 123.47f, 98.0f, 110.0f};   // D3, B2, G2, A2: I - vi - IV - V
    const float third[4] = {1.26f, 1.189f, 1.26f, 1.26f};
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const int b = std::min(static_cast<int>(t / beat), 31);
        const float u = t - static_cast<float>(b) * beat;
        const int chord = (b / 8) % 4;
        const float f = root[chord];
        const float notch = std::sin(Mathf::PI * std::min(u / beat, 1.0f));
        const float pad = (std::sin(kTwoPi * f * u) + 0.6f * std::sin(kTwoPi * f * third[chord] * u) +
                           0.5f * std::sin(kTwoPi * f * 1.5f * u)) * notch;
        const float ratios[4] = {2.0f, 3.0f, 2.0f * third[chord], 4.0f};
        const float bell = std::sin(kTwoPi * f * ratios[b % 4] * u) * std::exp(-u / 0.3f) * notch;
        s[i] = 0.35f * pad + 0.4f * bell;
    }
    return Finish("menumusic", std::move(s), 0.45f);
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

// How far a sound played at a world point carries at full loudness (world units; AudioClip::reach).
// A jet is 10 units long and the chase camera rides 15 behind; fights are fought at 100 to 600.
AudioClipRef Reaching(AudioClipRef clip, float units) {
    auto reaching = std::make_shared<AudioClip>(*clip);
    reaching->SetReach(units);
    return reaching;
}

} // namespace

void Art::GameSounds::Register() {
    SoundLibrary::Register("win", Win);
    SoundLibrary::Register("lose", Lose);
    SoundLibrary::Register("gun", Gun);
    SoundLibrary::Register("missile", Missile);
    SoundLibrary::Register("explosion", [] { return Reaching(Explosion(), 80.0f); });
    SoundLibrary::Register("hit", Hit);
    SoundLibrary::Register("click", Click);
    SoundLibrary::Register("reload", Reload);
    SoundLibrary::Register("music", Music);
    SoundLibrary::Register("menumusic", MenuMusic);
    SoundLibrary::Register("engine", JetEngine);
    // Our hits and kills are heard wherever the fight is: they tell the player the shot told.
    SoundLibrary::Register("hitmade", [] { return Reaching(HitMade(), 600.0f); });
    SoundLibrary::Register("hittaken", [] { return Reaching(HitTaken(), 40.0f); });
    SoundLibrary::Register("kill", [] { return Reaching(Kill(), 600.0f); });
    SoundLibrary::Register("lockwarning", LockWarning);
    SoundLibrary::Register("reloaded", Reloaded);
    SoundLibrary::Register("flare", Flare);
}
