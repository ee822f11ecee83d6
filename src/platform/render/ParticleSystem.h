#pragma once
// A particle emitter with a small CPU simulation, advanced in Update by the scaled frame time (so a
// paused game freezes its smoke). Particles live in world space: once emitted they no longer follow
// the emitter, so a trail left behind fades where it is.
//
// Emission: `emissionRate` particles per second times `emissionRateMultiplier`, fractions carried
// over between frames, up to `maxParticles` alive. A system plays for `duration` seconds; a looping
// one starts over, another stops emitting and finishes when its last particle dies. Particles leave
// the emitter's position in a random direction within `shapeAngle` degrees of its forward axis.
//
// Over a particle's life: its size goes from startSize to startSize × endSizeMultiplier, fast at
// first and slower after (a fireball blooms, then hangs); its colour goes from startColor to
// endColor when colorOverLifetime is set (fire to smoke), its alpha from the colour's to fadeOut
// times that. `drag` slows it (per second: the speed falls by that fraction's exponential), and
// startSpeedSpread / startSizeSpread give each particle up to that fraction less speed / size.

#include "platform/math/Color.h"
#include "platform/runtime/Component.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace Engine {

class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size = 1.0f;
        float baseSize = 1.0f;   // the size it was emitted at
        float age = 0.0f;        // seconds since emission
        float lifetime = 1.0f;   // seconds it lives
        float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
    };

    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;            // seconds
    float startLifetime = 5.0f;       // seconds
    float startSpeed = 5.0f;          // world units per second
    float startSize = 1.0f;           // world units
    Color startColor = Color::white;
    float emissionRate = 10.0f;       // particles per second
    float emissionRateMultiplier = 1.0f;
    float shapeAngle = 25.0f;         // half-angle of the emission cone, degrees
    float gravityModifier = 0.0f;     // times the standard 9.81 units/s² downward
    float fadeOut = 1.0f;             // alpha at the end of a particle's life, relative to its start
    float endSizeMultiplier = 1.0f;   // size at the end of a particle's life, times its start
    bool colorOverLifetime = false;
    Color endColor = Color::white;    // with colorOverLifetime: the colour it ends its life in
    float drag = 0.0f;                // per second
    float startSpeedSpread = 0.0f;    // 0..1
    float startSizeSpread = 0.0f;     // 0..1
    int maxParticles = 1000;

    void Play();
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause() { _paused = true; }
    void Clear() { _particles.clear(); }
    // Emits `count` particles at once (ignores the rate, respects maxParticles).
    void Emit(int count);
    // Advances by `seconds` as one Update would (for tools and tests that step a system directly).
    void Simulate(float seconds);

    // From Play until stopped, or, for a system that does not loop, until its duration is over and
    // its last particle has died.
    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _paused; }
    bool isEmitting() const { return _emitting && !_paused; }
    // Playing or still showing particles.
    bool IsAlive() const { return isPlaying() || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    float time() const { return _time; }   // seconds into the current cycle
    const std::vector<Particle>& particles() const { return _particles; }

    void Awake() override;
    void Update() override;

private:
    void Step(float dt);
    void EmitOne();

    std::vector<Particle> _particles;
    RandomGenerator _random;
    float _time = 0.0f;
    float _emitCarry = 0.0f;
    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
};

} // namespace Engine
