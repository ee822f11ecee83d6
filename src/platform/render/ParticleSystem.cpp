/*
 * Simulates particles on the CPU: each step ages, moves and recolours the live ones, then emits
 * new ones for the time that passed. Play and Stop only set flags that the next step reads, and
 * particles go on ageing after emission ends. Update and Simulate share the same path through
 * Step, while Emit adds particles outside it.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

#include <cmath>

namespace Engine {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::Awake() {
    // Its own generator, so smoke never shifts the game's seeded random sequence.
    _random.Seed(serial());
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Resuming from a pause leaves the time, the carried fraction and the emitting flag as they
    // were.
    if (_paused) {
        _paused = false;
        return;
    }
    if (!_playing) {
        _time = 0.0f;
        _emitCarry = 0.0f;
    }
    _playing = true;
    _emitting = true;
}

void ParticleSystem::Stop(StopBehavior behavior) {
    _emitting = false;
    _paused = false;
    _playing = false;
    if (behavior == StopBehavior::StopEmittingAndClear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    const Transform& t = transform();
    // A direction in the cone: tilt off forward by up to shapeAngle, then spin about forward.
    const float tilt = _random.Range(0.0f, Mathf::Clamp(shapeAngle, 0.0f, 180.0f));
    const float spin = _random.Range(0.0f, 360.0f);
    const Vector3 local = Quaternion::AngleAxis(spin, Vector3::forward) * (Quaternion::AngleAxis(tilt, Vector3::right) * Vector3::forward);
    Particle p;
    p.position = t.position();
    // A spread only takes away: speed 5 with spread 0.2 gives 4 to 5. Without a spread no random
    // number is drawn.
    const float speed = startSpeed * (startSpeedSpread > 0.0f ? 1.0f - _random.Range(0.0f, Mathf::Clamp01(startSpeedSpread)) : 1.0f);
    p.velocity = t.rotation() * local * speed;
    p.color = startColor;
    p.baseSize = startSize * (startSizeSpread > 0.0f ? 1.0f - _random.Range(0.0f, Mathf::Clamp01(startSizeSpread)) : 1.0f);
    p.size = p.baseSize;
    p.lifetime = startLifetime;
    _particles.push_back(p);
}

void ParticleSystem::Update() { Simulate(static_cast<float>(world().deltaTime())); }

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (_paused || !(seconds > 0.0f)) return;
    Step(seconds);
}

void ParticleSystem::Step(float dt) {
    // Age and move the live ones; dead ones are swapped out.
    const Vector3 gravity = Vector3::down * (kGravity * gravityModifier * dt);
    // An exponential makes the slowing independent of the step length: two steps of 0.5 s multiply
    // to the same factor as one of 1 s.
    const float slowing = drag > 0.0f ? std::exp(-drag * dt) : 1.0f;
    const bool sizing = endSizeMultiplier != 1.0f;
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes this slot and i stays put, so it is still processed in this
            // step. The order of particles is not kept.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity = p.velocity * slowing + gravity;
        p.position += p.velocity * dt;
        const float age = p.normalizedAge();
        if (colorOverLifetime) p.color = Color::Lerp(startColor, endColor, age);
        // Starts from the full alpha each step, not from the last step's result; otherwise the
        // fade would compound with every frame.
        p.color.a = (colorOverLifetime ? p.color.a : startColor.a) * Mathf::Lerp(1.0f, fadeOut, age);
        // Eased out: most of the growth in the first part of the life.
        if (sizing) p.size = p.baseSize * Mathf::LerpUnclamped(1.0f, endSizeMultiplier, 1.0f - (1.0f - age) * (1.0f - age));
        ++i;
    }

    if (_emitting) {
        // Emit only for the part of the step that lies inside the duration of a non-looping system.
        float emitTime = dt;
        _time += dt;
        if (_time >= duration) {
            if (looping && duration > 0.0f) {
                _time = std::fmod(_time, duration);
            } else {
                // With duration 5, a step of 0.3 from 4.9 reaches 5.2, so only 0.1 s of it emits.
                emitTime = Mathf::Max(0.0f, dt - (_time - duration));
                _time = duration;
                _emitting = false;
            }
        }
        // At 10 per second a 0.016 s step adds 0.16, so the first particle comes on the seventh
        // step, and 0.12 is carried on.
        _emitCarry += Mathf::Max(0.0f, emissionRate * emissionRateMultiplier) * emitTime;
        const float whole = std::floor(_emitCarry);
        // Taken off before the limit is applied, so particles that find no room are dropped and do
        // not burst out later.
        _emitCarry -= whole;
        const int room = maxParticles - static_cast<int>(_particles.size());
        const int count = static_cast<int>(Mathf::Min(whole, static_cast<float>(Mathf::Max(room, 0))));
        for (int i = 0; i < count; ++i) EmitOne();
    }
    // Checked after emission, so particles born in the final step keep the system playing until
    // they die.
    if (_playing && !_emitting && !looping && _particles.empty()) _playing = false;
}

} // namespace Engine
